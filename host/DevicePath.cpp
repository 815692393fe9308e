#include "host/DevicePath.h"

#include <string>
#include <vector>

#include "host/Host.h"

namespace host {

namespace {

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// The names of the path after "." and ".." are resolved; false when ".." climbs above the root.
bool splitNames(std::string_view devicePath, std::vector<std::string>& names) {
  size_t i = 0;
  while (i < devicePath.size()) {
    while (i < devicePath.size() && isSeparator(devicePath[i])) ++i;
    size_t start = i;
    while (i < devicePath.size() && !isSeparator(devicePath[i])) ++i;
    std::string name;
    for (char c : devicePath.substr(start, i - start)) name += lowerAscii(c);
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      if (names.empty()) return false;
      names.pop_back();
      continue;
    }
    names.push_back(std::move(name));
  }
  return true;
}

}  // namespace

std::optional<std::filesystem::path> mapDevicePath(const std::filesystem::path& root, std::string_view devicePath) {
  if (devicePath.find('\0') != std::string_view::npos) return std::nullopt;
  std::vector<std::string> names;
  if (!splitNames(devicePath, names) || names.empty()) return std::nullopt;
  std::filesystem::path mapped = root;
  for (const std::string& name : names) mapped /= name;
  return mapped;
}

std::FILE* openDeviceFile(std::string_view devicePath, const char* mode) {
  std::optional<std::filesystem::path> path = mapDevicePath(current().deviceRoot(), devicePath);
  if (!path) return nullptr;
  if (mode[0] == 'w' || mode[0] == 'a') {
    std::error_code ignored;
    std::filesystem::create_directories(path->parent_path(), ignored);
  }
  return std::fopen(path->c_str(), mode);
}

bool renameDeviceFile(std::string_view from, std::string_view to) {
  std::filesystem::path root = current().deviceRoot();
  std::optional<std::filesystem::path> source = mapDevicePath(root, from);
  std::optional<std::filesystem::path> target = mapDevicePath(root, to);
  return source && target && std::rename(source->c_str(), target->c_str()) == 0;
}

bool removeDeviceFile(std::string_view devicePath) {
  std::optional<std::filesystem::path> path = mapDevicePath(current().deviceRoot(), devicePath);
  return path && std::remove(path->c_str()) == 0;
}

}  // namespace host
