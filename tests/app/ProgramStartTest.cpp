// The program as a player starts it: a headless run never loads SDL, and an SDL library that
// cannot be had costs one line on standard error, after which the game runs headless.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
  int status = -1;
  std::string errors;  // what the program wrote on standard error
};

std::string contents(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the program for a short while of its headless clock, with `environment` (NAME=VALUE, an
// empty value unsets NAME) added to this process's.
ProgramRun runProgram(const fs::path& folder, const std::vector<std::string>& environment) {
  fs::path errors = folder / "stderr.txt";
  pid_t child = fork();
  if (child == 0) {
    for (const std::string& setting : environment) {
      size_t equals = setting.find('=');
      std::string name = setting.substr(0, equals), value = setting.substr(equals + 1);
      if (value.empty()) unsetenv(name.c_str());
      else setenv(name.c_str(), value.c_str(), 1);
    }
    setenv("KASTRELO_HEADLESS_MS", "300", 1);
    if (!freopen("/dev/null", "w", stdout) || !freopen(errors.c_str(), "w", stderr)) _exit(2);
    execl(KASTRELO_PROGRAM, KASTRELO_PROGRAM, static_cast<char*>(nullptr));
    _exit(3);
  }
  ProgramRun run;
  if (child > 0) waitpid(child, &run.status, 0);
  run.errors = contents(errors);
  return run;
}

bool exitedCleanly(const ProgramRun& run) { return WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0; }

// The path of a shared library mapped into this process whose name contains `name`.
fs::path mappedLibrary(const std::string& name) {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    size_t path = line.find('/');
    if (path != std::string::npos && line.find(name, path) != std::string::npos) return line.substr(path);
  }
  return {};
}

class ProgramStart : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(::testing::TempDir()) / ("program-start-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
};

TEST_F(ProgramStart, AHeadlessRunLoadsNoSdlLibrary) {
  fs::path loaderLog = folder_ / "loaded";
  ProgramRun run = runProgram(folder_, {"DISPLAY=", "WAYLAND_DISPLAY=", "LD_DEBUG=files", "LD_DEBUG_OUTPUT=" + loaderLog.string()});
  ASSERT_TRUE(exitedCleanly(run)) << run.errors;
  std::string loaded;
  for (const auto& entry : fs::directory_iterator(folder_))
    if (entry.path().filename().string().rfind("loaded", 0) == 0) loaded += contents(entry.path());
  ASSERT_NE(loaded.find("libc.so"), std::string::npos) << "the loader wrote no log";
  EXPECT_EQ(loaded.find("libSDL2"), std::string::npos);
  EXPECT_EQ(loaded.find("libX11"), std::string::npos);
}

TEST_F(ProgramStart, AnSdlLibraryThatCannotBeHadIsOneLineAndTheGameRunsHeadless) {
  // Any library the program already maps stands for one that holds none of SDL's functions.
  fs::path other = mappedLibrary("libstdc++");
  ASSERT_FALSE(other.empty());
  struct Case {
    const char* what;
    bool empty;          // else a link to the other library
    std::string reason;  // in the one line
  } cases[] = {
      {"an empty file", true, "file too short"},
      {"a library without SDL's functions", false, "SDL_InitSubSystem missing from libSDL2-2.0.so.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path libraries = folder_ / "libraries";
    fs::remove_all(libraries);
    fs::create_directories(libraries);
    fs::path fake = libraries / "libSDL2-2.0.so.0";
    if (c.empty) std::ofstream{fake};
    else fs::create_symlink(other, fake);
    // A display that exists nowhere: the window is never tried for lack of SDL.
    ProgramRun run = runProgram(folder_, {"DISPLAY=:999", "LD_LIBRARY_PATH=" + libraries.string()});
    EXPECT_TRUE(exitedCleanly(run)) << run.errors;
    EXPECT_EQ(run.errors.rfind("no window: ", 0), 0u) << run.errors;
    EXPECT_NE(run.errors.find(c.reason), std::string::npos) << run.errors;
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
  }
}

}  // namespace
