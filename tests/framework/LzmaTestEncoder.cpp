/*
 * Range-encodes LZMA operations one at a time, in step with what a decoder will know. literal,
 * match, rep0 and shortRep code their bits from the current state_, data_ and reps_ and only then
 * update them; the other order would pick different probabilities than the decoder does. Bits pass
 * through encodeBit or encodeDirectBits into low_ and range_, and shiftLow moves settled bytes to
 * stream_. finish must come last, as it flushes the coder and builds the entry.
 */
#include "tests/framework/LzmaTestEncoder.h"

#include <algorithm>
#include <bit>

namespace {
constexpr int kIsMatch = 0, kIsRep = 192, kIsRepG0 = 204, kIsRep0Long = 240;
// The regions lie end to end: kPosSlot holds 4 trees of 64, so 432 + 256 = 688, and each length
// coder takes 2 + 128 + 128 + 256 = 514, so 818 + 514 = 1332.
constexpr int kPosSlot = 432, kSpecPos = 688, kAlign = 802, kLenCoder = 818, kRepLenCoder = 1332, kLiteral = 1846;
constexpr unsigned kMaxLength = 273;

// Takes the distance less 1. From 4 up, the slot is twice the top bit's position plus the bit
// below it: 100 is 1100100 in binary, top bit 6, next bit 1, slot 13.
unsigned positionSlot(uint32_t distance) {
  if (distance < 4) return distance;
  unsigned top = 31 - static_cast<unsigned>(std::countl_zero(distance));
  return (top << 1) | ((distance >> (top - 1)) & 1);
}
}  // namespace

LzmaTestEncoder::LzmaTestEncoder(int lc, int lp, int pb)
    : lc_(lc), lp_(lp), pb_(pb), probs_(kLiteral + (0x300u << (lc + lp)), 1024) {}

void LzmaTestEncoder::shiftLow() {
  // A top byte of 0xFF could still be changed by a later carry, so it is just counted in
  // cacheSize_. Once the carry is settled, the cached byte and the waiting 0xFF bytes go out: 0x12
  // with two waiting and a carry becomes 0x13 0x00 0x00.
  if (static_cast<uint32_t>(low_) < 0xFF000000u || (low_ >> 32) != 0) {
    uint8_t carry = static_cast<uint8_t>(low_ >> 32);
    uint8_t byte = cache_;
    do {
      stream_.push_back(static_cast<uint8_t>(byte + carry));
      byte = 0xFF;
    } while (--cacheSize_ != 0);
    cache_ = static_cast<uint8_t>(low_ >> 24);
  }
  cacheSize_++;
  low_ = (low_ & 0x00FFFFFFu) << 8;
}

// p is the chance of a 0 out of 2048 and moves by 1/32 of the gap: from 1024 to 1056 after a 0, to
// 992 after a 1. Rounding keeps it within 31 to 2017, so neither part of the range becomes empty.
void LzmaTestEncoder::encodeBit(uint16_t& p, unsigned bit) {
  uint32_t bound = (range_ >> 11) * p;
  if (bit == 0) {
    range_ = bound;
    p = static_cast<uint16_t>(p + ((2048 - p) >> 5));
  } else {
    low_ += bound;
    range_ -= bound;
    p = static_cast<uint16_t>(p - (p >> 5));
  }
  while (range_ < (1u << 24)) {
    range_ <<= 8;
    shiftLow();
  }
}

void LzmaTestEncoder::encodeDirectBits(uint32_t value, int n) {
  while (n-- > 0) {
    range_ >>= 1;
    if ((value >> n) & 1) low_ += range_;
    while (range_ < (1u << 24)) {
      range_ <<= 8;
      shiftLow();
    }
  }
}

// m holds the bits coded so far behind a leading 1 and selects the probability: symbol 5 in 3 bits
// uses entries 1, 3 and 6.
void LzmaTestEncoder::encodeTree(uint16_t* probs, int n, unsigned symbol) {
  unsigned m = 1;
  for (int i = n - 1; i >= 0; i--) {
    unsigned bit = (symbol >> i) & 1;
    encodeBit(probs[m], bit);
    m = (m << 1) | bit;
  }
}

void LzmaTestEncoder::encodeReverse(uint16_t* probs, int n, unsigned symbol) {
  unsigned m = 1;
  for (int i = 0; i < n; i++) {
    unsigned bit = symbol & 1;
    symbol >>= 1;
    encodeBit(probs[m], bit);
    m = (m << 1) | bit;
  }
}

void LzmaTestEncoder::encodeLength(uint16_t* coder, unsigned length, unsigned posState) {
  // A length below 2 would wrap here. Lengths 2 to 9 and 10 to 17 use a tree per posState; 18 to
  // 273 share one of 8 bits, as 273 - 18 = 255.
  length -= 2;
  if (length < 8) {
    encodeBit(coder[0], 0);
    encodeTree(coder + 2 + (posState << 3), 3, length);
  } else if (length < 16) {
    encodeBit(coder[0], 1);
    encodeBit(coder[1], 0);
    encodeTree(coder + 130 + (posState << 3), 3, length - 8);
  } else {
    encodeBit(coder[0], 1);
    encodeBit(coder[1], 1);
    encodeTree(coder + 258, 8, length - 16);
  }
}

void LzmaTestEncoder::encodeDistance(uint32_t distance, unsigned length) {
  unsigned lengthState = std::min(length - 2, 3u);
  unsigned slot = positionSlot(distance);
  encodeTree(probs_.data() + kPosSlot + (lengthState << 6), 6, slot);
  if (slot < 4) return;
  int directBits = static_cast<int>(slot >> 1) - 1;
  uint32_t base = (2 | (slot & 1)) << directBits;
  uint32_t reduced = distance - base;
  if (slot < 14) {
    // The - 1 makes up for m starting at 1 in encodeReverse. Slot 4 has base 4 and begins at
    // kSpecPos; slot 13 has base 96 and ends at kSpecPos + 113, just before kAlign.
    encodeReverse(probs_.data() + kSpecPos + base - slot - 1, directBits, reduced);
  } else {
    encodeDirectBits(reduced >> 4, directBits - 4);
    encodeReverse(probs_.data() + kAlign, 4, reduced & 15);
  }
}

unsigned LzmaTestEncoder::posState() const { return static_cast<unsigned>(data_.size()) & ((1u << pb_) - 1); }

void LzmaTestEncoder::append(uint8_t byte) { data_.push_back(byte); }

void LzmaTestEncoder::copyBack(uint32_t distance, unsigned length) {
  for (unsigned i = 0; i < length; i++) {
    // Too great a distance wraps to a huge index, which the check below turns into a 0 byte, so
    // such matches can be coded without reading outside data_.
    size_t from = data_.size() - distance - 1;
    append(from < data_.size() ? data_[from] : 0);
  }
}

void LzmaTestEncoder::literal(uint8_t byte) {
  encodeBit(probs_[kIsMatch + (state_ << 4) + posState()], 0);
  size_t pos = data_.size();
  unsigned previous = pos ? data_.back() : 0;
  unsigned context = ((static_cast<unsigned>(pos) & ((1u << lp_) - 1)) << lc_) + (previous >> (8 - lc_));
  uint16_t* coder = probs_.data() + kLiteral + 0x300 * context;
  if (state_ < 7) {
    encodeTree(coder, 8, byte);
  } else {
    size_t from = pos - reps_[0] - 1;
    unsigned matchByte = from < pos ? data_[from] : 0;
    unsigned symbol = 1;
    bool same = true;
    for (int i = 7; i >= 0; i--) {
      unsigned bit = (byte >> i) & 1;
      if (same) {
        unsigned matchBit = (matchByte >> i) & 1;
        // After a match, the byte at rep0 picks one of two further tables, at 0x100 and 0x200,
        // until the first bit that differs; then the plain table takes over.
        encodeBit(coder[((1 + matchBit) << 8) + symbol], bit);
        same = matchBit == bit;
      } else {
        encodeBit(coder[symbol], bit);
      }
      symbol = (symbol << 1) | bit;
    }
  }
  state_ = state_ < 4 ? 0 : state_ < 10 ? state_ - 3 : state_ - 6;
  append(byte);
}

void LzmaTestEncoder::match(uint32_t distance, unsigned length) {
  unsigned ps = posState();
  encodeBit(probs_[kIsMatch + (state_ << 4) + ps], 1);
  encodeBit(probs_[kIsRep + state_], 0);
  encodeLength(probs_.data() + kLenCoder, length, ps);
  encodeDistance(distance - 1, length);
  state_ = state_ < 7 ? 7 : 10;
  reps_[3] = reps_[2];
  reps_[2] = reps_[1];
  reps_[1] = reps_[0];
  reps_[0] = distance - 1;
  copyBack(reps_[0], length);
}

void LzmaTestEncoder::rep0(unsigned length) {
  unsigned ps = posState();
  encodeBit(probs_[kIsMatch + (state_ << 4) + ps], 1);
  encodeBit(probs_[kIsRep + state_], 1);
  encodeBit(probs_[kIsRepG0 + state_], 0);
  encodeBit(probs_[kIsRep0Long + (state_ << 4) + ps], 1);
  encodeLength(probs_.data() + kRepLenCoder, length, ps);
  state_ = state_ < 7 ? 8 : 11;
  copyBack(reps_[0], length);
}

void LzmaTestEncoder::shortRep() {
  unsigned ps = posState();
  encodeBit(probs_[kIsMatch + (state_ << 4) + ps], 1);
  encodeBit(probs_[kIsRep + state_], 1);
  encodeBit(probs_[kIsRepG0 + state_], 0);
  encodeBit(probs_[kIsRep0Long + (state_ << 4) + ps], 0);
  state_ = state_ < 7 ? 9 : 11;
  copyBack(reps_[0], 1);
}

std::vector<uint8_t> LzmaTestEncoder::finish(int64_t unpackedSize) {
  for (int i = 0; i < 5; i++) shiftLow();
  uint64_t size = unpackedSize < 0 ? data_.size() : static_cast<uint64_t>(unpackedSize);
  std::vector<uint8_t> out;
  out.push_back(static_cast<uint8_t>((pb_ * 5 + lp_) * 9 + lc_));
  for (int i = 0; i < 4; i++) out.push_back(static_cast<uint8_t>((1u << 16) >> (8 * i)));
  for (int i = 0; i < 8; i++) out.push_back(static_cast<uint8_t>(size >> (8 * i)));
  out.insert(out.end(), stream_.begin(), stream_.end());
  return out;
}

// Greedy: the rep0 match when it is about as long as the best found, a new match of 3 or more,
// a short rep when the byte at rep0 repeats, else a literal.
std::vector<uint8_t> LzmaTestEncoder::compress(const std::vector<uint8_t>& data, int lc, int lp, int pb) {
  LzmaTestEncoder encoder(lc, lp, pb);
  constexpr uint32_t kWindow = 1u << 16;
  constexpr int kChain = 16;
  std::vector<int64_t> head(1 << 16, -1);
  std::vector<int64_t> previous(data.size(), -1);
  auto hash = [&](size_t i) { return ((data[i] << 8) ^ (data[i + 1] << 4) ^ data[i + 2]) & 0xFFFF; };
  auto insert = [&](size_t i) {
    if (i + 2 >= data.size()) return;
    previous[i] = head[hash(i)];
    head[hash(i)] = static_cast<int64_t>(i);
  };
  auto lengthAt = [&](size_t pos, size_t from) {
    unsigned n = 0;
    while (pos + n < data.size() && n < kMaxLength && data[from + n] == data[pos + n]) n++;
    return n;
  };

  size_t pos = 0;
  while (pos < data.size()) {
    unsigned bestLength = 0;
    uint32_t bestDistance = 0;
    if (pos + 2 < data.size()) {
      int64_t candidate = head[hash(pos)];
      for (int i = 0; i < kChain && candidate >= 0 && pos - candidate <= kWindow; i++) {
        unsigned n = lengthAt(pos, static_cast<size_t>(candidate));
        // A tie keeps the earlier candidate, which is nearer, since the chain runs from new to
        // old.
        if (n > bestLength) {
          bestLength = n;
          bestDistance = static_cast<uint32_t>(pos - candidate);
        }
        candidate = previous[candidate];
      }
    }
    uint32_t rep = encoder.reps_[0] + 1;
    unsigned repLength = pos >= rep ? lengthAt(pos, pos - rep) : 0;

    unsigned step;
    if (repLength >= 2 && repLength + 1 >= bestLength) {
      encoder.rep0(repLength);
      step = repLength;
    } else if (bestLength >= 3) {
      encoder.match(bestDistance, bestLength);
      step = bestLength;
    } else if (repLength == 1) {
      encoder.shortRep();
      step = 1;
    } else {
      encoder.literal(data[pos]);
      step = 1;
    }
    // Done after coding, so that a position cannot find itself at distance 0. The positions inside
    // a match are offered too, not just its first.
    for (unsigned i = 0; i < step; i++) insert(pos + i);
    pos += step;
  }
  return encoder.finish();
}
