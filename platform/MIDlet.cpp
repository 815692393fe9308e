#include "platform/MIDlet.h"

#include <cstdlib>
#include <vector>

#include "platform/AppDescriptor.h"
#include "platform/ApplicationImpl.h"
#include "platform/Displayable.h"
#include "platform/MainWindow.h"
#include "platform/winapi/Process.h"
#include "runtime/Application.h"
#include "runtime/Class.h"
#include "runtime/Exceptions.h"
#include "runtime/Log.h"
#include "runtime/String.h"
#include "runtime/classlib/ArchiveFormat.h"
#include "runtime/classlib/Hashtable.h"
#include "runtime/classlib/InputStream.h"
#include "runtime/classlib/ResourceArchive.h"
#include "runtime/Array.h"

namespace {
// The browser's command line: 200 wide characters with the terminating zero.
constexpr size_t kCommandLineChars = 200;

String* latin1String(const std::string& text) {
  std::vector<uint16_t> units(text.begin(), text.end());
  for (size_t i = 0; i < text.size(); ++i) units[i] = static_cast<unsigned char>(text[i]);
  return String::create(units.data(), static_cast<int32_t>(units.size()));
}

// The whole resource "app.jad", or null when there is none or it cannot be read whole (an entry
// that runs past the archive's end): the game then goes on without properties.
ByteArray* readAppDescriptor() {
  String name;
  name.init(ArchiveFormat::kDescriptorEntry);
  java_io_InputStream* stream = Class::getResourceAsStream(&name);
  if (!stream) return nullptr;
  ByteArray* bytes = readStreamFully(stream);
  stream->close();
  if (catchException(ExceptionClass::kException) || !bytes) {
    logLine("%s: unreadable, no application properties", ArchiveFormat::kDescriptorEntry);
    return nullptr;
  }
  return bytes;
}
}  // namespace

javax_microedition_midlet_MIDlet::javax_microedition_midlet_MIDlet(uint16_t classIndex)
    : Object(classIndex), properties(nullptr) {
  Class::registerRefFields(this, {&properties});
  properties = java_util_Hashtable::create();
  if (!properties) return;
  if (ByteArray* descriptor = readAppDescriptor()) {
    auto* bytes = reinterpret_cast<const uint8_t*>(descriptor->elements());
    loadAppProperties(bytes, static_cast<size_t>(descriptor->length));
  }
}

// The bytes are parsed before anything is allocated: a library-heap buffer may move after that.
// A heap that fills up ends the reading; the properties stored so far stay.
void javax_microedition_midlet_MIDlet::loadAppProperties(const uint8_t* bytes, size_t count) {
  if (!bytes || count == 0 || !properties) return;
  std::string_view text(reinterpret_cast<const char*>(bytes), count);
  std::vector<AppProperty> parsed = parseAppDescriptor(text);
  for (size_t i = 0; i < parsed.size(); ++i) {
    String* key = latin1String(parsed[i].key);
    String* value = key ? latin1String(parsed[i].value) : nullptr;
    if (value) properties->put(key, value);
    if (!value || properties->get(key) != value) {
      logLine("%s: no room after %d of %d properties", ArchiveFormat::kDescriptorEntry, static_cast<int>(i),
              static_cast<int>(parsed.size()));
      return;
    }
  }
}

String* javax_microedition_midlet_MIDlet::getAppProperty(String* key) {
  return properties ? static_cast<String*>(properties->get(key)) : nullptr;
}

// A longer address is refused rather than cut, and so is one holding a zero character, which the
// command line would end at: a cut address would open some other page.
bool javax_microedition_midlet_MIDlet::platformRequest(String* url) {
  if (!url || static_cast<size_t>(url->length()) >= kCommandLineChars) return false;
  wchar_t commandLine[kCommandLineChars] = {};
  for (int32_t i = 0; i < url->length(); ++i) {
    commandLine[i] = static_cast<wchar_t>(url->charAt(i));
    if (commandLine[i] == 0) return false;
  }
  if (!winapi::CreateProcessW(L"iexplore", commandLine, nullptr, nullptr, false, 0, nullptr, nullptr, nullptr,
                              nullptr))
    return false;
  ApplicationImpl::instance().shutdown();
  cleanupPlatform();
  std::exit(0);
}

javax_microedition_lcdui_Display* javax_microedition_lcdui_Display::getDisplay(javax_microedition_midlet_MIDlet*) {
  return newObject<javax_microedition_lcdui_Display>();
}

void javax_microedition_lcdui_Display::setCurrent(javax_microedition_lcdui_Displayable* displayable) {
  getApplication()->currentDisplayable = displayable;
}
