/*
 * Compresses one buffer in memory: a preset fills the encoder options, the caller's settings
 * override some of them, a loop drains the encoder, and the finished header is patched last.
 */
#include "tools/datatool/LzmaCompressor.h"

#include <lzma.h>

#include "framework/LzmaFormat.h"

namespace datatool {

namespace {

// All input is present from the start, so LZMA_FINISH goes with the first call and the loop runs
// until liblzma reports the end.
bool runEncoder(lzma_stream& stream, const std::vector<uint8_t>& data, std::vector<uint8_t>& out) {
  stream.next_in = data.data();
  stream.avail_in = data.size();
  uint8_t chunk[1 << 16];
  for (;;) {
    stream.next_out = chunk;
    stream.avail_out = sizeof chunk;
    lzma_ret ret = lzma_code(&stream, LZMA_FINISH);
    // avail_out is the unused tail, so a partly filled chunk is appended only as far as it was
    // written.
    out.insert(out.end(), chunk, chunk + (sizeof chunk - stream.avail_out));
    if (ret == LZMA_STREAM_END) return true;
    if (ret != LZMA_OK) return false;
  }
}

}  // namespace

std::optional<std::vector<uint8_t>> lzmaCompress(const std::vector<uint8_t>& data, const LzmaSettings& settings) {
  lzma_options_lzma options;
  if (lzma_lzma_preset(&options, settings.preset)) return std::nullopt;
  options.lc = static_cast<uint32_t>(settings.lc);
  options.lp = static_cast<uint32_t>(settings.lp);
  options.pb = static_cast<uint32_t>(settings.pb);
  options.dict_size = settings.dictionarySize;

  lzma_stream stream = LZMA_STREAM_INIT;
  if (lzma_alone_encoder(&stream, &options) != LZMA_OK) return std::nullopt;
  std::vector<uint8_t> out;
  bool done = runEncoder(stream, data, out);
  // Frees the encoder on success and failure alike, hence before the result is checked.
  lzma_end(&stream);
  if (!done || out.size() < LzmaFormat::kHeaderSize) return std::nullopt;

  uint64_t size = data.size();
  for (int i = 0; i < LzmaFormat::kUnpackedSizeBytes; i++) out[LzmaFormat::kUnpackedSizeOffset + i] = static_cast<uint8_t>(size >> (8 * i));
  return out;
}

}  // namespace datatool
