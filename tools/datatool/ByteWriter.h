#pragma once
// Big-endian bytes as the runtime's data streams read them: signed and unsigned integers and
// modified UTF-8 text with a 16-bit length.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace datatool {

class ByteWriter {
 public:
  void u8(uint32_t v) { bytes_.push_back(static_cast<uint8_t>(v)); }
  void u16(uint32_t v);
  void s32(int32_t v);
  void raw(const std::vector<uint8_t>& data) { bytes_.insert(bytes_.end(), data.begin(), data.end()); }
  // Unsigned 16-bit byte length, then the text's modified UTF-8; false (nothing written) when
  // the encoding is longer than 65535 bytes.
  bool utf(std::u16string_view text);

  const std::vector<uint8_t>& bytes() const { return bytes_; }
  size_t size() const { return bytes_.size(); }

 private:
  std::vector<uint8_t> bytes_;
};

// Modified UTF-8: U+0000 as two bytes, everything else as in UTF-8 up to U+FFFF, one unit at a time.
std::vector<uint8_t> encodeModifiedUtf8(std::u16string_view text);
// UTF-8 source text (the tables and content files) to UTF-16 units; bytes that are not valid
// UTF-8 are taken as ISO-8859-1.
std::u16string fromUtf8(std::string_view text);

}  // namespace datatool
