// Sounds and music: one player per sound of the sound pack, made at boot, and two channels that
// play them: music (ids below 10) and effects, one effect at a time.

#include "game/cGame.h"
#include "game/cGameSoundStatics.h"
#include "platform/Manager.h"
#include "platform/Player.h"
#include "runtime/Array.h"
#include "runtime/StringPool.h"
#include "runtime/StringPoolIndex.h"
#include "runtime/classlib/ByteArrayStreams.h"

namespace {

constexpr int32_t kFirstEffect = 10;  // ids below are music
constexpr int32_t kMusicChannel = 0;

cGameSoundStatics& sound() { return statics<cGameSoundStatics>(); }

bool isLoaded(int32_t id) {
  BoolArray* loaded = sound().soundLoaded;
  return loaded && id >= 0 && id < cGameSoundStatics::kSoundCount && (*loaded)[id];
}

Object* playerObject(int32_t id) { return isLoaded(id) ? (*sound().soundPlayers)[id] : nullptr; }

bool isStarted(Object* player) {
  return player && playerOf(player)->getState() == PlayerState::kStarted;
}

// Some sounds stand in for others.
int32_t substitute(int32_t id) {
  switch (id) {
    case 22: return 23;
    case 21: return 13;
    case 19: return isLoaded(19) ? 19 : 13;
    case 1: return 0;
    default: return id;
  }
}

// Realized and prefetched as needed.
void prepare(javax_microedition_media_Player* player) {
  if (player->getState() == PlayerState::kUnrealized) player->realize();
  if (player->getState() == PlayerState::kRealized) player->prefetch();
}

void rewind(javax_microedition_media_Player* player) {
  int32_t state = player->getState();
  if (state != PlayerState::kUnrealized && state != PlayerState::kClosed) player->setMediaTime(0);
}

void startPrefetched(javax_microedition_media_Player* player) {
  if (player->getState() == PlayerState::kPrefetched) player->start();
}

// Rewound and started from the beginning.
void rewindAndStart(javax_microedition_media_Player* player) {
  rewind(player);
  startPrefetched(player);
}

// The music the pause stopped will start from its beginning when it next plays.
void forgetPausedMusic() {
  cGameSoundStatics& s = sound();
  if (Object* object = playerObject(s.pausedMusic)) rewind(playerOf(object));
  s.pausedMusic = -1;
}

// The music the pause stopped goes on where it was; any other starts from its beginning.
void playMusic(int32_t id, bool endless) {
  cGameSoundStatics& s = sound();
  Object* object = playerObject(id);
  if (!object) return;
  if (s.musicChannelId == id && isStarted(s.musicPlayer)) return;
  if (isStarted(s.musicPlayer)) cGame::stopMusic();
  bool resuming = s.pausedMusic == id;
  if (!resuming) forgetPausedMusic();
  s.pausedMusic = -1;
  s.musicPlayer = object;
  javax_microedition_media_Player* player = playerOf(object);
  prepare(player);
  player->setLoopCount(endless ? -1 : 1);
  s.musicLooping = endless;
  if (resuming)
    startPrefetched(player);
  else
    rewindAndStart(player);
  s.musicChannelId = s.musicChannelIdCopy = id;
}

// A new effect never cuts the one playing.
void playEffect(int32_t id) {
  cGameSoundStatics& s = sound();
  Object* object = playerObject(id);
  if (!object || isStarted(s.effectPlayer)) return;
  s.effectPlayer = object;
  javax_microedition_media_Player* player = playerOf(object);
  prepare(player);
  rewindAndStart(player);
  s.effectChannelId = id;
}

// Stops a channel's player and rewinds the sound it played.
void stopChannel(Object*& channelPlayer, int32_t& channelId) {
  if (channelPlayer) {
    javax_microedition_media_Player* player = playerOf(channelPlayer);
    if (player->getState() == PlayerState::kStarted)
      player->stop();
    else if (player->getState() == PlayerState::kPrefetched)
      player->deallocate();
    channelPlayer = nullptr;
  }
  if (Object* object = playerObject(channelId)) {
    javax_microedition_media_Player* player = playerOf(object);
    if (player->getState() == PlayerState::kStarted) player->stop();
    rewind(player);
  }
  channelId = -1;
}

bool isChannelPlaying(Object* channelPlayer, int32_t channelId) {
  return channelId >= 0 && channelId < cGameSoundStatics::kSoundCount && isStarted(channelPlayer);
}

}  // namespace

void cGame::loadSounds() {
  cGameSoundStatics& s = sound();
  loadTextTable(StringPool::get(StringPoolIndex::kStrSoundTextTable));
  packOpen(StringPool::get(StringPoolIndex::kStrSoundPack));
  s.soundLoaded = newBoolArray(cGameSoundStatics::kSoundCount);
  for (int32_t id = 0; s.soundLoaded && id < cGameSoundStatics::kSoundCount; ++id) {
    ByteArray* data = packReadData(id);
    (*s.soundLoaded)[id] = data && data->length > 0;
    createSoundPlayer(data, statics<KSLibPackStatics>().packEntryType, id);
  }
  packClose();
}

// A sound whose bytes no player takes stays absent.
void cGame::createSoundPlayer(ByteArray* data, int32_t kind, int32_t id) {
  cGameSoundStatics& s = sound();
  if (!isLoaded(id) || (*s.soundPlayers)[id] || !data) return;
  auto* stream = newObject<java_io_ByteArrayInputStream>(data);
  if (!stream) return;
  (*s.soundKinds)[id] = kind != 0 ? 1 : 0;
  String* type = StringPool::get(kind != 0 ? StringPoolIndex::kStrMusicContentType
                                           : StringPoolIndex::kStrEffectContentType);
  Object* player = javax_microedition_media_Manager::createPlayer(stream, type);
  (*s.soundPlayers)[id] = player;
  if (player)
    playerOf(player)->realize();
  else
    (*s.soundLoaded)[id] = false;
  stream->close();
}

void cGame::playSound(int32_t id, int32_t plays) {
  cGameSoundStatics& s = sound();
  if (!isLoaded(id)) return;
  bool music = id < kFirstEffect;
  if (music) s.currentMusic = id;
  if (music ? s.musicOn : s.soundOn) playSoundOnChannel(music ? kMusicChannel : 1, id, plays == 0);
}

void cGame::playSoundOnChannel(int32_t channel, int32_t id, bool endless) {
  cGameSoundStatics& s = sound();
  id = substitute(id);
  if (!isLoaded(id)) return;
  bool musicChannel = channel == kMusicChannel;
  if (musicChannel ? !s.musicOn : !s.soundOn) return;
  // A sound plays only on the channel of its kind.
  bool musicKind = (*s.soundKinds)[id] == 1;
  if (musicChannel && musicKind) playMusic(id, endless);
  else if (!musicChannel && !musicKind) playEffect(id);
}

void cGame::stopMusic() {
  stopChannel(sound().musicPlayer, sound().musicChannelId);
  sound().musicChannelIdCopy = -1;
  forgetPausedMusic();
}

// Music that no longer sounds is let go as a stop lets it go, and music paused earlier stays paused.
void cGame::pauseMusic() {
  cGameSoundStatics& s = sound();
  if (isMusicPlaying()) {
    s.pausedMusic = s.musicChannelId;
    playerOf(s.musicPlayer)->stop();
    s.musicPlayer = nullptr;
    s.musicChannelId = -1;
  } else {
    stopChannel(s.musicPlayer, s.musicChannelId);
  }
  s.musicChannelIdCopy = -1;
}

void cGame::stopEffect() { stopChannel(sound().effectPlayer, sound().effectChannelId); }
bool cGame::isMusicPlaying() { return isChannelPlaying(sound().musicPlayer, sound().musicChannelId); }
bool cGame::isEffectPlaying() { return isChannelPlaying(sound().effectPlayer, sound().effectChannelId); }
