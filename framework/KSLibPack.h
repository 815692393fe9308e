#pragma once
// The resource-pack reader, class-wide operations of KSLib: one current pack and one current
// file stream at a time.
//
// A pack's main file starts with the entry count E, the sub-pack count S and the first entry of
// each sub-pack (16-bit, little-endian); each file then holds its sub-pack's offset table (one
// 32-bit position per entry, plus one) and the entries. Sub-pack file k is the pack name, the
// string-pool separator and k. An entry is a type byte (type + 127 when LZMA-compressed) and its
// data; an entry of length 0 has no type byte.
//
// Streams are read forward only: a backward seek reopens the file and skips from its start.
// A bad header, offset table or entry number, or a short read answers null.

#include <cstdint>

#include "runtime/StaticClass.h"

class ByteArray;
class IntArray;
class Object;
class ShortArray;
class String;
class java_io_InputStream;

struct KSLibPackStatics {
  static constexpr uint16_t kClassIndex = classIndexOf("KSLib");
  static constexpr int32_t kSkipBufferSize = 256;

  String* packName;  // stays set after packClose
  java_io_InputStream* packStream;
  int32_t packPosition;  // bytes taken from the current file since it was opened
  int16_t packEntryCount;
  IntArray* packOffsets;  // of the current sub-pack; null when its table is bad
  int16_t packSubCount;
  ShortArray* packSubFirst;  // null when the header is bad
  int32_t packSub;
  int32_t packEntryType;  // of the last entry positioned, less 127 when compressed
  bool packCompressed;
  ByteArray* packSkipBuffer;

  // The LZMA decoder's arrays, held only during one unpack; the output until the caller takes it.
  ByteArray* lzmaInput;
  ByteArray* lzmaOutput;
  ShortArray* lzmaProbs;

  void roots(RootTable& table) {
    table.add(packName, packStream, packOffsets, packSubFirst, packSkipBuffer, lzmaInput, lzmaOutput, lzmaProbs);
  }
};

class KSLibPack {
 public:
  static java_io_InputStream* getResourceAsStream(String* name);
  // Makes `name` the current pack; nothing when it already is, even when it was closed.
  static void packOpen(String* name);
  static void packClose();
  // Positions the stream at the entry's data; its size (the stored size when compressed), or -1
  // when the pack, its table or the entry number is bad, or the type byte is missing.
  static int32_t packPositionAt(int32_t entry);
  // The entry's data, unpacked when compressed.
  static ByteArray* packReadData(int32_t entry);
  // The one typed-array value the entry holds.
  static Object* packReadArray(int32_t entry);
  // Reads the entry of `size` bytes (header included) from the stream and leaves the unpacked
  // bytes in lzmaOutput, or null there when the entry is short or corrupt.
  static void lzmaUnpack(java_io_InputStream* stream, int32_t size);

  // The stream primitives. packSeek and packSkip answer false when the stream ended first.
  static bool packSeek(int32_t position);
  static bool packSkip(int32_t n);
  // 0..255, or -1 at the end of the stream (or without a stream); 0 when read() raised a
  // java_lang_Exception (taken).
  static int32_t packReadByte();
  // Block reads until `length` bytes arrived or the stream ends; the position grows by `length`
  // all the same. Answers the bytes that arrived.
  static int32_t packRead(ByteArray* buffer, int32_t offset, int32_t length);
  static void packReadOffsets();

 private:
  static bool readHeader();
  // The data of the entry packPositionAt just positioned, `size` as it answered.
  static ByteArray* readPositionedData(int32_t entry, int32_t size);
  static void reopenCurrentFile();
  static String* subPackName(int32_t k);
  static int32_t subPackEntryCount(int32_t k);
  static bool readLittleEndian(int bytes, uint32_t& value);
};
