/*
 * Maps device paths to host paths below the device root and opens, renames, removes and lists what
 * is there. mapDevicePath works on the text alone; resolvedHostPath then resolves links in the
 * folder part, checks that the folder is still under the real root, and leaves the last name
 * unfollowed. Opening, renaming and removing start from that result, while namesIn resolves the
 * last name as well, because that is the folder it reads. Failures come back as null, false or an
 * empty list, and only openDeviceFile can pass on a reason.
 */
#include "host/DevicePath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "host/Host.h"

namespace host {

namespace fs = std::filesystem;

namespace {

// Changes only A to Z, whatever the locale, and leaves other bytes alone. Mapped names are
// therefore lower case, and on a case-sensitive disk the files must be too.
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// The names of the path after "." and ".." are resolved; false when ".." climbs above the root.
bool splitNames(std::string_view devicePath, std::vector<std::string>& names) {
  // For example, \Game\.\Save\..\Data.BIN becomes game, data.bin.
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

void refuse(std::string* refusal, const char* why) {
  if (refusal) *refusal = why;
}

// A real path (no links, no "..") without a trailing separator.
std::optional<fs::path> realPath(const fs::path& path) {
  std::error_code error;
  // Accepts a path whose last parts don't exist yet, which a file about to be created needs.
  fs::path real = fs::weakly_canonical(path, error);
  if (error) return std::nullopt;
  // A trailing separator leaves an empty last element, which would make the comparison in within
  // fail.
  if (real.has_parent_path() && real.filename().empty()) real = real.parent_path();
  return real;
}

// Compares whole path elements, so /data/root2 is not within /data/root. A folder is within
// itself. Both paths must already be real ones, since links and ".." are not resolved here.
bool within(const fs::path& folder, const fs::path& path) {
  return std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first == folder.end();
}

// The host path of a device path whose folder really lies below the root: the folder with every
// link resolved, then the name itself, which is never followed.
std::optional<fs::path> resolvedHostPath(std::string_view devicePath, std::string* refusal) {
  fs::path root = current().deviceRoot();
  std::optional<fs::path> mapped = mapDevicePath(root, devicePath);
  std::optional<fs::path> realRoot = realPath(root);
  std::optional<fs::path> folder = mapped ? realPath(mapped->parent_path()) : std::nullopt;
  if (!realRoot || !folder || !within(*realRoot, *folder)) {
    refuse(refusal, "outside the device root");
    return std::nullopt;
  }
  return *folder / mapped->filename();
}

// The flags go to open and the stream mode to fdopen; the two must ask for the same access.
struct OpenMode {
  int flags;
  const char* streamMode;
};

// Never through a link at the name, never waiting on a FIFO that has no other end.
OpenMode openModeOf(const char* mode) {
  bool update = std::strchr(mode, '+') != nullptr;
  int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  switch (mode[0]) {
    case 'w':
      flags |= (update ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
      break;
    case 'a':
      flags |= (update ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
      break;
    default:
      flags |= update ? O_RDWR : O_RDONLY;
  }
  // Together with O_CREAT this makes the open fail if the name already exists.
  if (std::strchr(mode, 'x')) flags |= O_EXCL;
  static constexpr const char* kStreamModes[] = {"rb", "rb+", "wb", "wb+", "ab", "ab+"};
  int kind = mode[0] == 'w' ? 1 : mode[0] == 'a' ? 2 : 0;
  // For "w+b", kind is 1 and update adds 1, so index 3 gives "wb+".
  return {flags, kStreamModes[2 * kind + (update ? 1 : 0)]};
}

void refuseOpen(int error, std::string* refusal) {
  // A missing file is an ordinary result, so the refusal text stays untouched and the caller can
  // tell it from a refused one.
  if (error == ENOENT) return;
  if (error == ELOOP) return refuse(refusal, "a link");
  // ENXIO comes from opening a FIFO for writing with no reader, EISDIR from opening a folder for
  // writing.
  if (error == ENXIO || error == EISDIR) return refuse(refusal, "not a regular file");
  refuse(refusal, std::strerror(error));
}

}  // namespace

std::optional<fs::path> mapDevicePath(const fs::path& root, std::string_view devicePath) {
  // The system calls would end the name at a zero character and act on a different path from the
  // one checked.
  if (devicePath.find('\0') != std::string_view::npos) return std::nullopt;
  std::vector<std::string> names;
  // A path that comes down to the root itself gives no result either.
  if (!splitNames(devicePath, names) || names.empty()) return std::nullopt;
  fs::path mapped = root;
  for (const std::string& name : names) mapped /= name;
  return mapped;
}

std::optional<fs::path> hostPathOf(std::string_view devicePath) { return resolvedHostPath(devicePath, nullptr); }

std::FILE* openDeviceFile(std::string_view devicePath, const char* mode, std::string* refusal) {
  std::optional<fs::path> path = resolvedHostPath(devicePath, refusal);
  if (!path) return nullptr;
  OpenMode open = openModeOf(mode);
  // Only the writing modes create folders. An error here is ignored because the open below then
  // fails too.
  if (open.flags & O_CREAT) {
    std::error_code ignored;
    fs::create_directories(path->parent_path(), ignored);
  }
  int fd = ::open(path->c_str(), open.flags, 0666);
  if (fd < 0) {
    refuseOpen(errno, refusal);
    return nullptr;
  }
  struct stat info {};
  // Asks the open descriptor, not the path, so the answer is about the very file that will be
  // used. A folder opened for reading gets this far and is turned away here.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    refuse(refusal, "not a regular file");
    return nullptr;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* file = ::fdopen(fd, open.streamMode);
  // Once fdopen succeeds, the stream owns the descriptor and fclose closes it; on failure it has
  // to be closed here.
  if (!file) ::close(fd);
  return file;
}

// An existing file at the target is replaced. A link is renamed itself, not what it points to.
bool renameDeviceFile(std::string_view from, std::string_view to) {
  std::optional<fs::path> source = resolvedHostPath(from, nullptr);
  std::optional<fs::path> target = resolvedHostPath(to, nullptr);
  return source && target && std::rename(source->c_str(), target->c_str()) == 0;
}

// Also removes an empty folder; a link is removed without touching its target.
bool removeDeviceFile(std::string_view devicePath) {
  std::optional<fs::path> path = resolvedHostPath(devicePath, nullptr);
  return path && std::remove(path->c_str()) == 0;
}

namespace {

std::vector<std::string> namesIn(std::string_view folderDevicePath, bool regularFilesOnly) {
  std::vector<std::string> names;
  std::optional<fs::path> folder = resolvedHostPath(folderDevicePath, nullptr);
  std::optional<fs::path> realFolder = folder ? realPath(*folder) : std::nullopt;
  std::optional<fs::path> realRoot = realPath(current().deviceRoot());
  // The last name may itself be a link, so the folder is checked again once it is resolved.
  if (!realFolder || !realRoot || !within(*realRoot, *realFolder)) return names;
  std::error_code error;
  // With the error argument, a folder that can't be opened gives an empty list instead of an
  // exception. The names come in no particular order.
  for (const fs::directory_entry& entry : fs::directory_iterator(*realFolder, error)) {
    std::error_code statusError;
    // symlink_status doesn't follow links, so a link to a regular file is left out.
    if (regularFilesOnly && !fs::is_regular_file(entry.symlink_status(statusError))) continue;
    names.push_back(entry.path().filename().string());
  }
  return names;
}

}  // namespace

std::vector<std::string> deviceFolderNames(std::string_view folderDevicePath) { return namesIn(folderDevicePath, false); }

std::vector<std::string> deviceFolderFiles(std::string_view folderDevicePath) { return namesIn(folderDevicePath, true); }

}  // namespace host
