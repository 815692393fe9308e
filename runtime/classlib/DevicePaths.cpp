/*
 * Joins constant pieces into the device paths of the program folder, the install folder and the
 * archive.
 */
#include "runtime/classlib/DevicePaths.h"

#include <string>

#include "runtime/String.h"
#include "runtime/classlib/ArchiveFormat.h"

namespace {
// The device's Program Files special folder.
constexpr char kProgramFiles[] = "\\Program Files";
// Starts with a separator but ends without one, so getArchivePath adds its own.
constexpr char kGameFolder[] = "\\Kastrelo\\Ombrevant 2";
}  // namespace

String* getProgramFilesPath() { return String::create(kProgramFiles); }

String* getSaveFolderPath() { return String::create((std::string(kProgramFiles) + kGameFolder).c_str()); }

String* getArchivePath() {
  return String::create((std::string(kProgramFiles) + kGameFolder + "\\" + ArchiveFormat::kFileName).c_str());
}
