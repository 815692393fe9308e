#pragma once
// A small LZMA encoder of the tests' own: it takes any lc/lp/pb (liblzma refuses lc + lp > 4) and
// can write streams a real encoder never would (distances before the start of the output).
// Operations are coded one at a time, or chosen greedily by `compress`.

#include <cstdint>
#include <vector>

class LzmaTestEncoder {
 public:
  LzmaTestEncoder(int lc, int lp, int pb);

  void literal(uint8_t byte);
  // A match of `length` (2..273) bytes at `distance` (1 = the byte before).
  void match(uint32_t distance, unsigned length);
  void rep0(unsigned length);
  void shortRep();

  // LZMA-alone header (dictionary 64 KiB, the real size unless one is given) and the stream.
  std::vector<uint8_t> finish(int64_t unpackedSize = -1);

  static std::vector<uint8_t> compress(const std::vector<uint8_t>& data, int lc, int lp, int pb);

 private:
  void encodeBit(uint16_t& p, unsigned bit);
  void encodeDirectBits(uint32_t value, int n);
  void encodeTree(uint16_t* probs, int n, unsigned symbol);
  void encodeReverse(uint16_t* probs, int n, unsigned symbol);
  void encodeLength(uint16_t* coder, unsigned length, unsigned posState);
  void encodeDistance(uint32_t distance, unsigned length);
  void shiftLow();
  void append(uint8_t byte);
  void copyBack(uint32_t distance, unsigned length);
  unsigned posState() const;

  int lc_, lp_, pb_;
  std::vector<uint16_t> probs_;
  std::vector<uint8_t> stream_;
  std::vector<uint8_t> data_;  // what the decoder will have produced so far
  uint64_t low_ = 0;
  uint32_t range_ = 0xFFFFFFFFu;
  uint8_t cache_ = 0;
  uint64_t cacheSize_ = 1;
  unsigned state_ = 0;
  uint32_t reps_[4] = {0, 0, 0, 0};  // distances less 1
};
