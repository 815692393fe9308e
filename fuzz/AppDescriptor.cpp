// The application descriptor, parsed into a MIDlet's properties and looked up by every key.
#include "fuzz/FuzzRuntime.h"
#include "platform/AppDescriptor.h"
#include "platform/MIDlet.h"
#include "runtime/String.h"
#include "runtime/classlib/Hashtable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzRuntime();
  auto* midlet = newObject<javax_microedition_midlet_MIDlet>();
  midlet->properties->clear();
  midlet->loadAppProperties(data, size);
  std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const AppProperty& property : parseAppDescriptor(text))
    if (property.key.find('\0') == std::string::npos) midlet->getAppProperty(String::create(property.key.c_str()));
  fuzzInputDone();
  return 0;
}
