#pragma once
// The library's little-endian stream readers, the typed-array stream and the text table,
// class-wide operations of KSLib.
//
// A typed-array value is a format byte F (kind = F & 7, two-byte count = F & 8, element
// encoding = F >> 4), a count and the elements: kind 0 bytes, 1 shorts (encoding 0: one signed
// byte each, else two bytes), 2 ints (encoding 0: one signed byte, 1: two signed bytes, else four
// bytes), 3..7 an ObjectArray of nested values.

#include <cstdint>

#include "runtime/StaticClass.h"

class ByteArray;
class Object;
class ObjectArray;
class String;
class java_io_InputStream;

struct KSLibStreamStatics {
  static constexpr uint16_t kClassIndex = classIndexOf("KSLib");

  int32_t streamByteCount;  // bytes taken by readU8 and readFully since the pack reader reset it
  ObjectArray* textTable;   // of ByteArray, or null

  void roots(RootTable& table) { table.add(textTable); }
};

class KSLibStream {
 public:
  // Values nested deeper than this are refused as corrupt.
  static constexpr int kMaxNesting = 32;

  // One read(): 0..255, or -1 at the end of the stream. A pending exception is left for the
  // caller, and 0 answered.
  static int32_t readU8(java_io_InputStream* in);
  // Two or four readU8 bytes, each taken as 0..255, low byte first.
  static int32_t readU16LE(java_io_InputStream* in);
  static int32_t readU32LE(java_io_InputStream* in);
  // Block reads until `length` bytes arrived, the stream (or null `in`) ends or a
  // java_lang_Exception is raised (taken). Answers the bytes that arrived.
  static int32_t readBlocks(java_io_InputStream* in, ByteArray* buffer, int32_t offset, int32_t length);
  // readBlocks, with the byte count grown by `length` all the same.
  static int32_t readFully(java_io_InputStream* in, ByteArray* buffer, int32_t offset, int32_t length);
  // One typed-array value; null when it cannot be read. A nested value that fails leaves null in
  // its slot; when the stream ends inside a value, the enclosing arrays stop there too.
  static Object* readArray(java_io_InputStream* in);

  // Loads the text table resource `name` once; a table cut short is not kept.
  static void loadTextTable(String* name);
  // Entry id of the text table, decoded with the text-table encoding of the string pool; the
  // empty text for any other id.
  static String* getText(int32_t id);

 private:
  enum class ReadEnd { Value, Failed, Stop };
  static Object* readValue(java_io_InputStream* in, int depth, ReadEnd& end);
  static Object* readNumbers(java_io_InputStream* in, int kind, int encoding, int32_t count, ReadEnd& end);
  static Object* readNested(java_io_InputStream* in, int32_t count, int depth, ReadEnd& end);
};
