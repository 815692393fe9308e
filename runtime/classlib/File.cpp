#include "runtime/classlib/File.h"

#include "host/DevicePath.h"
#include "runtime/Class.h"
#include "runtime/String.h"
#include "runtime/classlib/FileStreams.h"

javax_microedition_io_File::javax_microedition_io_File(String* path) : Object(kClassIndex), path(nullptr) {
  Class::registerRefFields(this, {&this->path});
  this->path = path ? path->toLowerCase() : nullptr;
}

std::string javax_microedition_io_File::deviceName() const {
  std::string name;
  if (!path) return name;
  for (int32_t i = 0; i < path->length() && (path->chars[i] & 0xFF) != 0; ++i)
    name += static_cast<char>(path->chars[i] & 0xFF);
  return name;
}

namespace {

// The stream owns the opened file; without room for the stream the file is closed at once.
template <class Stream>
Stream* openStream(const std::string& name, const char* mode) {
  std::FILE* file = host::openDeviceFile(name, mode);
  if (!file) return nullptr;
  Stream* stream = newObject<Stream>(file);
  if (!stream) std::fclose(file);
  return stream;
}

}  // namespace

FileInputStream* javax_microedition_io_File::openInputStream() {
  return openStream<FileInputStream>(deviceName(), "rb");
}

FileOutputStream* javax_microedition_io_File::openOutputStream() {
  return openStream<FileOutputStream>(deviceName(), "wb+");
}

bool javax_microedition_io_File::exists() {
  std::FILE* file = host::openDeviceFile(deviceName(), "rb");
  if (!file) return false;
  std::fclose(file);
  return true;
}

int32_t javax_microedition_io_File::fileSize() {
  std::FILE* file = host::openDeviceFile(deviceName(), "rb");
  if (!file) return 0;
  std::fseek(file, 0, SEEK_END);
  long size = std::ftell(file);
  std::fclose(file);
  return size < 0 ? 0 : static_cast<int32_t>(size);
}

bool javax_microedition_io_File::renameTo(javax_microedition_io_File* target) {
  return host::renameDeviceFile(deviceName(), target->deviceName());
}

bool javax_microedition_io_File::remove() { return host::removeDeviceFile(deviceName()); }
