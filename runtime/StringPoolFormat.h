#pragma once
// The string pool file, read by `StringPool::read` and written by datatool's ConstantsWriter: a
// big-endian 32-bit count, then each text as modified UTF-8 after its 16-bit byte length. Text n
// is string-pool entry n.

namespace StringPoolFormat {

// The pool's entry in the resource archive (names there are looked up without the '/').
inline constexpr char kResourceName[] = "/constants.bin";
inline constexpr int kTextLengthBytes = 2;

}  // namespace StringPoolFormat
