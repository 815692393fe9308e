#pragma once
// Makes the player for a sound: by its content type, or without one by its first bytes.

#include <cstdint>

#include "platform/Player.h"

class Object;
class String;
class java_io_InputStream;

class javax_microedition_media_Manager {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("javax_microedition_media_Manager");

  // A new UNREALIZED player holding a copy of the bytes (the player object), or null for no
  // bytes or a type other than "audio/x-wav", "audio/ogg", "audio/midi" and "audio/mpeg".
  static Object* createPlayer(const uint8_t* bytes, int32_t length, String* type);
  // The stream's available bytes, taken with one read; null for a null or empty stream. Only the
  // bytes the read gave are taken.
  static Object* createPlayer(java_io_InputStream* stream, String* type);
};

// The Player interface of a player object (null for null).
javax_microedition_media_Player* playerOf(Object* player);
