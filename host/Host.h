#pragma once
// The narrow interface between our stand-in for the phone's operating system and the machine it
// runs on. Two back-ends implement it: host/sdl (a player's window) and host/headless (tests, CI).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "host/FrameSize.h"

namespace host {

struct Event {
  enum class Type { KeyDown, KeyUp, StylusDown, StylusMove, StylusUp, FocusGained, FocusLost, Close };
  Type type = Type::Close;
  int key = 0;        // virtual-key code of the stand-in (KeyDown, KeyUp)
  int x = 0, y = 0;   // frame pixels (stylus events)
};

// One PCM output voice. The callback runs on the audio thread and must only note that a buffer
// finished; the stand-in hands that to the main thread.
struct PcmFormat {
  int channels = 1;
  int sampleRate = 22050;
  int bitsPerSample = 16;
};

class Host {
 public:
  virtual ~Host() = default;

  // Milliseconds since the host started; wraps at 32 bits like the device's tick count.
  virtual uint32_t tickCount() = 0;
  virtual void sleep(uint32_t ms) = 0;

  // Next input or window event, if any.
  virtual bool pollEvent(Event& event) = 0;

  // Shows one RGB565 frame; pitch is in pixels.
  virtual void present(const uint16_t* pixels, int width, int height, int pitch) = 0;

  // Display orientation in degrees (0, 90, 180, 270).
  virtual int orientation() = 0;
  virtual void setOrientation(int degrees) = 0;

  // The user's interface language as an ISO 639-1 code ("en", "de", ...).
  virtual std::string language() = 0;

  // The host folder that stands for the device's file system root.
  virtual std::filesystem::path deviceRoot() = 0;

  // A folder private to the user where a running program leaves its instance lock.
  virtual std::filesystem::path runtimeDir() = 0;
  // The user's runtime folder (XDG_RUNTIME_DIR, when it names one), else the device root: never
  // the shared temporary folder, where another user could hold the lock first.
  static std::filesystem::path userRuntimeDir(const std::filesystem::path& deviceRoot);

  // Starts the browser with an http(s) URL; false when it could not be started.
  virtual bool openUrl(const std::string& url) = 0;

  // The program's window minimised (its system keys hand the screen back) or shown again. A host
  // whose window the user brings back reports FocusGained.
  virtual void setMinimised(bool minimised) = 0;
};

// The host the stand-in talks to. Exactly one is installed at a time.
Host& current();
void install(std::unique_ptr<Host> host);
bool installed();

}  // namespace host
