/*
 * Unpacks a level's byte block one record at a time into a word buffer the caller reuses, its
 * position moving on with each call until next fails.
 */
#include "game/LevelRecords.h"

#include "runtime/Array.h"

bool LevelRecords::next(ShortArray* words) {
  if (!block_ || !words || position_ >= block_->length) return false;
  int32_t count = (*block_)[position_++];
  if (count < 0) count = 0;
  if (position_ + 2 * count > block_->length) return false;
  for (int32_t i = 0; i < count; ++i, position_ += 2) {
    if (i >= words->length) continue;
    // Bytes 0x2C, 0x01 give 44 + 256 = 300; 0xFF, 0xFF give 255 - 256 = -1.
    int32_t word = static_cast<uint8_t>((*block_)[position_]) + (*block_)[position_ + 1] * 256;
    (*words)[i] = static_cast<int16_t>(word);
  }
  return true;
}
