/*
 * Plays a PCM sound held in memory through the wave-out device. Realizing copies the samples out
 * of the source bytes and opens the device, prefetching gives the device's header a copy of its
 * own, and starting writes that header. Prefetch and start first run the stages still missing, and
 * a stage that fails leaves the state short of its goal, so callers learn of a failure from the
 * state, not from a return value. The device's callback shares that state with the main thread.
 * Closing undoes the stages in the opposite order.
 */
#include "platform/WavePlayer.h"

#include <algorithm>
#include <cstring>

#include "platform/MediaText.h"
#include "platform/VolumeLevel.h"
#include "platform/WaveFile.h"
#include "runtime/Class.h"
#include "runtime/Log.h"
#include "runtime/Memory.h"
#include "runtime/String.h"

using namespace winapi;

namespace {

constexpr uint32_t kRateOne = 0x10000;  // the device's 16.16 normal rate

// The audio thread reads the header's copy while it plays, so it never gets an owner and never
// moves.
uint8_t* copyOf(const uint8_t* bytes, uint32_t length) {
  auto* copy = static_cast<uint8_t*>(ksl_malloc(length));
  if (copy && length) std::memcpy(copy, bytes, length);
  return copy;
}

// Nulls the caller's pointer as well, so a second release of the same buffer does nothing.
void release(uint8_t*& buffer) {
  if (buffer) ksl_free(buffer);
  buffer = nullptr;
}

// 0x10000 gives 100000 and 0x8000 gives 50000. The product needs 64 bits: 0x20000 * 100000 is
// already past 32.
int32_t milliPercentOf(uint32_t deviceRate) {
  int64_t rate = static_cast<int64_t>(deviceRate) * 100000 / kRateOne;
  return static_cast<int32_t>(std::clamp<int64_t>(rate, WavePlayer::kMinRate, WavePlayer::kMaxRate));
}

}  // namespace

WavePlayer::WavePlayer(const uint8_t* bytes, uint32_t length) : Object(kClassIndex) {
  Class::registerRefFields(this, {});
  // When the copy fails the length becomes 0, so the header parse rejects the source as too short.
  source = copyOf(bytes, length);
  sourceLength = source ? length : 0;
}

// In a destructor this runs WavePlayer's own close, not an override, so a derived class has to
// release its extra resources itself.
WavePlayer::~WavePlayer() { close(); }

// Each cast may shift the pointer to that base's part of the object, so the result may only be
// cast back to the interface that was asked for.
void* WavePlayer::getInterface(int classIndex) {
  switch (classIndex) {
    case javax_microedition_media_Player::kClassIndex: return static_cast<javax_microedition_media_Player*>(this);
    case javax_microedition_media_Controllable::kClassIndex:
      return static_cast<javax_microedition_media_Controllable*>(this);
    case javax_microedition_media_control_VolumeControl::kClassIndex:
      return static_cast<javax_microedition_media_control_VolumeControl*>(this);
    case javax_microedition_media_control_TempoControl::kClassIndex:
      return static_cast<javax_microedition_media_control_TempoControl*>(this);
    case javax_microedition_media_control_RateControl::kClassIndex:
      return static_cast<javax_microedition_media_control_RateControl*>(this);
    default: return nullptr;
  }
}

Object* WavePlayer::getControl(String* name) {
  std::string text = lowBytesOf(name);
  bool known = text == "VolumeControl" || text == "RateControl" || text == "TempoControl";
  return known ? this : nullptr;
}

bool WavePlayer::parseHeader() {
  if (!parseWaveHeader(source, sourceLength, format, pcmLength)) return false;
  duration = waveDuration(format, pcmLength);
  return true;
}

bool WavePlayer::extractPcm() {
  // An empty sound is refused here, which keeps the player unrealized.
  if (!source || pcmLength == 0) return false;
  // The parse already cut pcmLength to the bytes after the header, so this copy stays inside the
  // source.
  pcm = copyOf(source + kWaveHeaderBytes, pcmLength);
  return pcm != nullptr;
}

void WavePlayer::freeSource() {
  release(source);
}

void WavePlayer::realize() {
  if (state != PlayerState::kUnrealized) return;
  // The order matters: the parse fills pcmLength for the extraction and format for opening the
  // device.
  if (!parseHeader() || !extractPcm()) return;
  freeSource();
  openDevice();
}

void WavePlayer::openDevice() {
  if (waveOutGetNumDevs() == 0) return;
  // The device keeps this object's address for the callback, so the player must stay in place
  // until waveOutClose.
  if (waveOutOpen(&device, 0, &format, reinterpret_cast<uintptr_t>(&WavePlayer::deviceDone),
                  reinterpret_cast<uintptr_t>(this), kCallbackFunction) != mmresult::kOk) {
    device = nullptr;
    return;
  }
  state = PlayerState::kRealized;
  WaveOutCaps caps;
  if (waveOutGetDevCaps(0, &caps, sizeof caps) == mmresult::kOk && (caps.support & wavecaps::kVolume))
    volumeSupported = true;
}

void WavePlayer::prefetch() {
  if (state == PlayerState::kUnrealized) realize();
  if (state != PlayerState::kRealized) return;
  header = WaveHeader{};
  // The header owns this copy. pcm itself survives deallocate, so the sound can be prefetched
  // again.
  header.data = copyOf(pcm, pcmLength);
  header.bufferLength = pcmLength;
  // Both loop flags on one header make the device repeat that single block.
  header.flags = headerflag::kBeginLoop | headerflag::kEndLoop;
  header.loops = static_cast<uint32_t>(loopCount);
  // The count is used up here: after setLoopCount(3), a deallocate and a new prefetch play the
  // sound once. A count set after this point waits for the next prefetch.
  loopCount = 1;
  if (!header.data || waveOutPrepareHeader(device, &header, sizeof header) != mmresult::kOk) {
    release(header.data);
    header = WaveHeader{};
    return;
  }
  // Kept so that closeDevice can put the device's volume back; the level now follows the device.
  if (volumeSupported && waveOutGetVolume(device, &savedVolume) == mmresult::kOk) {
    volumeSaved = true;
    level = levelOf(savedVolume);
  }
  state = PlayerState::kPrefetched;
}

// A stopped sound goes on where it stopped; a finished or rewound one plays from its beginning.
void WavePlayer::start() {
  if (state == PlayerState::kUnrealized) realize();
  if (state == PlayerState::kRealized) prefetch();
  if (state != PlayerState::kPrefetched || muted) return;
  // STARTED before the write, so a completion can never come before it and be overwritten.
  state = PlayerState::kStarted;
  // A header still queued was paused and only needs resuming; a finished or reset one has to be
  // written again.
  if (inDevice())
    waveOutRestart(device);
  else if (waveOutWrite(device, &header, sizeof header) != mmresult::kOk)
    state = PlayerState::kPrefetched;
}

// The device keeps the header where it was.
void WavePlayer::stop() {
  if (state != PlayerState::kStarted) return;
  waveOutPause(device);
  state = PlayerState::kPrefetched;
}

bool WavePlayer::inDevice() const { return device && (header.flags & headerflag::kInQueue); }

// The header comes back from the device and the position is 0 again: the next start plays the
// sound from its beginning.
void WavePlayer::rewind() {
  if (!device) return;
  // Read before the reset, because the completion it causes changes the state.
  bool playing = state == PlayerState::kStarted;
  waveOutReset(device);  // the header's completion turns STARTED into PREFETCHED
  if (playing) start();
}

void WavePlayer::deallocate() {
  if (state != PlayerState::kPrefetched) return;
  // The device must give the header back before it can be unprepared, and only then may its
  // samples be freed.
  rewind();
  waveOutUnprepareHeader(device, &header, sizeof header);
  release(header.data);
  header = WaveHeader{};
  state = PlayerState::kRealized;
}

void WavePlayer::closeDevice() {
  // Stopping first matters: deallocate ignores a STARTED player, and the volume can be restored
  // only while the device is open.
  stop();
  if (volumeSupported && volumeSaved) waveOutSetVolume(device, savedVolume);
  deallocate();
  if (device) waveOutClose(device);
  device = nullptr;
  freeSource();
  release(pcm);
  pcmLength = 0;
  state = PlayerState::kClosed;
}

void WavePlayer::close() {
  if (state != PlayerState::kClosed) closeDevice();
}

// Runs on the device's side, so it touches nothing but the state. The exchange changes STARTED
// alone and cannot undo a stop or close that came first.
void WavePlayer::deviceDone(WaveOutHandle, uint32_t message, uintptr_t instance, uintptr_t, uintptr_t) {
  if (message != waveoutmsg::kDone) return;
  int32_t started = PlayerState::kStarted;
  reinterpret_cast<WavePlayer*>(instance)->state.compare_exchange_strong(started, PlayerState::kPrefetched);
}

int64_t WavePlayer::setMediaTime(int64_t now) {
  if (now > 0)
    logLine("WARNING: setMediaTime(long64 now) not implemented for now > 0");
  else
    rewind();
  return now;
}

void WavePlayer::requireOpen(const char* operation) const {
  if (state == PlayerState::kClosed) throw NativeIllegalStateException{operation};
}

int64_t WavePlayer::getMediaTime() {
  requireOpen("getMediaTime");
  MmTime time;
  time.type = timeformat::kMilliseconds;
  // The device may answer in another time format than the one requested, so the type is checked
  // again. 1500 ms is returned as 1500000 microseconds.
  if (!device || waveOutGetPosition(device, &time, sizeof time) != mmresult::kOk ||
      time.type != timeformat::kMilliseconds)
    return -1;
  return static_cast<int64_t>(time.value) * 1000;
}

int64_t WavePlayer::getDuration() {
  requireOpen("getDuration");
  return duration;
}

String* WavePlayer::getContentType() {
  requireOpen("getContentType");
  if (state == PlayerState::kUnrealized) throw NativeIllegalStateException{"getContentType"};
  return String::create("audio/x-wav");
}

void WavePlayer::setLoopCount(int32_t count) {
  if (count < 0)
    loopCount = kForever;
  else
    loopCount = count == 0 ? 1 : count;
}

int32_t WavePlayer::setLevel(int32_t newLevel) {
  int32_t previous = level;
  // From level 40, setLevel(120) stores 100 and returns 40.
  level = std::clamp(newLevel, 0, 100);
  if (volumeSupported) waveOutSetVolume(device, deviceVolumeOf(level));
  return previous;
}

int32_t WavePlayer::getRate() {
  uint32_t rate = 0;
  if (!device || waveOutGetPlaybackRate(device, &rate) != mmresult::kOk) return -1;
  return milliPercentOf(rate);
}

int32_t WavePlayer::setRate(int32_t rate) {
  if (!device || rate < 0) return -1;
  int32_t previous = getRate();
  double wanted = std::clamp(rate, kMinRate, kMaxRate);
  // 150000 becomes 1.5 * 0x10000 = 98304; the added 0.5 rounds to the nearest step.
  auto fixed = static_cast<uint32_t>(wanted / 100000 * kRateOne + 0.5);
  if (waveOutSetPlaybackRate(device, fixed) != mmresult::kOk) return -1;
  return previous;
}
