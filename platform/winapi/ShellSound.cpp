/*
 * Keeps a set of open handles, each sharing ownership of one decoded sound, and plays files by
 * blocking the caller on a host voice. A play first looks for an open handle with the same path
 * and decodes the file only when there is none. A stop reaches running plays through a generation
 * counter and a condition variable, under the same mutex that guards the handles and the play
 * count.
 */
#include "platform/winapi/ShellSound.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "host/Audio.h"
#include "host/DevicePath.h"
#include "host/SoundDecoder.h"

namespace winapi {

struct ShellSound {
  std::string devicePath;
  std::shared_ptr<const host::DecodedSound> sound;
};

namespace {

// A synchronous play polls its voice this often: the headless output only moves on when the
// main thread pumps, so there is no end to wait for.
constexpr auto kPollInterval = std::chrono::milliseconds(1);

struct ShellSoundState {
  std::mutex lock;
  std::condition_variable stopped;
  std::set<ShellSound*> open;
  // A play notes this value at its start and ends once it differs, so one increment stops all
  // plays under way while a later play is unaffected.
  uint64_t stopGeneration = 0;
  uint64_t plays = 0;
};

ShellSoundState& state() {
  static ShellSoundState instance;
  return instance;
}

std::string narrow(const wchar_t* text) {
  std::string out;
  for (; *text; ++text) out.push_back(static_cast<char>(*text));
  return out;
}

std::shared_ptr<const host::DecodedSound> decode(const std::string& devicePath) {
  std::optional<std::filesystem::path> file = host::hostPathOf(devicePath);
  auto sound = std::make_shared<host::DecodedSound>();
  if (!file || !host::decodeSoundFile(*file, *sound)) return nullptr;
  return sound;
}

// The decoded sound of an open handle on the same file, else a fresh decoding.
std::shared_ptr<const host::DecodedSound> soundOf(const std::string& devicePath) {
  {
    std::lock_guard guard(state().lock);
    for (ShellSound* open : state().open)
      if (open->devicePath == devicePath) return open->sound;
  }
  // Decoding runs without the lock, so it holds up neither a stop nor other plays; two threads may
  // each decode the same file.
  return decode(devicePath);
}

}  // namespace

HResult shellSoundOpen(const wchar_t* file, SoundHandle* sound) {
  if (!file || !sound) return hresult::kInvalidArg;
  auto opened = std::make_unique<ShellSound>();
  opened->devicePath = narrow(file);
  opened->sound = soundOf(opened->devicePath);
  if (!opened->sound) return hresult::kFail;
  std::lock_guard guard(state().lock);
  *sound = opened.release();
  state().open.insert(*sound);
  return hresult::kOk;
}

HResult shellSoundPlaySync(const wchar_t* file, uint32_t) {
  host::Audio* audio = host::audio();
  if (!file) return hresult::kInvalidArg;
  // This shared pointer keeps the PCM alive until the voice is closed, even if the handle it came
  // from is closed meanwhile.
  std::shared_ptr<const host::DecodedSound> sound = soundOf(narrow(file));
  if (!sound || !audio) return hresult::kFail;
  host::Audio::Voice voice = audio->openVoice(sound->format);
  if (!voice) return hresult::kFail;

  std::unique_lock guard(state().lock);
  uint64_t generation = state().stopGeneration;
  ++state().plays;
  audio->play(voice, sound->pcm.data(), sound->pcm.size(), 1);
  // wait_for gives up the lock while it sleeps, which lets a stop raise the generation during this
  // loop.
  while (audio->playing(voice) && state().stopGeneration == generation)
    state().stopped.wait_for(guard, kPollInterval);
  audio->closeVoice(voice);
  return hresult::kOk;
}

HResult shellSoundStop(uint32_t scope, SoundHandle) {
  if (scope != soundscope::kProcess) return hresult::kInvalidArg;
  {
    std::lock_guard guard(state().lock);
    ++state().stopGeneration;
  }
  state().stopped.notify_all();
  return hresult::kOk;
}

HResult shellSoundClose(SoundHandle sound) {
  std::lock_guard guard(state().lock);
  // The handle is looked up by pointer value before it is deleted, so null or an unknown handle is
  // refused without being read.
  if (!state().open.erase(sound)) return hresult::kInvalidArg;
  delete sound;
  return hresult::kOk;
}

uint64_t shellSoundPlayCount() {
  std::lock_guard guard(state().lock);
  return state().plays;
}

}  // namespace winapi
