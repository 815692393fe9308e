#pragma once
// Streams over byte arrays: reading a range of an array, and collecting bytes in a growing one.

#include "runtime/classlib/InputStream.h"

class String;

class java_io_ByteArrayInputStream : public java_io_InputStream {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("java_io_ByteArrayInputStream");

  // The whole array.
  explicit java_io_ByteArrayInputStream(ByteArray* buffer);
  // `length` bytes from `offset`, cut at the array's end.
  java_io_ByteArrayInputStream(ByteArray* buffer, int32_t offset, int32_t length);

  using java_io_InputStream::read;
  int32_t read(ByteArray* b, int32_t off, int32_t len) override;
  int32_t read() override;
  int64_t skip(int64_t n) override;
  int32_t available() override { return count - position; }
  void mark(int32_t) override { markPosition = position; }
  void reset() override { position = markPosition; }
  bool markSupported() override { return true; }

  ByteArray* buffer;
  int32_t position;
  int32_t markPosition;
  int32_t count;  // end of the readable range
};

class java_io_ByteArrayOutputStream : public java_io_OutputStream {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("java_io_ByteArrayOutputStream");
  static constexpr int32_t kInitialSize = 32;

  // An empty stream over a new array of 32 bytes.
  java_io_ByteArrayOutputStream();

  void close() override { closed = 1; }
  using java_io_OutputStream::write;
  void write(int32_t v) override;
  void write(ByteArray* b, int32_t off, int32_t len) override;
  void reset() { count = 0; }
  int32_t size() const { return count; }

  // The buffer itself when closed and exactly full, else a copy of the count bytes.
  ByteArray* toByteArray();
  // The count bytes as ISO-8859-1 text.
  String* toString() override;

  ByteArray* buffer;
  int32_t count;
  uint8_t closed;

 private:
  // Room for `n` more bytes; false (nothing changed) when the heap is exhausted.
  bool ensureRoom(int32_t n);
};
