// Reading the level's cut-scene block (level pack entry 7) into one byte array per track, with
// each track's first key frame and each script's id.

#include "game/CutsceneScriptFormat.h"
#include "game/cGame.h"
#include "game/cGameLevelStatics.h"
#include "runtime/Array.h"

namespace {

// A cursor over the block that reports running past its end instead of reading there.
struct BlockReader {
  ByteArray* block;
  int32_t position = 0;
  bool failed = false;

  bool has(int32_t n) {
    if (n < 0 || position + n > block->length) failed = true;
    return !failed;
  }
  int32_t byte() { return has(1) ? (*block)[position++] : 0; }
  int32_t word() {
    if (!has(2)) return 0;
    int32_t w = static_cast<uint8_t>((*block)[position]) + (*block)[position + 1] * 256;
    position += 2;
    return w;
  }
  void skip(int32_t n) {
    if (has(n)) position += n;
  }
};

}  // namespace

// One table for the loader and the interpreter, so both step over the same bytes; the extended
// opcodes' sizes are the game's own table.
int32_t cGame::scriptOperandBytes(int32_t op) {
  IntArray* ext = statics<cGameLevelStatics>().extOperandSizes;
  if (op < CutsceneFormat::Op::kFirstExtended || op > CutsceneFormat::Op::kLastExtended)
    return CutsceneFormat::baseOperandBytes(op);
  return ext ? (*ext)[op - CutsceneFormat::Op::kFirstExtended] : 0;
}

namespace {

int32_t nonNegative(int32_t count) { return count < 0 ? 0 : count; }

// Skips one track; answers the offset of its first key frame from the track's start.
int32_t skipTrack(BlockReader& in) {
  int32_t start = in.position;
  int32_t kind = in.byte();
  in.skip(1);  // not read
  if (kind == CutsceneFormat::TrackKind::kActor || kind == CutsceneFormat::TrackKind::kActorIgnored) in.skip(2);
  int32_t keyFrames = nonNegative(in.word());
  int32_t firstKeyFrame = in.position - start;
  for (int32_t k = 0; k < keyFrames && !in.failed; ++k) {
    in.skip(2);
    int32_t ops = nonNegative(in.byte());
    for (int32_t o = 0; o < ops && !in.failed; ++o) in.skip(cGame::scriptOperandBytes(in.byte()));
  }
  return firstKeyFrame;
}

// The track's bytes, then its first key frame's offset (low byte, then the next eight bits).
ByteArray* copyTrack(ByteArray* block, int32_t start, int32_t end, int32_t firstKeyFrame) {
  ByteArray* track = newByteArray(end - start + 2);
  if (!track) return nullptr;
  for (int32_t i = start; i < end; ++i) (*track)[i - start] = (*block)[i];
  (*track)[end - start] = static_cast<int8_t>(firstKeyFrame);
  (*track)[end - start + 1] = static_cast<int8_t>(firstKeyFrame >> 8);
  return track;
}

// One script's tracks into its tables; false when the block ends inside it.
bool readScript(BlockReader& in, int32_t index) {
  cGameLevelStatics& l = statics<cGameLevelStatics>();
  (*l.scriptIds)[index] = static_cast<int16_t>(in.word());
  int32_t tracks = nonNegative(in.byte());
  in.skip(2);
  if (in.failed) return false;
  ObjectArray* trackTable = newObjectArray(0, tracks);
  IntArray* starts = newIntArray(tracks);
  if (!trackTable || !starts) return false;
  (*l.scripts)[index] = trackTable;
  (*l.scriptKeyframeStarts)[index] = starts;
  for (int32_t t = 0; t < tracks; ++t) {
    int32_t start = in.position;
    int32_t firstKeyFrame = skipTrack(in);
    if (in.failed) return false;
    (*starts)[t] = firstKeyFrame;
    (*trackTable)[t] = copyTrack(in.block, start, in.position, firstKeyFrame);
  }
  return true;
}

}  // namespace

// A script the block cuts short ends the reading; the scripts before it are kept.
void cGame::parseScripts(ByteArray* block) {
  cGameLevelStatics& l = statics<cGameLevelStatics>();
  l.scripts = l.scriptKeyframeStarts = nullptr;
  l.scriptIds = nullptr;
  if (!block) return;
  BlockReader in{block};
  int32_t count = nonNegative(in.byte());
  l.scripts = newObjectArray(0, count);
  l.scriptKeyframeStarts = newObjectArray(0, count);
  l.scriptIds = newShortArray(count);
  if (!l.scripts || !l.scriptKeyframeStarts || !l.scriptIds) return;
  for (int32_t i = 0; i < count; ++i) {
    if (!readScript(in, i)) {
      // The cut script is no script: it keeps no tracks and answers no id.
      (*l.scripts)[i] = nullptr;
      for (int32_t j = i; j < count; ++j) (*l.scriptIds)[j] = -1;
      return;
    }
  }
}
