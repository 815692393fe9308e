#pragma once
// The resource archive, read by `ResourceArchive` and written by datatool's ArchiveWriter: a
// big-endian index (a 16-bit entry count, then per entry its name as modified UTF-8 with a 16-bit
// byte length, its 32-bit offset from the archive's start and its 32-bit size), then the entries'
// data in index order.

namespace ArchiveFormat {

// The archive's file in the install folder.
inline constexpr char kFileName[] = "data.bar";

// The count is read as a signed 16-bit value.
inline constexpr int kMaxEntries = 0x7FFF;
inline constexpr int kCountBytes = 2;
// Per entry: the name's length field, and the offset and size after the name.
inline constexpr int kNameLengthBytes = 2;
inline constexpr int kPlaceBytes = 8;

// Entries the program opens by a fixed name.
inline constexpr char kDescriptorEntry[] = "app.jad";

}  // namespace ArchiveFormat
