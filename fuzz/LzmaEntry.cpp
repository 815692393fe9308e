// The LZMA decoder over arbitrary entries: header checks, then decoding into an output of the
// size the header names (kept small, so a run stays quick).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/LzmaDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr int32_t kMaxOutput = 1 << 20;
  LzmaEntryHeader header;
  if (!LzmaEntryHeader::parse(data, size, header) || header.unpackedSize > kMaxOutput) return 0;
  std::vector<uint16_t> probs(header.properties.probabilityCount());
  std::vector<uint8_t> out(static_cast<size_t>(header.unpackedSize));
  LzmaDecoder::decode(header.properties, probs.data(), data + LzmaDecoder::kHeaderSize, size - LzmaDecoder::kHeaderSize,
                      out.data(), out.size());
  return 0;
}
