#include "platform/SystemSoundPlayer.h"

#include <chrono>
#include <cstdio>

#include "platform/winapi/FileOpen.h"
#include "platform/MediaText.h"
#include "platform/VolumeLevel.h"
#include "platform/winapi/DeleteFile.h"
#include "platform/winapi/DynamicLibrary.h"
#include "platform/winapi/WaveOut.h"
#include "runtime/Class.h"
#include "runtime/Log.h"
#include "runtime/String.h"

using namespace winapi;

namespace {

// The device's media, shell, security and rights stack, kept loaded while a player lives. One
// name is on the list twice.
constexpr const wchar_t* kPreloadNames[SystemSoundPlayer::kPreloadCount] = {
    L"soundcore.dll",  L"wavedev.dll",     L"audiomix.dll",    L"mediashell.dll", L"shellcore.dll",
    L"notifysnd.dll",  L"codecmid.dll",    L"codecmp3.dll",    L"codecwav.dll",   L"streamsrc.dll",
    L"mediafilt.dll",  L"mediagraph.dll",  L"cryptcore.dll",   L"certstore.dll",  L"rightsmgr.dll",
    L"rightsdb.dll",   L"licensesvc.dll",  L"soundcore.dll",   L"mediaplay.dll",
};

int32_t liveSystemSoundPlayers = 0;
// Names the temporary files. It only grows, so no two players ever share a file (and then
// delete it under each other) however players come and go.
int32_t soundFileCounter = 0;
LibraryHandle preloaded[SystemSoundPlayer::kPreloadCount] = {};

void preloadLibraries() {
  for (int i = 0; i < SystemSoundPlayer::kPreloadCount; ++i) preloaded[i] = LoadLibraryW(kPreloadNames[i]);
}

void freeLibraries() {
  for (LibraryHandle& library : preloaded) {
    if (library) FreeLibrary(library);
    library = nullptr;
  }
}

bool writeFile(const std::string& devicePath, const uint8_t* bytes, uint32_t length) {
  std::FILE* out = winapi::fopen(devicePath.c_str(), "wb");
  if (!out) return false;
  bool written = std::fwrite(bytes, 1, length, out) == length;
  return std::fclose(out) == 0 && written;
}

}  // namespace

SystemSoundPlayer::SystemSoundPlayer(const uint8_t* bytes, uint32_t length, const char* type)
    : Object(kClassIndex), contentType(type ? type : "") {
  Class::registerRefFields(this, {});
  ++liveSystemSoundPlayers;
  extension = extensionOf(contentType);
  char name[32];
  std::snprintf(name, sizeof name, "\\temp\\sound%d.%s", ++soundFileCounter, extension.c_str());
  tempFileName = name;
  wideFileName.assign(tempFileName.begin(), tempFileName.end());
  if (!writeFile(tempFileName, bytes, length)) logLine("cannot write %s", name);
  if (liveSystemSoundPlayers == 1) preloadLibraries();
}

SystemSoundPlayer::~SystemSoundPlayer() { close(); }

int32_t SystemSoundPlayer::liveCount() { return liveSystemSoundPlayers; }

const char* SystemSoundPlayer::extensionOf(const std::string& type) {
  size_t slash = type.find('/');
  std::string subtype = slash == std::string::npos ? type : type.substr(slash + 1);
  if (equalsIgnoringCase(subtype, "x-wav")) return "wav";
  if (equalsIgnoringCase(subtype, "midi")) return "mid";
  if (equalsIgnoringCase(subtype, "x-ogg")) return "ogg";
  if (equalsIgnoringCase(subtype, "mpeg")) return "mp3";
  return "NULL";
}

void* SystemSoundPlayer::getInterface(int classIndex) {
  switch (classIndex) {
    case javax_microedition_media_Player::kClassIndex:
    case javax_microedition_media_Controllable::kClassIndex:
      return static_cast<javax_microedition_media_Player*>(this);
    case javax_microedition_media_control_VolumeControl::kClassIndex:
      return static_cast<javax_microedition_media_control_VolumeControl*>(this);
    default: return nullptr;
  }
}

Object* SystemSoundPlayer::getControl(String* name) { return lowBytesOf(name) == "VolumeControl" ? this : nullptr; }

// Only from UNREALIZED: realizing again would open a second sound handle at the next prefetch.
void SystemSoundPlayer::realize() {
  if (state == PlayerState::kUnrealized) state = PlayerState::kRealized;
}

void SystemSoundPlayer::prefetch() {
  if (state == PlayerState::kUnrealized) realize();
  if (state != PlayerState::kRealized) return;
  if (!soundHandle && shellSoundOpen(wideFileName.c_str(), &soundHandle) != hresult::kOk) {
    soundHandle = nullptr;
    return;
  }
  state = PlayerState::kPrefetched;
}

void SystemSoundPlayer::deallocate() {
  if (state == PlayerState::kPrefetched) state = PlayerState::kRealized;
}

void SystemSoundPlayer::start() {
  if (muted) return;
  if (state == PlayerState::kUnrealized) prefetch();
  if (state != PlayerState::kPrefetched) return;
  // STARTED before the worker exists, so its end always finds the state it may turn back.
  state = PlayerState::kStarted;
  if (!workerRunning_) startWorker(1);
}

void SystemSoundPlayer::setLoopCount(int32_t count) {
  if (count < 0) count = kEndlessRepeats;
  if (count == 0 || count == 1) return;
  realize();
  prefetch();
  if (!workerRunning_) startWorker(count);
}

void SystemSoundPlayer::startWorker(int32_t repeats) {
  if (worker_.joinable()) worker_.join();  // the last worker has ended; reap it
  cancelled_ = false;
  workerRunning_ = true;
  worker_ = std::thread(&SystemSoundPlayer::run, this, repeats);
}

void SystemSoundPlayer::run(int32_t repeats) {
  // A file the shell refuses would fail every repetition at once, so the first failure ends it.
  for (int32_t i = 0; i < repeats && !cancelled_; ++i)
    if (shellSoundPlaySync(wideFileName.c_str(), 0) != hresult::kOk) break;
  int32_t started = PlayerState::kStarted;
  state.compare_exchange_strong(started, PlayerState::kPrefetched);
  workerRunning_ = false;
}

void SystemSoundPlayer::endWorker() {
  cancelled_ = true;
  // The worker may be between two repetitions when the sounds are stopped, so stop until it ends.
  while (workerRunning_) {
    shellSoundStop(soundscope::kProcess, nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (worker_.joinable()) worker_.join();
  cancelled_ = false;
}

void SystemSoundPlayer::stop() {
  endWorker();
  if (soundHandle) shellSoundClose(soundHandle);
  soundHandle = nullptr;
  shellSoundStop(soundscope::kProcess, nullptr);
  state = PlayerState::kPrefetched;
}

void SystemSoundPlayer::close() {
  if (state == PlayerState::kClosed) return;
  stop();
  --liveSystemSoundPlayers;
  DeleteFileW(wideFileName.c_str());
  contentType.clear();
  tempFileName.clear();
  wideFileName.clear();
  if (liveSystemSoundPlayers == 0) freeLibraries();
  state = PlayerState::kClosed;
}

String* SystemSoundPlayer::getContentType() { return String::create(contentType.c_str()); }

int32_t SystemSoundPlayer::getLevel() {
  uint32_t volume = 0;
  if (state == PlayerState::kUnrealized || waveOutGetVolume(nullptr, &volume) != mmresult::kOk) return 0;
  return levelOf(volume);
}

bool SystemSoundPlayer::isMuted() { return state != PlayerState::kUnrealized && muted; }

int32_t SystemSoundPlayer::setLevel(int32_t level) {
  int32_t previous = getLevel();
  waveOutSetVolume(nullptr, deviceVolumeOf(level));
  return previous;
}
