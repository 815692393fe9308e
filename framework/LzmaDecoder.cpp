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

  // A bit inside a symbol (literal, length, slot): data, which branches predict badly, so it is
  // decoded with selects. Returns the bit.
  [[gnu::always_inline]] unsigned decodeSymbolBit(uint16_t& p) {
    uint32_t unused = 0;
    return decodeSymbolBit(p, p, unused, 0) + 1;
  }

  // The same, with the cell's value already loaded; `pick` becomes `pickIfOne` for a 1 in the
  // same selects. A tree loads both children's cells while the parent's bit is decoded and picks
  // one so, which takes the load off the chain from one bit to the next. Returns the bit less 1:
  // all ones for a 0, a mask for the callers' arithmetic.
  [[gnu::always_inline]] uint32_t decodeSymbolBit(uint32_t probability, uint16_t& p, uint32_t& pick,
                                                  uint32_t pickIfOne) {
    uint32_t bound = (range >> kBitModelTotalBits) * probability;
    uint32_t zeroMask = selectOnBit(bound, pick, pickIfOne);
    p = adapted(probability, zeroMask);
    normalize();
    return zeroMask;
  }

  // The bit is 1 when code reaches bound: then range and code lose bound and pick becomes
  // pickIfOne; for a 0 range becomes bound. Returns the bit less 1.
  [[gnu::always_inline]] uint32_t selectOnBit(uint32_t bound, uint32_t& pick, uint32_t pickIfOne) {
#if defined(__x86_64__)
    // Conditional moves, one step each on the chain from bit to bit, where masks take three;
    // compilers turn conditional expressions here back into branches.
    uint32_t rangeIfOne = range - bound;
    uint32_t codeIfOne = code - bound;
    uint32_t zeroMask;
    range = bound;
    asm("cmpl %[bound], %[code]\n\t"
        "cmovael %[rangeIfOne], %[range]\n\t"
        "cmovael %[codeIfOne], %[code]\n\t"
        "cmovael %[pickIfOne], %[pick]\n\t"
        "sbbl %[zeroMask], %[zeroMask]"
        : [range] "+r"(range), [code] "+r"(code), [pick] "+r"(pick), [zeroMask] "=r"(zeroMask)
        : [bound] "r"(bound), [rangeIfOne] "r"(rangeIfOne), [codeIfOne] "r"(codeIfOne), [pickIfOne] "r"(pickIfOne)
        : "cc");
    return zeroMask;
#else
    uint32_t zeroMask = 0u - static_cast<uint32_t>(code < bound);
    range = bound + ((range - 2 * bound) & ~zeroMask);
    code -= bound & ~zeroMask;
    pick = pickIfOne + ((pick - pickIfOne) & zeroMask);
    return zeroMask;
#endif
  }

  // A cell after its bit: towards 0 by p >> 5 after a 1, towards 2048 by (2048 - p) >> 5 after a
  // 0. Both are one arithmetic shift of the distance to a target: 0, or 2048 - 31, from where
  // rounding down gives the same step as rounding the distance to 2048 up.
  [[gnu::always_inline]] static uint16_t adapted(uint32_t probability, uint32_t zeroMask) {
    constexpr uint32_t kZeroTarget = (1u << kBitModelTotalBits) - ((1u << kMoveBits) - 1);
    int32_t distance = static_cast<int32_t>(probability - (kZeroTarget & zeroMask));
    return static_cast<uint16_t>(probability - static_cast<uint32_t>(distance >> kMoveBits));
  }

  // Equiprobable bits, high bit first: range halves and code loses it when it reaches it.
  [[gnu::always_inline]] uint32_t decodeDirectBits(int n) {
    uint32_t result = 0;
    while (n-- > 0) {
      range >>= 1;
      result = 2 * result + 1 + halfOnBit();
      normalize();
    }
    return result;
  }

  // Takes the halved range off code when code reaches it; returns the bit less 1.
  [[gnu::always_inline]] uint32_t halfOnBit() {
#if defined(__x86_64__)
    uint32_t codeIfOne = code - range;
    uint32_t zeroMask;
    asm("cmpl %[range], %[code]\n\t"
        "cmovael %[codeIfOne], %[code]\n\t"
        "sbbl %[zeroMask], %[zeroMask]"
        : [code] "+r"(code), [zeroMask] "=r"(zeroMask)
        : [range] "r"(range), [codeIfOne] "r"(codeIfOne)
        : "cc");
    return zeroMask;
#else
    uint32_t zeroMask = 0u - static_cast<uint32_t>(code < range);
    code -= range & ~zeroMask;
    return zeroMask;
#endif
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
      uint32_t next = probs[2 * m];
      m = 2 * m + 1 + decodeSymbolBit(probability, probs[m], next, probs[2 * m + 1]);
      probability = next;
    }
    uint32_t unused = 0;
    return 2 * m + 1 + decodeSymbolBit(probability, probs[m], unused, 0);
  }

  // An n-bit tree whose root is probs[1]; the symbol comes out low bit first.
  [[gnu::always_inline]] unsigned decodeReverseBits(uint16_t* probs, int n) {
    unsigned m = 1;
    unsigned symbol = 0;
    for (int i = 0; i < n; i++) {
      unsigned bit = decodeSymbolBit(probs[m]);
      m = 2 * m + bit;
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
  // on the cells are those of a plain literal. `agree` is 0x100 while the bits agree and 0 after,
  // so the cell's index is arithmetic and, as in a plain tree, both cells a bit can lead to are
  // loaded while it is decoded: no branch on where the first difference falls.
  [[gnu::always_inline]] unsigned decodeMatchedLiteral(uint16_t* coder, unsigned matchByte) {
    unsigned symbol = 1;
    unsigned agree = 0x100;
    matchByte <<= 1;  // the bit to match at 0x100
    unsigned index = agree + (matchByte & agree) + symbol;
    uint32_t probability = coder[index];
    // The children of the last bit are outside the coder: it loads none.
    for (int bit = 0; bit < 7; bit++) {
      unsigned matchBit = matchByte & agree;
      matchByte <<= 1;
      unsigned agreeIfZero = agree & (matchBit ^ 0x100);
      unsigned agreeIfOne = matchBit;
      unsigned indexIfZero = agreeIfZero + (matchByte & agreeIfZero) + 2 * symbol;
      unsigned indexIfOne = agreeIfOne + (matchByte & agreeIfOne) + 2 * symbol + 1;
      uint32_t next = coder[indexIfZero];
      uint32_t zeroMask = decodeSymbolBit(probability, coder[index], next, coder[indexIfOne]);
      probability = next;
      symbol = 2 * symbol + 1 + zeroMask;
      agree = agreeIfOne ^ ((agreeIfOne ^ agreeIfZero) & zeroMask);
      index = indexIfOne ^ ((indexIfOne ^ indexIfZero) & zeroMask);
    }
    uint32_t unused = 0;
    return (2 * symbol + 1 + decodeSymbolBit(probability, coder[index], unused, 0)) & 0xFF;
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
constexpr size_t kChunk = 2 * kWord;
// Above this a match that does not overlap itself goes through memcpy.
constexpr size_t kLongCopy = 64;
static_assert(std::endian::native == std::endian::little, "the repeat pattern is built little-endian");

// Copies length bytes from distance + 1 back. With room after the match for the last chunk's
// spill (bytes not yet decoded, written again later), the copy goes by 16-byte chunks from a
// source at least a chunk behind (most matches are one chunk), by 8-byte words from one at least
// a word behind; a shorter period is made into a word of whole repeats and stored every whole
// number of periods. Only the last bytes of the output go one at a time.
[[gnu::always_inline]] inline void copyMatch(uint8_t* out, size_t pos, size_t outputSize, uint32_t distance,
                                             size_t length) {
  uint8_t* dst = out + pos;
  size_t period = size_t{distance} + 1;
  const uint8_t* src = dst - period;
  if (outputSize - pos < length + kChunk) {
    for (size_t i = 0; i < length; i++) dst[i] = src[i];
  } else if (period >= kChunk) {
    if (length > kLongCopy && period >= length) {
      std::memcpy(dst, src, length);
      return;
    }
    size_t i = 0;
    do {
      std::memcpy(dst + i, src + i, kChunk);
      i += kChunk;
    } while (i < length);
  } else if (period >= kWord) {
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
