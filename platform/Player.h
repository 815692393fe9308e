#pragma once
// The media interfaces a sound is played through. A player object implements them; getInterface
// answers the interface subobject, and a reference to a control is the player object itself.

#include <cstdint>

#include "runtime/ClassIdentities.h"

class Object;
class ObjectArray;
class String;

namespace PlayerState {
inline constexpr int32_t kClosed = 0;
inline constexpr int32_t kUnrealized = 100;
inline constexpr int32_t kRealized = 200;
inline constexpr int32_t kPrefetched = 300;
inline constexpr int32_t kStarted = 400;
}  // namespace PlayerState

class javax_microedition_media_Controllable {
 public:
  static constexpr int kClassIndex = classIndexOf("javax_microedition_media_Controllable");
  // The player object when it has the named control, else null.
  virtual Object* getControl(String* name) = 0;
  virtual ObjectArray* getControls() = 0;

 protected:
  ~javax_microedition_media_Controllable() = default;
};

class javax_microedition_media_Player : public javax_microedition_media_Controllable {
 public:
  static constexpr int kClassIndex = classIndexOf("javax_microedition_media_Player");
  virtual void realize() = 0;
  virtual void prefetch() = 0;
  virtual void start() = 0;
  virtual void stop() = 0;
  virtual void deallocate() = 0;
  virtual void close() = 0;
  // Microseconds.
  virtual int64_t setMediaTime(int64_t now) = 0;
  virtual int64_t getMediaTime() = 0;
  virtual int32_t getState() = 0;
  virtual int64_t getDuration() = 0;
  virtual String* getContentType() = 0;
  virtual void setLoopCount(int32_t count) = 0;

 protected:
  ~javax_microedition_media_Player() = default;
};

class javax_microedition_media_control_VolumeControl {
 public:
  static constexpr int kClassIndex = classIndexOf("javax_microedition_media_control_VolumeControl");
  virtual int32_t getLevel() = 0;
  virtual bool isMuted() = 0;
  // Returns the level before the call.
  virtual int32_t setLevel(int32_t level) = 0;
  virtual void setMute(bool mute) = 0;

 protected:
  ~javax_microedition_media_control_VolumeControl() = default;
};

// Rates in milli-percent: 100000 is the normal speed.
class javax_microedition_media_control_RateControl {
 public:
  static constexpr int kClassIndex = classIndexOf("javax_microedition_media_control_RateControl");
  virtual int32_t getMinRate() = 0;
  virtual int32_t getMaxRate() = 0;
  virtual int32_t getRate() = 0;
  virtual int32_t setRate(int32_t rate) = 0;

 protected:
  ~javax_microedition_media_control_RateControl() = default;
};

class javax_microedition_media_control_TempoControl : public javax_microedition_media_control_RateControl {
 public:
  static constexpr int kClassIndex = classIndexOf("javax_microedition_media_control_TempoControl");
  virtual int32_t setTempo(int32_t tempo) = 0;
  virtual int32_t getTempo() = 0;

 protected:
  ~javax_microedition_media_control_TempoControl() = default;
};

// What a closed (or, for the content type, unrealized) PCM player throws natively from the
// operations the game never calls in those states.
struct NativeIllegalStateException {
  const char* operation;
};
