/*
 * Reads little-endian numbers and self-describing typed arrays from a stream, and loads the text
 * table that getText decodes from. Typed arrays are read recursively: readValue takes the format
 * and count, then hands over to readNumbers or readNested, which calls readValue for each child. A
 * ReadEnd passed along tells a value that merely failed from a stream that can't be read further.
 * Texts stay raw bytes until they are asked for.
 */
#include "framework/KSLibStream.h"

#include "framework/KSLibPack.h"
#include "framework/TypedArrayFormat.h"
#include "runtime/Array.h"
#include "runtime/Class.h"
#include "runtime/Exceptions.h"
#include "runtime/Log.h"
#include "runtime/String.h"
#include "runtime/StringPool.h"
#include "runtime/StringPoolIndex.h"
#include "runtime/classlib/InputStream.h"

namespace {

using namespace TypedArrayFormat;

template <class ArrayType>
ArrayType* newNumbers(int32_t count);
template <>
ByteArray* newNumbers(int32_t count) { return newByteArray(count); }
template <>
ShortArray* newNumbers(int32_t count) { return newShortArray(count); }
template <>
IntArray* newNumbers(int32_t count) { return newIntArray(count); }

}  // namespace

int32_t KSLibStream::readU8(java_io_InputStream* in) {
  if (!in) return -1;
  int32_t v = in->read();
  // The exception stays pending and 0 is also a real byte, so a caller that cares must test for
  // the exception before using the value.
  if (exceptionPending()) return 0;
  if (v >= 0) statics<KSLibStreamStatics>().streamByteCount++;
  return v;
}

int32_t KSLibStream::readU16LE(java_io_InputStream* in) {
  // The mask turns the -1 of an ended stream into 255, so a read past the end gives 65535. The low
  // byte has its own statement because the operands of | have no fixed order of evaluation.
  int32_t low = readU8(in) & 0xFF;
  return low | (readU8(in) & 0xFF) << 8;
}

int32_t KSLibStream::readU32LE(java_io_InputStream* in) {
  uint32_t low = static_cast<uint32_t>(readU16LE(in));
  return static_cast<int32_t>(low | static_cast<uint32_t>(readU16LE(in)) << 16);
}

int32_t KSLibStream::readBlocks(java_io_InputStream* in, ByteArray* buffer, int32_t offset, int32_t length) {
  int32_t arrived = 0;
  while (in && arrived < length) {
    int32_t n = in->read(buffer, offset + arrived, length - arrived);
    if (exceptionPending()) {
      catchException(ExceptionClass::kException);
      break;
    }
    // A read of 0 bytes ends the loop as well as -1 does; otherwise a stream that keeps answering
    // 0 would hold it here forever.
    if (n <= 0) break;
    arrived += n;
  }
  return arrived;
}

int32_t KSLibStream::readFully(java_io_InputStream* in, ByteArray* buffer, int32_t offset, int32_t length) {
  int32_t arrived = readBlocks(in, buffer, offset, length);
  statics<KSLibStreamStatics>().streamByteCount += length;
  return arrived;
}

namespace {

// One byte of a value. False at the end of the stream (Stop), or when a read raised a
// java_lang_Exception (taken: Failed); anything else stays pending and stops all reading.
template <class ReadEnd>
bool nextByte(java_io_InputStream* in, int32_t& value, ReadEnd& end) {
  value = KSLibStream::readU8(in);
  if (exceptionPending()) {
    // After Failed the enclosing array goes on with its next child; after Stop it ends there.
    end = catchException(ExceptionClass::kException) ? ReadEnd::Failed : ReadEnd::Stop;
    return false;
  }
  if (value < 0) {
    end = ReadEnd::Stop;
    return false;
  }
  return true;
}

// A little-endian element of `width` bytes, sign-extended from 8 or 16 bits.
template <class ReadEnd>
bool nextElement(java_io_InputStream* in, int width, int32_t& element, ReadEnd& end) {
  // Collected unsigned, then narrowed for the sign: the two bytes FE FF make 0xFFFE, which becomes
  // -2.
  uint32_t bits = 0;
  for (int i = 0; i < width; i++) {
    int32_t byte;
    if (!nextByte(in, byte, end)) return false;
    bits |= static_cast<uint32_t>(byte) << (8 * i);
  }
  if (width == 1) element = static_cast<int8_t>(bits);
  else if (width == 2) element = static_cast<int16_t>(bits);
  else element = static_cast<int32_t>(bits);
  return true;
}

template <class ArrayType, class ReadEnd>
Object* readElements(java_io_InputStream* in, int width, int32_t count, ReadEnd& end) {
  ArrayType* array = newNumbers<ArrayType>(count);
  if (!array) {
    // The elements are still unread, so whatever followed would be read out of step.
    end = ReadEnd::Stop;
    return nullptr;
  }
  for (int32_t i = 0; i < count; i++) {
    int32_t element;
    // A number array is all or nothing: the elements already read are dropped.
    if (!nextElement(in, width, element, end)) return nullptr;
    (*array)[i] = static_cast<typename ArrayType::Element>(element);
  }
  return array;
}

}  // namespace

Object* KSLibStream::readNumbers(java_io_InputStream* in, int kind, int encoding, int32_t count, ReadEnd& end) {
  int width = elementWidth(kind, encoding);
  if (kind == kBytes) return readElements<ByteArray>(in, width, count, end);
  if (kind == kShorts) return readElements<ShortArray>(in, width, count, end);
  return readElements<IntArray>(in, width, count, end);
}

Object* KSLibStream::readNested(java_io_InputStream* in, int32_t count, int depth, ReadEnd& end) {
  ObjectArray* array = newObjectArray(0, count);
  if (!array) {
    end = ReadEnd::Stop;
    return nullptr;
  }
  for (int32_t i = 0; i < count; i++) {
    // Fresh for each child, so a Failed one costs only its own slot and doesn't mark this array as
    // failed.
    ReadEnd childEnd = ReadEnd::Value;
    Object* child = readValue(in, depth + 1, childEnd);
    (*array)[i] = child;
    // Tested after the child is stored, so a nested array cut short keeps the part it has, as this
    // one does.
    if (childEnd == ReadEnd::Stop) {
      end = ReadEnd::Stop;
      break;
    }
  }
  return array;
}

Object* KSLibStream::readValue(java_io_InputStream* in, int depth, ReadEnd& end) {
  if (depth > kMaxNesting) {
    end = ReadEnd::Stop;
    return nullptr;
  }
  int32_t format, count, high;
  if (!nextByte(in, format, end) || !nextByte(in, count, end)) return nullptr;
  // Format 0x1A is kind 2 with a two-byte count and encoding 1: count bytes 2C 01 give 300 ints,
  // stored as two signed bytes each.
  if (format & kWideCount) {
    if (!nextByte(in, high, end)) return nullptr;
    count |= high << 8;
  }
  int kind = format & kKindMask;
  if (kind >= kFirstNested) return readNested(in, count, depth, end);
  return readNumbers(in, kind, format >> kEncodingShift, count, end);
}

Object* KSLibStream::readArray(java_io_InputStream* in) {
  ReadEnd end = ReadEnd::Value;
  // Depth starts at 1, so 32 levels are read and a 33rd is refused. The end state is dropped: a
  // caller can't tell a nested array cut short from a whole one.
  return readValue(in, 1, end);
}

void KSLibStream::loadTextTable(String* name) {
  KSLibStreamStatics& fields = statics<KSLibStreamStatics>();
  if (fields.textTable) return;
  java_io_InputStream* in = Class::getResourceAsStream(name);
  if (!in) return;

  // The pack reader's byte and block reads, pointed at this stream for the load.
  KSLibPackStatics& pack = statics<KSLibPackStatics>();
  // Saved so that an open pack goes on from the same place afterwards. From here to the restore
  // there must be no early return, and the pack reader serves this load only.
  java_io_InputStream* packStream = pack.packStream;
  int32_t packPosition = pack.packPosition;
  pack.packStream = in;
  pack.packPosition = 0;

  ObjectArray* table = nullptr;
  // One count byte, then a length byte and the bytes of each text: 2, 3, a, b, c, 0 gives "abc" as
  // id 0 and an empty text as id 1.
  int32_t count = KSLibPack::packReadByte();
  if (count >= 0) table = newObjectArray(0, count);
  for (int32_t i = 0; table && i < count; i++) {
    int32_t length = KSLibPack::packReadByte();
    ByteArray* text = length >= 0 ? newByteArray(length) : nullptr;
    // Clearing table also ends the loop, so one short text gives up the whole load.
    if (!text || KSLibPack::packRead(text, 0, length) < length) table = nullptr;
    else (*table)[i] = text;
  }

  in->close();
  if (exceptionPending()) catchException(ExceptionClass::kException);
  pack.packStream = packStream;
  pack.packPosition = packPosition;
  if (!table) {
    logLine("text table cut short");
    return;
  }
  // Stored only when complete; after a failed load the field is still null and a later call tries
  // again.
  fields.textTable = table;
}

String* KSLibStream::getText(int32_t id) {
  ObjectArray* table = statics<KSLibStreamStatics>().textTable;
  if (table && id >= 0 && id < table->length) {
    auto* bytes = static_cast<ByteArray*>((*table)[id]);
    if (bytes) return String::create(bytes, 0, bytes->length, StringPool::get(StringPoolIndex::kStrTextEncoding));
  }
  return StringPool::get(StringPoolIndex::kStrEmpty);
}
