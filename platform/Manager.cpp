/*
 * Turns sound data into a player object. The stream overload gathers the bytes and hands them to
 * the byte overload, which picks the player class from the content type or the leading bytes. MIDI
 * and MPEG share one class and differ only in the type string passed to it.
 */
#include "platform/Manager.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/MediaText.h"
#include "platform/OggPlayer.h"
#include "platform/SystemSoundPlayer.h"
#include "platform/WavePlayer.h"
#include "runtime/Array.h"
#include "runtime/Exceptions.h"
#include "runtime/classlib/InputStream.h"

namespace {

enum class Kind { None, Wave, Ogg, Midi, Mpeg };

Kind kindOfType(const std::string& type) {
  if (equalsIgnoringCase(type, "audio/x-wav")) return Kind::Wave;
  if (equalsIgnoringCase(type, "audio/ogg")) return Kind::Ogg;
  if (equalsIgnoringCase(type, "audio/midi")) return Kind::Midi;
  if (equalsIgnoringCase(type, "audio/mpeg")) return Kind::Mpeg;
  return Kind::None;
}

// MPEG is the fallback because its data may open with a tag or directly with a frame, so it has no
// single signature. Data shorter than four bytes ends there too.
Kind kindOfBytes(const uint8_t* bytes, int32_t length) {
  auto startsWith = [&](const char* id) { return length >= 4 && std::memcmp(bytes, id, 4) == 0; };
  if (startsWith("RIFF")) return Kind::Wave;
  if (startsWith("OggS")) return Kind::Ogg;
  if (startsWith("MThd")) return Kind::Midi;
  return Kind::Mpeg;
}

}  // namespace

Object* javax_microedition_media_Manager::createPlayer(const uint8_t* bytes, int32_t length, String* type) {
  if (!bytes || length <= 0) return nullptr;
  // A given type wins over the content: "audio/midi" makes a SystemSoundPlayer even when the bytes
  // begin with "RIFF".
  Kind kind = type ? kindOfType(lowBytesOf(type)) : kindOfBytes(bytes, length);
  auto size = static_cast<uint32_t>(length);
  switch (kind) {
    case Kind::Wave: return newObject<WavePlayer>(bytes, size);
    case Kind::Ogg: return newObject<OggPlayer>(bytes, size);
    case Kind::Midi: return newObject<SystemSoundPlayer>(bytes, size, "audio/midi");
    case Kind::Mpeg: return newObject<SystemSoundPlayer>(bytes, size, "audio/mpeg");
    case Kind::None: break;
  }
  return nullptr;
}

Object* javax_microedition_media_Manager::createPlayer(java_io_InputStream* stream, String* type) {
  if (!stream) return nullptr;
  int32_t available = stream->available();
  if (available <= 0) return nullptr;
  ByteArray bytes(available);  // a temporary, never collected: gone when this returns
  if (!bytes.buffer) return nullptr;
  // The read may give fewer bytes than were available, so got, not available, is the length from
  // here on.
  int32_t got = stream->read(&bytes, 0, available);
  if (exceptionPending() || got <= 0) return nullptr;
  // Out of the library heap first: the player's own copy is allocated there and may move it.
  const auto* first = reinterpret_cast<const uint8_t*>(bytes.elements());
  std::vector<uint8_t> copy(first, first + got);
  return createPlayer(copy.data(), got, type);
}

// The interface is a subobject that may lie at another address than the Object, so the pointer
// must come from getInterface and not from a direct cast.
javax_microedition_media_Player* playerOf(Object* player) {
  return player ? static_cast<javax_microedition_media_Player*>(
                      player->getInterface(javax_microedition_media_Player::kClassIndex))
                : nullptr;
}
