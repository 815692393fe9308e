/*
 * Reads from and collects into byte arrays. The input stream works directly on the caller's array,
 * moving position towards count, which is an end index and not a length. The output stream passes
 * each write through ensureRoom, which may replace buffer by a larger array, before it stores at
 * index count.
 */
#include "runtime/classlib/ByteArrayStreams.h"

#include <algorithm>
#include <cstring>

#include "runtime/Array.h"
#include "runtime/Assert.h"
#include "runtime/Class.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"

java_io_ByteArrayInputStream::java_io_ByteArrayInputStream(ByteArray* buffer)
    : java_io_ByteArrayInputStream(buffer, 0, buffer ? buffer->length : 0) {}

java_io_ByteArrayInputStream::java_io_ByteArrayInputStream(ByteArray* buffer, int32_t offset, int32_t length)
    : java_io_InputStream(kClassIndex), buffer(nullptr), position(offset), markPosition(offset), count(0) {
  Class::registerRefFields(this, {&this->buffer});
  this->buffer = buffer;
  int32_t size = buffer ? buffer->length : 0;
  // The sum is taken in 64 bits so it cannot wrap. For a 10-byte array, offset 4 and length 3 end
  // at 7, while length 20 is cut to 10.
  count = static_cast<int32_t>(std::min<int64_t>(int64_t{offset} + length, size));
}

int32_t java_io_ByteArrayInputStream::read(ByteArray* b, int32_t off, int32_t len) {
  if (position >= count) return -1;
  int32_t n = std::min(len, count - position);
  // The end test comes first, so a zero length answers 0 only while bytes remain and -1 after
  // that.
  if (n < 1) return 0;
  KASTRELO_ASSERT(position >= 0 && off >= 0 && int64_t{off} + n <= b->length);
  std::memcpy(b->elements() + off, buffer->elements() + position, static_cast<size_t>(n));
  position += n;
  return n;
}

int32_t java_io_ByteArrayInputStream::read() {
  if (position >= count) return -1;
  // The unsigned cast keeps byte 0xFF as 255, distinct from the -1 that reports the end.
  return static_cast<uint8_t>((*buffer)[position++]);
}

int64_t java_io_ByteArrayInputStream::skip(int64_t n) {
  // A start offset beyond count makes the difference negative; the next line then answers 0 and
  // position never moves back.
  n = std::min<int64_t>(n, count - position);
  if (n < 0) return 0;
  position += static_cast<int32_t>(n);
  return n;
}

java_io_ByteArrayOutputStream::java_io_ByteArrayOutputStream()
    : java_io_OutputStream(kClassIndex), buffer(nullptr), count(0), closed(0) {
  Class::registerRefFields(this, {&buffer});
  buffer = newByteArray(kInitialSize);
}

bool java_io_ByteArrayOutputStream::ensureRoom(int32_t n) {
  if (!buffer) return false;
  if (int64_t{count} + n <= buffer->length) return true;
  // Doubles, or takes the exact need when that is larger: 30 bytes held in 32 plus 40 more gives
  // max(64, 70) = 70.
  int64_t size = std::max<int64_t>(int64_t{2} * buffer->length, int64_t{count} + n);
  if (size > INT32_MAX) return false;
  ByteArray* grown = newByteArray(static_cast<int32_t>(size));
  if (!grown) return false;
  // The old array is reached through the field only now, since the allocation may have moved its
  // bytes.
  std::memcpy(grown->elements(), buffer->elements(), static_cast<size_t>(count));
  buffer = grown;
  return true;
}

void java_io_ByteArrayOutputStream::write(int32_t v) {
  if (!ensureRoom(1)) return;
  (*buffer)[count++] = static_cast<int8_t>(v);
}

void java_io_ByteArrayOutputStream::write(ByteArray* b, int32_t off, int32_t len) {
  if (!checkArrayRange(b, off, len) || len == 0 || !ensureRoom(len)) return;
  KASTRELO_ASSERT(off >= 0 && int64_t{off} + len <= b->length && int64_t{count} + len <= buffer->length);
  std::memcpy(buffer->elements() + count, b->elements() + off, static_cast<size_t>(len));
  count += len;
}

ByteArray* java_io_ByteArrayOutputStream::toByteArray() {
  if (!buffer) return nullptr;
  // Here the caller shares the stream's own array instead of getting a copy.
  if (closed && count == buffer->length) return buffer;
  ByteArray* copy = newByteArray(count);
  if (copy && count > 0) std::memcpy(copy->elements(), buffer->elements(), static_cast<size_t>(count));
  return copy;
}

String* java_io_ByteArrayOutputStream::toString() { return buffer ? String::create(buffer, 0, count) : nullptr; }
