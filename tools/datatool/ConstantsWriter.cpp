/*
 * Writes a 32-bit count, then each text with its length; one text too long for utf empties the
 * whole result.
 */
#include "tools/datatool/ConstantsWriter.h"

#include "tools/datatool/ByteWriter.h"

namespace datatool {

std::vector<uint8_t> writeConstants(const std::vector<std::u16string>& texts) {
  ByteWriter out;
  out.s32(static_cast<int32_t>(texts.size()));
  for (const std::u16string& text : texts)
    if (!out.utf(text)) return {};
  return out.bytes();
}

}  // namespace datatool
