/*
 * Narrows a wide path to its low bytes and passes it to the host for removal.
 */
#include "platform/winapi/DeleteFile.h"

#include <string>

#include "host/DevicePath.h"

namespace winapi {

bool DeleteFileW(const wchar_t* file) {
  if (!file) return false;
  std::string path;
  for (; *file; ++file) path.push_back(static_cast<char>(*file));
  return host::removeDeviceFile(path);
}

}  // namespace winapi
