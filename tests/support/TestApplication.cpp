/*
 * Builds a whole runtime around one test and takes it down again. The constructor makes a new
 * temporary folder, fills it, installs a headless host and sound output over it, and then creates,
 * registers and starts the application, so the data and the host are there before `init` runs. The
 * destructor goes backwards: application, sound, host, folder. The helper functions do the folder
 * steps and can also be called without a `TestApplication`.
 */
#include "tests/support/TestApplication.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "host/Audio.h"
#include "platform/winapi/WaveOut.h"
#include "runtime/Application.h"
#include "runtime/ReferenceAudit.h"
#include "runtime/VirtualMemoryManager.h"

std::filesystem::path makeDeviceRoot(const std::string& prefix) {
  // `mkdtemp` replaces the six X characters in place, so the pattern has to be a writable string
  // of our own.
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  return ::mkdtemp(pattern.data());
}

std::filesystem::path installFolderOf(const std::filesystem::path& deviceRoot) {
  return deviceRoot / "program files" / "kastrelo" / "ombrevant 2";
}

// ctest names the folder; a test program run by hand takes the one its build made.
std::filesystem::path sampleDataFolder() {
  const char* testData = std::getenv("KASTRELO_TEST_DATA");
  return testData ? testData : KASTRELO_DEFAULT_TEST_DATA;
}

void installSampleData(const std::filesystem::path& deviceRoot) {
  std::filesystem::path testData = sampleDataFolder();
  std::filesystem::path folder = installFolderOf(deviceRoot);
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  // Tests in other processes may share the folder: each file appears whole or not at all.
  for (const char* name : {"data.bar", "app.jad"}) {
    // The process id keeps two processes from writing the same part file, and a rename within one
    // folder replaces the target in a single step.
    std::filesystem::path part = folder / (std::string(name) + "." + std::to_string(::getpid()));
    std::filesystem::copy_file(testData / name, part,
                               std::filesystem::copy_options::overwrite_existing, ignored);
    std::filesystem::rename(part, folder / name, ignored);
  }
}

void applyHeapModeOfEnvironment() {
  if (const char* compact = std::getenv("KASTRELO_COMPACT_EVERY_ALLOCATION"))
    VirtualMemoryManager::setCompactOnEveryAllocation(std::strcmp(compact, "1") == 0);
}

TestApplication::TestApplication(Data data, const std::function<void(const std::filesystem::path&)>& prepare) {
  deviceRoot_ = makeDeviceRoot("kastrelo-test");
  if (data == Data::Sample) installSampleData(deviceRoot_);
  if (prepare) prepare(deviceRoot_);
  auto headless = std::make_unique<host::HeadlessHost>(deviceRoot_);
  // Taken before the move, which leaves `headless` null.
  host_ = headless.get();
  host::install(std::move(headless));
  auto audio = std::make_unique<host::HeadlessAudio>(*host_);
  audio_ = audio.get();
  host::installAudio(std::move(audio));

  applyHeapModeOfEnvironment();

  // Every test audits each collection's references and heaps unless told otherwise.
  const char* audit = std::getenv("KASTRELO_AUDIT");
  ReferenceAudit::setEnabled(!audit || std::strcmp(audit, "0") != 0);

  application_ = new Application();
  std::memset(static_cast<void*>(application_), 0, sizeof(Application));
  setApplication(application_);
  started_ = application_->init();
}

TestApplication::~TestApplication() {
  // The application closes while host and sound are still installed. The sound goes before the
  // host because it was built on a reference to it.
  application_->close();
  delete application_;
  setApplication(nullptr);
  winapi::resetWaveOut();
  host::installAudio(nullptr);
  host::install(nullptr);
  std::error_code ignored;
  std::filesystem::remove_all(deviceRoot_, ignored);
}
