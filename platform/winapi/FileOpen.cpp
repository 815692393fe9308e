/*
 * Opens a device path through the host; a null argument gives null.
 */
#include "platform/winapi/FileOpen.h"

#include "host/DevicePath.h"

namespace winapi {

std::FILE* fopen(const char* devicePath, const char* mode) {
  return devicePath && mode ? host::openDeviceFile(devicePath, mode) : nullptr;
}

}  // namespace winapi
