/*
 * Turns a device path into an 8-bit name and hands it to the host layer for opening, renaming and
 * removing. The object keeps only the path, never an open handle: the stream methods pass the
 * handle to a new stream object, while exists and fileSize open the file for reading and close it
 * again before they answer.
 */
#include "runtime/classlib/File.h"

#include <sys/stat.h>

#include <cinttypes>
#include <cstdio>

#include "host/DevicePath.h"
#include "runtime/Class.h"
#include "runtime/Log.h"
#include "runtime/String.h"
#include "runtime/classlib/FileStreams.h"

javax_microedition_io_File::javax_microedition_io_File(String* path) : Object(kClassIndex), path(nullptr) {
  Class::registerRefFields(this, {&this->path});
  this->path = path ? path->toLowerCase() : nullptr;
}

std::string javax_microedition_io_File::deviceName() const {
  std::string name;
  if (!path) return name;
  for (int32_t i = 0; i < path->length(); ++i) {
    uint16_t c = path->chars[i];
    if (c == 0) return std::string();
    // Escaping '%' too keeps names distinct: unit 0xE9 becomes "%00e9", while the literal text
    // "%00e9" becomes "%002500e9".
    if (c >= 0x20 && c <= 0x7E && c != '%') {
      name += static_cast<char>(c);
      continue;
    }
    // A 16-bit unit needs at most four hex digits, so '%', the digits and the terminator take 6 of
    // the 8 bytes.
    char escape[8];
    std::snprintf(escape, sizeof escape, "%%%04x", c);
    name += escape;
  }
  return name;
}

namespace {

// A file that is there but cannot be used is worth a line: someone put it in the program's way.
std::FILE* openFile(const std::string& name, const char* mode) {
  std::string refusal;
  std::FILE* file = host::openDeviceFile(name, mode, &refusal);
  // A failure without a refusal text stays silent and only yields null.
  if (!file && !refusal.empty()) logLine("%s: %s, not used", name.c_str(), refusal.c_str());
  return file;
}

int64_t sizeOf(std::FILE* file) {
  // Asking the descriptor leaves the read position alone; a failed query counts as size 0.
  struct stat info {};
  return ::fstat(::fileno(file), &info) == 0 ? int64_t{info.st_size} : 0;
}

// The stream owns the opened file; without room for the stream the file is closed at once.
template <class Stream>
Stream* openStream(const std::string& name, const char* mode) {
  std::FILE* file = openFile(name, mode);
  if (!file) return nullptr;
  Stream* stream = newObject<Stream>(file);
  if (!stream) std::fclose(file);
  return stream;
}

}  // namespace

FileInputStream* javax_microedition_io_File::openInputStream() {
  std::string name = deviceName();
  std::FILE* file = openFile(name, "rb");
  if (!file) return nullptr;
  // The stream counts in 32 bits.
  if (int64_t size = sizeOf(file); size > INT32_MAX) {
    logLine("%s: %" PRId64 " bytes, too large to read", name.c_str(), size);
    std::fclose(file);
    return nullptr;
  }
  FileInputStream* stream = newObject<FileInputStream>(file);
  if (!stream) std::fclose(file);
  return stream;
}

FileOutputStream* javax_microedition_io_File::openOutputStream() {
  return openStream<FileOutputStream>(deviceName(), "wb+");
}

FileOutputStream* javax_microedition_io_File::openNewOutputStream() {
  // The "x" asks for exclusive creation, where the mode of openOutputStream truncates.
  return openStream<FileOutputStream>(deviceName(), "wbx");
}

bool javax_microedition_io_File::exists() {
  std::FILE* file = openFile(deviceName(), "rb");
  if (!file) return false;
  std::fclose(file);
  return true;
}

int64_t javax_microedition_io_File::fileSize() {
  std::FILE* file = openFile(deviceName(), "rb");
  // An empty file answers 0 as well, so only exists tells the two cases apart.
  if (!file) return 0;
  int64_t size = sizeOf(file);
  std::fclose(file);
  return size;
}

bool javax_microedition_io_File::renameTo(javax_microedition_io_File* target) {
  // The target only supplies a name, but it must not be null.
  return host::renameDeviceFile(deviceName(), target->deviceName());
}

bool javax_microedition_io_File::remove() { return host::removeDeviceFile(deviceName()); }
