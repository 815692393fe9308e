#pragma once
// Deleting a file by its device path.

namespace winapi {

// False when the file did not exist or could not be removed.
bool DeleteFileW(const wchar_t* file);

}  // namespace winapi
