/*
 * Queues prepared headers per device and plays the front one on a host voice. A write starts
 * playback only when the queue was empty; after that deliverWaveOutDone takes off each finished
 * header, starts its successor and calls the opener's callback. Header flags follow a buffer from
 * prepared through queued to done, and the calls refuse a header in the wrong state. The open
 * devices and the one volume live in a shared state without a lock, so the calls must not run
 * concurrently.
 */
#include "platform/winapi/WaveOut.h"

#include <algorithm>
#include <deque>
#include <set>

#include "host/Audio.h"

namespace winapi {

struct WaveOutDevice {
  host::Audio::Voice voice = 0;
  WaveFormat format;
  WaveOutProc callback = nullptr;
  uintptr_t instance = 0;
  // The headers belong to the caller, who must keep each one and its data alive until it is
  // returned.
  std::deque<WaveHeader*> queue;  // front is playing
  uint64_t framesBefore = 0;      // frames of headers finished since open or reset
  uint32_t rate = host::Audio::kUnityRate;
};

namespace {

constexpr uint32_t kFullVolume = 0xFFFFFFFF;
constexpr uint32_t kMaxSampleRate = 192000;

struct WaveOutState {
  std::set<WaveOutDevice*> devices;
  uint32_t volume = kFullVolume;
};

WaveOutState& state() {
  static WaveOutState instance;
  return instance;
}

// Looks the pointer up before anything reads through it, so null or a handle outside the set is
// refused without being dereferenced.
bool valid(WaveOutHandle device) { return device && state().devices.count(device); }

// blockAlign has to agree with the other fields because frame counts are computed by dividing by
// it: 16-bit stereo needs 2 * 16 / 8 = 4. The accepted combinations also keep that divisor from
// being 0.
bool playableFormat(const WaveFormat& f) {
  return f.formatTag == kFormatPcm && (f.channels == 1 || f.channels == 2) &&
         (f.bitsPerSample == 8 || f.bitsPerSample == 16) && f.samplesPerSec > 0 && f.samplesPerSec <= kMaxSampleRate &&
         f.blockAlign == f.channels * f.bitsPerSample / 8;
}

void notify(WaveOutDevice* device, uint32_t message, uintptr_t param) {
  if (device->callback) device->callback(device, message, device->instance, param, 0);
}

// The loop count applies only to a header that carries both the begin and the end flag; any other
// header plays once. A count of 0 is taken as 1.
uint32_t loopsOf(const WaveHeader& header) {
  constexpr uint32_t kLoopFlags = headerflag::kBeginLoop | headerflag::kEndLoop;
  return (header.flags & kLoopFlags) == kLoopFlags ? std::max<uint32_t>(header.loops, 1) : 1;
}

void playFront(WaveOutDevice* device) {
  host::Audio* audio = host::audio();
  if (!audio || device->queue.empty()) return;
  WaveHeader* header = device->queue.front();
  audio->play(device->voice, header->data, header->bufferLength, loopsOf(*header));
}

// The flags change before the callback runs, so the callback may unprepare this header or write it
// again at once: kPrepared is still set and kInQueue is gone.
void finishHeader(WaveOutDevice* device, WaveHeader* header) {
  header->flags = (header->flags & ~headerflag::kInQueue) | headerflag::kDone;
  notify(device, waveoutmsg::kDone, reinterpret_cast<uintptr_t>(header));
}

// The front header finished all its loops: count its frames, start the next one, tell the opener.
void completeFront(WaveOutDevice* device) {
  WaveHeader* header = device->queue.front();
  device->queue.pop_front();
  // A header of 8820 bytes with a blockAlign of 4 and 2 loops adds 2205 * 2 = 4410 frames.
  device->framesBefore += uint64_t{header->bufferLength} / device->format.blockAlign * loopsOf(*header);
  // The successor starts before the callback, so time spent there does not delay it. The callback
  // comes last because it may reset and close the device, after which the device must not be
  // touched.
  playFront(device);
  finishHeader(device, header);
}

// Adds the voice's progress in the front header to the total of the finished ones. With an empty
// queue only the total counts, since completeFront has already added the last header.
uint64_t framesPlayed(WaveOutDevice* device) {
  host::Audio* audio = host::audio();
  uint64_t current = audio && !device->queue.empty() ? audio->framesPlayed(device->voice) : 0;
  return device->framesBefore + current;
}

// The voice holds the pause, across the headers that follow one another on it and up to a reset.
MmResult setPaused(WaveOutHandle device, bool paused) {
  if (!valid(device)) return mmresult::kInvalidHandle;
  if (host::Audio* audio = host::audio()) audio->setPaused(device->voice, paused);
  return mmresult::kOk;
}

}  // namespace

uint32_t waveOutGetNumDevs() { return host::audio() ? 1 : 0; }

MmResult waveOutGetDevCaps(uint32_t deviceId, WaveOutCaps* caps, uint32_t size) {
  if (deviceId != 0 || !host::audio()) return mmresult::kBadDeviceId;
  if (!caps || size < sizeof(WaveOutCaps)) return mmresult::kInvalidParam;
  *caps = WaveOutCaps{};
  // Copies the 10 characters without a terminator; the zeroed structure supplies it.
  std::copy_n(u"Host audio", 10, caps->name);
  caps->channels = 2;
  caps->support = wavecaps::kVolume | wavecaps::kLeftRightVolume | wavecaps::kPlaybackRate;
  return mmresult::kOk;
}

MmResult waveOutOpen(WaveOutHandle* out, uint32_t deviceId, const WaveFormat* format, uintptr_t callback,
                     uintptr_t instance, uint32_t flags) {
  host::Audio* audio = host::audio();
  if (!out || !format) return mmresult::kInvalidParam;
  if (deviceId != 0 || !audio) return mmresult::kBadDeviceId;
  if (!playableFormat(*format)) return mmresult::kBadFormat;
  host::Audio::Voice voice = audio->openVoice(
      host::PcmFormat{format->channels, static_cast<int>(format->samplesPerSec), format->bitsPerSample});
  if (!voice) return mmresult::kBadFormat;
  auto* device = new WaveOutDevice;
  device->voice = voice;
  device->format = *format;
  // The flag spans two bits, hence the comparison with the whole value. Without it the callback
  // argument is ignored and the device reports nothing.
  if ((flags & kCallbackFunction) == kCallbackFunction) {
    device->callback = reinterpret_cast<WaveOutProc>(callback);
    device->instance = instance;
  }
  // The device is registered and its handle stored before kOpen is sent, so the callback can
  // already use either.
  state().devices.insert(device);
  *out = device;
  notify(device, waveoutmsg::kOpen, 0);
  return mmresult::kOk;
}

MmResult waveOutPrepareHeader(WaveOutHandle device, WaveHeader* header, uint32_t size) {
  if (!valid(device)) return mmresult::kInvalidHandle;
  if (!header || size < sizeof(WaveHeader) || (!header->data && header->bufferLength)) return mmresult::kInvalidParam;
  if (header->flags & headerflag::kInQueue) return mmresult::kStillPlaying;
  header->flags = (header->flags | headerflag::kPrepared) & ~headerflag::kDone;
  return mmresult::kOk;
}

MmResult waveOutWrite(WaveOutHandle device, WaveHeader* header, uint32_t size) {
  if (!valid(device)) return mmresult::kInvalidHandle;
  if (!header || size < sizeof(WaveHeader)) return mmresult::kInvalidParam;
  if (!(header->flags & headerflag::kPrepared)) return mmresult::kUnprepared;
  if (header->flags & headerflag::kInQueue) return mmresult::kStillPlaying;
  header->flags = (header->flags | headerflag::kInQueue) & ~headerflag::kDone;
  device->queue.push_back(header);
  // Only a header that finds the queue empty starts here; completeFront starts the others in turn.
  if (device->queue.size() == 1) playFront(device);
  return mmresult::kOk;
}

MmResult waveOutReset(WaveOutHandle device) {
  if (!valid(device)) return mmresult::kInvalidHandle;
  if (host::Audio* audio = host::audio()) audio->reset(device->voice);
  std::deque<WaveHeader*> returned;
  // The queue is emptied and the position zeroed before any callback runs, so a callback may write
  // a header again without disturbing this loop, which walks its own list.
  returned.swap(device->queue);
  device->framesBefore = 0;
  for (WaveHeader* header : returned) finishHeader(device, header);
  return mmresult::kOk;
}

MmResult waveOutPause(WaveOutHandle device) { return setPaused(device, true); }
MmResult waveOutRestart(WaveOutHandle device) { return setPaused(device, false); }

MmResult waveOutUnprepareHeader(WaveOutHandle device, WaveHeader* header, uint32_t size) {
  if (!valid(device)) return mmresult::kInvalidHandle;
  if (!header || size < sizeof(WaveHeader)) return mmresult::kInvalidParam;
  if (header->flags & headerflag::kInQueue) return mmresult::kStillPlaying;
  header->flags &= ~headerflag::kPrepared;
  return mmresult::kOk;
}

MmResult waveOutClose(WaveOutHandle device) {
  if (!valid(device)) return mmresult::kInvalidHandle;
  // Queued headers block closing: the caller waits until they are returned or resets the device
  // first.
  if (!device->queue.empty()) return mmresult::kStillPlaying;
  if (host::Audio* audio = host::audio()) audio->closeVoice(device->voice);
  // kClose goes out while the device is still registered, so the handle is valid inside the
  // callback.
  notify(device, waveoutmsg::kClose, 0);
  state().devices.erase(device);
  delete device;
  return mmresult::kOk;
}

MmResult waveOutGetPosition(WaveOutHandle device, MmTime* time, uint32_t size) {
  if (!valid(device)) return mmresult::kInvalidHandle;
  if (!time || size < sizeof(MmTime)) return mmresult::kInvalidParam;
  uint64_t frames = framesPlayed(device);
  switch (time->type) {
    // The product is formed in 64 bits before the division, which keeps the fraction of a second:
    // 11025 frames at 22050 Hz give 500.
    case timeformat::kMilliseconds: time->value = static_cast<uint32_t>(frames * 1000 / device->format.samplesPerSec); break;
    case timeformat::kSamples: time->value = static_cast<uint32_t>(frames); break;
    default:
      // A request for any other unit is answered in bytes. The type is rewritten to say so, and
      // the caller has to check it before using the value.
      time->type = timeformat::kBytes;
      time->value = static_cast<uint32_t>(frames * device->format.blockAlign);
      break;
  }
  return mmresult::kOk;
}

MmResult waveOutGetVolume(WaveOutHandle device, uint32_t* volume) {
  if (device && !valid(device)) return mmresult::kInvalidHandle;
  if (!volume) return mmresult::kInvalidParam;
  *volume = state().volume;
  return mmresult::kOk;
}

MmResult waveOutSetVolume(WaveOutHandle device, uint32_t volume) {
  // The handle is only checked, not used to choose a device: the volume is common to all of them.
  if (device && !valid(device)) return mmresult::kInvalidHandle;
  state().volume = volume;
  // 0x8000FFFF sets the left channel to 0xFFFF and the right to 0x8000.
  if (host::Audio* audio = host::audio()) audio->setVolume(volume & 0xFFFF, volume >> 16);
  return mmresult::kOk;
}

MmResult waveOutGetPlaybackRate(WaveOutHandle device, uint32_t* rate) {
  if (!valid(device)) return mmresult::kInvalidHandle;
  if (!rate) return mmresult::kInvalidParam;
  *rate = device->rate;
  return mmresult::kOk;
}

MmResult waveOutSetPlaybackRate(WaveOutHandle device, uint32_t rate) {
  if (!valid(device)) return mmresult::kInvalidHandle;
  if (rate == 0) return mmresult::kInvalidParam;
  device->rate = rate;
  if (host::Audio* audio = host::audio()) audio->setRate(device->voice, rate);
  return mmresult::kOk;
}

void deliverWaveOutDone() {
  host::Audio* audio = host::audio();
  if (!audio) return;
  audio->update();
  // A callback may close its own device, so walk a copy.
  std::set<WaveOutDevice*> devices = state().devices;
  // The validity check comes first, so a device deleted by an earlier callback in this pass is not
  // read. Each device completes at most one header per call.
  for (WaveOutDevice* device : devices)
    if (valid(device) && !device->queue.empty() && audio->takeFinished(device->voice)) completeFront(device);
}

void resetWaveOut() {
  host::Audio* audio = host::audio();
  // No callback runs here, and headers still queued keep their flags.
  for (WaveOutDevice* device : state().devices) {
    if (audio) audio->closeVoice(device->voice);
    delete device;
  }
  state() = WaveOutState{};
}

}  // namespace winapi
