/*
 * Appends integers high byte first and converts text in two stages: fromUtf8 turns source bytes
 * into UTF-16 units, and encodeModifiedUtf8 turns the units into the bytes that utf writes behind
 * their length.
 */
#include "tools/datatool/ByteWriter.h"

namespace datatool {

void ByteWriter::u16(uint32_t v) {
  u8(v >> 8);
  u8(v);
}

void ByteWriter::s32(int32_t v) {
  uint32_t u = static_cast<uint32_t>(v);
  u8(u >> 24);
  u8(u >> 16);
  u8(u >> 8);
  u8(u);
}

bool ByteWriter::utf(std::u16string_view text) {
  std::vector<uint8_t> encoded = encodeModifiedUtf8(text);
  if (encoded.size() > 0xFFFF) return false;
  u16(static_cast<uint32_t>(encoded.size()));
  raw(encoded);
  return true;
}

std::vector<uint8_t> encodeModifiedUtf8(std::u16string_view text) {
  std::vector<uint8_t> out;
  for (char16_t unit : text) {
    uint32_t c = unit;
    // Zero fails this test and falls to the two-byte form, 0xC0 0x80, so encoded text holds no
    // zero byte. Surrogates are not paired up: each takes three bytes, six for a pair.
    if (c >= 0x01 && c <= 0x7F) {
      out.push_back(static_cast<uint8_t>(c));
    } else if (c <= 0x7FF) {
      out.push_back(static_cast<uint8_t>(0xC0 | (c >> 6)));
      out.push_back(static_cast<uint8_t>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<uint8_t>(0xE0 | (c >> 12)));
      out.push_back(static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<uint8_t>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

namespace {

// Length of the UTF-8 sequence starting at text[i] and its code point, or 0 when it is not one.
size_t decodeUtf8(std::string_view text, size_t i, uint32_t& code) {
  auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
  uint8_t lead = byte(i);
  size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || i + length > text.size()) return 0;
  // The mask keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for four.
  code = length == 1 ? lead : lead & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  return length;
}

}  // namespace

std::u16string fromUtf8(std::string_view text) {
  std::u16string out;
  for (size_t i = 0; i < text.size();) {
    uint32_t code = 0;
    size_t length = decodeUtf8(text, i, code);
    if (length == 0) {
      // Only one byte is used up, so decoding starts afresh at the next one; a lone 0xE9 becomes
      // U+00E9.
      out += static_cast<char16_t>(static_cast<uint8_t>(text[i++]));
      continue;
    }
    if (code > 0xFFFF) {
      // U+1F600 leaves 0xF600, which gives the pair 0xD83D, 0xDE00.
      code -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (code >> 10));
      out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    } else {
      out += static_cast<char16_t>(code);
    }
    i += length;
  }
  return out;
}

}  // namespace datatool
