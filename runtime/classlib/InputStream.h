#pragma once
// The input and output streams of the class library, the two bases every stream derives from.
// Every subclass keeps the operations in this order; errors are pending exceptions, never C++
// exceptions.

#include <cstdint>

#include "runtime/Object.h"

class ByteArray;

class java_io_InputStream : public Object {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("java_io_InputStream");

  // Up to `len` bytes into b[off..]; the count read, or -1 at the end (see each subclass).
  virtual int32_t read(ByteArray* b, int32_t off, int32_t len) = 0;
  virtual int32_t read(ByteArray* b);
  // The next byte as 0..255, or -1 at the end.
  virtual int32_t read() = 0;
  virtual int64_t skip(int64_t n) = 0;
  virtual int32_t available() = 0;
  virtual void close() {}
  virtual void mark(int32_t) {}
  virtual void reset() {}
  virtual bool markSupported() { return false; }

 protected:
  explicit java_io_InputStream(uint16_t classIndex) : Object(classIndex) {}
};

class java_io_OutputStream : public Object {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("java_io_OutputStream");

  virtual void close() {}
  virtual void flush() {}
  // The low byte of `v`.
  virtual void write(int32_t v) = 0;
  virtual void write(ByteArray* b, int32_t off, int32_t len) = 0;
  virtual void write(ByteArray* b);

 protected:
  explicit java_io_OutputStream(uint16_t classIndex) : Object(classIndex) {}
};
