#pragma once
// The device's file system on the host: every device path ("\Program Files\...", "\temp\...")
// lives below one host folder, the device root. Paths stay device paths everywhere else; they
// are mapped only here, where a file is opened, measured, renamed or deleted.
//
// The device's file system ignores case, so a device path is stored on the host lower-cased;
// "\Program Files\Kastrelo" and "\program files\kastrelo" are the same folder.

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>

namespace host {

// The host path of `devicePath` below `root`: '\' and '/' separate names, "." is dropped and
// ".." steps up. Empty when the path would leave the root or names nothing.
std::optional<std::filesystem::path> mapDevicePath(const std::filesystem::path& root, std::string_view devicePath);

// The C library's file calls on device paths below the installed host's device root. Opening
// for writing creates the missing folders; a path that leaves the root fails like a missing file.
std::FILE* openDeviceFile(std::string_view devicePath, const char* mode);
bool renameDeviceFile(std::string_view from, std::string_view to);
bool removeDeviceFile(std::string_view devicePath);

}  // namespace host
