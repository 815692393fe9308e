#include "framework/LzmaDecoder.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/RasterLoops.h"

namespace {

// Places of the adaptive probabilities in the one array, in the standard LZMA layout.
constexpr int kNumStates = 12;
constexpr int kPosStatesMax = 16;
constexpr int kIsMatch = 0;
constexpr int kIsRep = kIsMatch + kNumStates * kPosStatesMax;  // 192
constexpr int kIsRepG0 = kIsRep + kNumStates;                   // 204
constexpr int kIsRepG1 = kIsRepG0 + kNumStates;                 // 216
constexpr int kIsRepG2 = kIsRepG1 + kNumStates;                 // 228
constexpr int kIsRep0Long = kIsRepG2 + kNumStates;              // 240
constexpr int kPosSlot = kIsRep0Long + kNumStates * kPosStatesMax;  // 432
constexpr int kSpecPos = kPosSlot + 4 * 64;                     // 688
constexpr int kAlign = kSpecPos + 114;                          // 802
constexpr int kLenCoder = kAlign + 16;                          // 818
constexpr int kRepLenCoder = kLenCoder + 514;                   // 1332
constexpr int kLiteral = kRepLenCoder + 514;                    // 1846
constexpr int kLiteralCoderSize = 0x300;

// Inside a length coder.
constexpr int kLenChoice = 0;
constexpr int kLenChoice2 = 1;
constexpr int kLenLow = 2;
constexpr int kLenMid = 130;
constexpr int kLenHigh = 258;

constexpr int kEndPosModelIndex = 14;  // slots below it code their low bits in kSpecPos
constexpr int kAlignBits = 4;
constexpr int kMatchMinLength = 2;

constexpr uint32_t kTopValue = 1u << 24;
constexpr int kBitModelTotalBits = 11;
constexpr uint16_t kProbabilityHalf = 1 << (kBitModelTotalBits - 1);
constexpr int kMoveBits = 5;

// One operation (a literal, match or rep) reads at most one input byte per coded bit, and no
// operation codes more than 64 bits: while that many input bytes remain, reads need no check.
// The last input bytes are decoded from a copy followed by 0xFF padding, so one unchecked
// decoder serves the whole stream.
constexpr ptrdiff_t kMaxBytesPerOperation = 64;

// The range decoder. It lives in locals of `decode` so that its range, code and input pointer
// stay in registers through the loop.
struct RangeDecoder {
  uint32_t range;
  uint32_t code;
  const uint8_t* in;

  [[gnu::always_inline]] void normalize() {
    if (range < kTopValue) {
      range <<= 8;
      code = (code << 8) | *in++;
    }
  }

  // A bit that chooses what comes next (match or literal, which rep): the branch is well
  // predicted and starts the next step early.
  [[gnu::always_inline]] unsigned decodeBit(uint16_t& p) {
    uint32_t bound = (range >> kBitModelTotalBits) * p;
    unsigned bit;
    if (code < bound) {
      range = bound;
      p = static_cast<uint16_t>(p + (((1 << kBitModelTotalBits) - p) >> kMoveBits));
      bit = 0;
    } else {
      range -= bound;
      code -= bound;
      p = static_cast<uint16_t>(p - (p >> kMoveBits));
      bit = 1;
    }
    normalize();
    return bit;
  }

  // A bit inside a symbol (literal, length, slot): data, which branches predict badly, so the
  // same update is done with selects.
  [[gnu::always_inline]] unsigned decodeSymbolBit(uint16_t& p) { return decodeSymbolBit(p, p); }

  // The same, with the cell's value already loaded: a tree loads both children while the parent's
  // bit is being decoded, which takes the load off the chain from one bit to the next.
  [[gnu::always_inline]] unsigned decodeSymbolBit(uint32_t probability, uint16_t& p) {
    uint32_t bound = (range >> kBitModelTotalBits) * probability;
    unsigned bit = code >= bound;
    // Masks, not conditional expressions: the compiler turns those back into branches.
    uint32_t mask = 0u - bit;
    uint32_t up = probability + (((1u << kBitModelTotalBits) - probability) >> kMoveBits);
    uint32_t down = probability - (probability >> kMoveBits);
    range = bound + ((range - 2 * bound) & mask);
    code -= bound & mask;
    p = static_cast<uint16_t>(up + ((down - up) & mask));
    normalize();
    return bit;
  }

  [[gnu::always_inline]] uint32_t decodeDirectBits(int n) {
    uint32_t result = 0;
    while (n-- > 0) {
      range >>= 1;
      uint32_t bit = code >= range;
      code -= range & (0u - bit);
      result = (result << 1) | bit;
      normalize();
    }
    return result;
  }

  // An n-bit tree whose root is probs[1]; the symbol comes out high bit first.
  template <int n>
  [[gnu::always_inline]] unsigned decodeTree(uint16_t* probs) {
    return decodeTreeFrom(probs, 1, 1u << n) - (1u << n);
  }

  // Goes down a tree from node m, returning the first node at or past `limit` (the leaf).
  // The children's cells are read before the bit that picks one is known; the last level, whose
  // children are outside the tree, reads none.
  [[gnu::always_inline]] unsigned decodeTreeFrom(uint16_t* probs, unsigned m, unsigned limit) {
    uint32_t probability = probs[m];
    while (2 * m < limit) {
      uint32_t left = probs[2 * m];
      uint32_t right = probs[2 * m + 1];
      unsigned bit = decodeSymbolBit(probability, probs[m]);
      m = (m << 1) | bit;
      probability = left + ((right - left) & (0u - bit));
    }
    return (m << 1) | decodeSymbolBit(probability, probs[m]);
  }

  // An n-bit tree whose root is probs[1]; the symbol comes out low bit first.
  [[gnu::always_inline]] unsigned decodeReverseBits(uint16_t* probs, int n) {
    unsigned m = 1;
    unsigned symbol = 0;
    for (int i = 0; i < n; i++) {
      unsigned bit = decodeSymbolBit(probs[m]);
      m = (m << 1) | bit;
      symbol |= bit << i;
    }
    return symbol;
  }

  // Match length less 2: 0..7, 8..15 or 16..271.
  [[gnu::always_inline]] unsigned decodeLength(uint16_t* coder, unsigned posState) {
    if (decodeBit(coder[kLenChoice]) == 0) return decodeTree<3>(coder + kLenLow + (posState << 3));
    if (decodeBit(coder[kLenChoice2]) == 0) return 8 + decodeTree<3>(coder + kLenMid + (posState << 3));
    return 16 + decodeTree<8>(coder + kLenHigh);
  }

  // A literal right after a match: while its bits agree with those of the byte at rep0, they
  // are coded with probabilities of their own, chosen by the match bit; from the first difference
  // on the rest is a plain literal tree. The agreeing bits are the predictable ones: there the
  // branching decoder pays.
  [[gnu::always_inline]] unsigned decodeMatchedLiteral(uint16_t* coder, unsigned matchByte) {
    unsigned symbol = 1;
    do {
      unsigned matchBit = (matchByte >> 7) & 1;
      matchByte <<= 1;
      unsigned bit = decodeBit(coder[0x100 + (matchBit << 8) + symbol]);
      symbol = (symbol << 1) | bit;
      if (bit != matchBit) break;
    } while (symbol < 0x100);
    if (symbol < 0x100) symbol = decodeTreeFrom(coder, symbol, 0x100);
    return symbol & 0xFF;
  }

  // Distance less 1, from the position slot of the length state.
  [[gnu::always_inline]] uint32_t decodeDistance(uint16_t* probs, unsigned length) {
    unsigned lengthState = std::min(length, 3u);
    unsigned slot = decodeTree<6>(probs + kPosSlot + (lengthState << 6));
    if (slot < 4) return slot;
    int directBits = static_cast<int>(slot >> 1) - 1;
    uint32_t distance = (2 | (slot & 1)) << directBits;
    if (slot < kEndPosModelIndex) return distance + decodeReverseBits(probs + kSpecPos + distance - slot - 1, directBits);
    distance += decodeDirectBits(directBits - kAlignBits) << kAlignBits;
    return distance + decodeReverseBits(probs + kAlign, kAlignBits);
  }
};

unsigned stateAfterLiteral(unsigned state) { return state < 4 ? 0 : state < 10 ? state - 3 : state - 6; }

constexpr size_t kWord = 8;
// Above this a match that does not overlap itself goes through memcpy.
constexpr size_t kLongCopy = 64;
static_assert(std::endian::native == std::endian::little, "the repeat pattern is built little-endian");

// Copies length bytes from distance + 1 back. With room after the match for the last word's spill
// (bytes not yet decoded, written again later), the copy goes by 8-byte words: a source at least
// a word behind is read word by word; a shorter period is made into a word of whole repeats and
// stored every whole number of periods. Only the last bytes of the output go one at a time.
[[gnu::always_inline]] inline void copyMatch(uint8_t* out, size_t pos, size_t outputSize, uint32_t distance,
                                             size_t length) {
  uint8_t* dst = out + pos;
  size_t period = size_t{distance} + 1;
  const uint8_t* src = dst - period;
  if (outputSize - pos < length + kWord) {
    for (size_t i = 0; i < length; i++) dst[i] = src[i];
  } else if (period >= kWord) {
    if (length > kLongCopy && period >= length) {
      std::memcpy(dst, src, length);
      return;
    }
    for (size_t i = 0; i < length; i += kWord) std::memcpy(dst + i, src + i, kWord);
  } else {
    uint64_t pattern;
    std::memcpy(&pattern, src, kWord);
    unsigned bits = static_cast<unsigned>(period) * 8;
    pattern &= (uint64_t{1} << bits) - 1;
    for (unsigned shift = bits; shift < 64; shift *= 2) pattern |= pattern << shift;
    size_t step = kWord - kWord % period;
    for (size_t i = 0; i < length; i += step) std::memcpy(dst + i, &pattern, kWord);
  }
}

// The coder's state between operations: the state machine, the four rep distances and the
// output position.
struct LzmaState {
  uint16_t* probs;
  uint8_t* out;
  size_t outputSize;
  unsigned pbMask, lpMask;
  int lc;
  unsigned state = 0;
  uint32_t rep0 = 0, rep1 = 0, rep2 = 0, rep3 = 0;  // distances less 1
  size_t pos = 0;
  unsigned previous = 0;

  [[gnu::always_inline]] void literal(auto& rc) {
    unsigned context = ((static_cast<unsigned>(pos) & lpMask) << lc) + (previous >> (8 - lc));
    uint16_t* coder = probs + kLiteral + kLiteralCoderSize * context;
    if (state < 7) {
      previous = rc.template decodeTree<8>(coder);
    } else {
      previous = rc.decodeMatchedLiteral(coder, out[pos - rep0 - 1]);
    }
    out[pos++] = static_cast<uint8_t>(previous);
    state = stateAfterLiteral(state);
  }

  // Moves rep1, rep2 or rep3 to rep0.
  [[gnu::always_inline]] void repDistance(auto& rc) {
    uint32_t distance;
    if (rc.decodeBit(probs[kIsRepG1 + state]) == 0) {
      distance = rep1;
    } else {
      if (rc.decodeBit(probs[kIsRepG2 + state]) == 0) {
        distance = rep2;
      } else {
        distance = rep3;
        rep3 = rep2;
      }
      rep2 = rep1;
    }
    rep1 = rep0;
    rep0 = distance;
  }

  // One literal, match or rep; false when it reaches before the start of the output.
  [[gnu::always_inline]] bool step(RangeDecoder& rc) {
    unsigned posState = static_cast<unsigned>(pos) & pbMask;
    if (rc.decodeBit(probs[kIsMatch + (state << 4) + posState]) == 0) {
      literal(rc);
      return true;
    }
    unsigned length;
    if (rc.decodeBit(probs[kIsRep + state]) == 0) {
      length = rc.decodeLength(probs + kLenCoder, posState);
      state = state < 7 ? 7 : 10;
      rep3 = rep2;
      rep2 = rep1;
      rep1 = rep0;
      rep0 = rc.decodeDistance(probs, length);
    } else {
      if (pos == 0) return false;
      if (rc.decodeBit(probs[kIsRepG0 + state]) == 0) {
        if (rc.decodeBit(probs[kIsRep0Long + (state << 4) + posState]) == 0) {
          if (rep0 >= pos) return false;
          state = state < 7 ? 9 : 11;
          previous = out[pos - rep0 - 1];
          out[pos++] = static_cast<uint8_t>(previous);
          return true;
        }
      } else {
        repDistance(rc);
      }
      length = rc.decodeLength(probs + kRepLenCoder, posState);
      state = state < 7 ? 8 : 11;
    }
    if (rep0 >= pos) return false;
    size_t count = std::min<size_t>(length + kMatchMinLength, outputSize - pos);
    copyMatch(out, pos, outputSize, rep0, count);
    pos += count;
    previous = out[pos - 1];
    return true;
  }
};

}  // namespace

bool LzmaProperties::fromByte(int d, LzmaProperties& properties) {
  if (d < 0 || d >= 9 * 5 * 5) return false;
  properties.lc = d % 9;
  properties.lp = (d / 9) % 5;
  properties.pb = d / 45;
  return true;
}

size_t LzmaProperties::probabilityCount() const { return kLiteral + (static_cast<size_t>(kLiteralCoderSize) << (lc + lp)); }

bool LzmaEntryHeader::parse(const uint8_t* entry, size_t length, LzmaEntryHeader& header) {
  if (length < static_cast<size_t>(LzmaDecoder::kHeaderSize)) return false;
  if (!LzmaProperties::fromByte(entry[LzmaFormat::kPropertiesOffset], header.properties)) return false;
  const uint8_t* field = entry + LzmaFormat::kUnpackedSizeOffset;
  uint32_t size = field[0] | field[1] << 8 | field[2] << 16 | static_cast<uint32_t>(field[3]) << 24;
  header.unpackedSize = static_cast<int32_t>(size);
  return header.unpackedSize >= 0;
}

bool LzmaDecoder::decode(const LzmaProperties& properties, uint16_t* probs, const uint8_t* input, size_t inputLength,
                         uint8_t* out, size_t outputSize) {
  raster::Fill16(probs, properties.probabilityCount(), kProbabilityHalf);
  // The tail: what is left of the input when fewer than an operation's bytes remain, then padding.
  uint8_t tail[2 * kMaxBytesPerOperation];
  const uint8_t* end = input + inputLength;
  auto switchToTail = [&](const uint8_t* from) {
    size_t left = static_cast<size_t>(end - from);
    std::fill(std::copy(from, end, tail), tail + sizeof tail, uint8_t{0xFF});
    end = tail + left;
    return tail;
  };
  bool inTail = inputLength < kMaxBytesPerOperation;
  RangeDecoder rc{0xFFFFFFFFu, 0, inTail ? switchToTail(input) : input};
  for (int i = 0; i < kRangeCoderStartBytes; i++) rc.code = (rc.code << 8) | *rc.in++;

  LzmaState lzma{probs, out, outputSize, (1u << properties.pb) - 1, (1u << properties.lp) - 1, properties.lc};
  while (lzma.pos < outputSize) {
    if (end - rc.in < kMaxBytesPerOperation) {
      // Past the input's end the tail holds only padding: going back to its start reads the same.
      if (inTail) {
        rc.in = std::min(rc.in, end);
      } else {
        rc.in = switchToTail(rc.in);
        inTail = true;
      }
    }
    if (!lzma.step(rc)) return false;
  }
  return true;
}
