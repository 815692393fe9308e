#pragma once
// The device's file system on the host: every device path ("\Program Files\...", "\temp\...")
// lives below one host folder, the device root. Paths stay device paths everywhere else; they
// are mapped only here, where a file is opened, measured, renamed or deleted.
//
// The device's file system ignores case, so a device path is stored on the host lower-cased;
// "\Program Files\Kastrelo" and "\program files\kastrelo" are the same folder.
//
// What lies in the device root may have been put there by anyone, so a file is used only when it
// is what the program expects: never through a link at its own name, never in a folder whose real
// place is outside the root, and for reading only a regular file (a FIFO or a device would block
// or never end).

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// The host path of `devicePath` below `root`: '\' and '/' separate names, "." is dropped and
// ".." steps up. Empty when the path would leave the root or names nothing.
std::optional<std::filesystem::path> mapDevicePath(const std::filesystem::path& root, std::string_view devicePath);

// The host path of a device path below the installed host's device root whose folder, links
// resolved, still lies below the root; empty otherwise. The name itself is not resolved.
std::optional<std::filesystem::path> hostPathOf(std::string_view devicePath);

// The C library's file calls on device paths below the installed host's device root. `mode` is
// fopen's: "r" opens a regular file for reading, "w" creates or truncates one (creating the
// missing folders), and an added "x" creates a new file only where nothing exists yet. A file
// that cannot be used is null, with what is wrong with it in `refusal` when that is more than
// its absence ("a link", "not a regular file", "outside the device root", ...).
std::FILE* openDeviceFile(std::string_view devicePath, const char* mode, std::string* refusal = nullptr);
bool renameDeviceFile(std::string_view from, std::string_view to);
bool removeDeviceFile(std::string_view devicePath);
// The names in a device folder; none when it is missing or is not a folder below the root.
std::vector<std::string> deviceFolderNames(std::string_view folderDevicePath);
// Of those, the regular files: no link, folder, FIFO or device.
std::vector<std::string> deviceFolderFiles(std::string_view folderDevicePath);

}  // namespace host
