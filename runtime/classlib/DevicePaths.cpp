#include "runtime/classlib/DevicePaths.h"

#include <string>

#include "runtime/String.h"

namespace {
// The device's Program Files special folder.
constexpr char kProgramFiles[] = "\\Program Files";
constexpr char kGameFolder[] = "\\Kastrelo\\Ombrevant 2";
constexpr char kArchive[] = "\\data.bar";
}  // namespace

String* getProgramFilesPath() { return String::create(kProgramFiles); }

String* getSaveFolderPath() { return String::create((std::string(kProgramFiles) + kGameFolder).c_str()); }

String* getArchivePath() { return String::create((std::string(kProgramFiles) + kGameFolder + kArchive).c_str()); }
