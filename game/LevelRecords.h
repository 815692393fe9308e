#pragma once
// Walking the records of a level's actor block: each a signed word count, then that many 16-bit
// little-endian words (low byte unsigned, high byte signed).

#include <cstdint>

class ByteArray;
class ShortArray;

class LevelRecords {
 public:
  explicit LevelRecords(ByteArray* block) : block_(block) {}

  // Reads the next record into `words`, which keeps the earlier record's values beyond this
  // one's count. At most `words`' length is read, the rest of a longer record skipped; a
  // negative count reads none. False at the end of the block and for a record the block cuts
  // short.
  bool next(ShortArray* words);

 private:
  ByteArray* block_;
  int32_t position_ = 0;
};
