#pragma once
// Big-endian typed values over another stream: the readers of every binary file the class
// library reads, and the writer of record-store indexes.
//
// A reader that raises (java_io_EOFException, java_io_UTFDataFormatException) answers 0 or null.

#include "runtime/classlib/InputStream.h"

class String;

class java_io_DataInputStream : public java_io_InputStream {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("java_io_DataInputStream");

  explicit java_io_DataInputStream(java_io_InputStream* in);

  int32_t read(ByteArray* b, int32_t off, int32_t len) override { return in->read(b, off, len); }
  int32_t read(ByteArray* b) override;
  int32_t read() override { return in->read(); }
  int64_t skip(int64_t n) override { return in->skip(n); }
  int32_t available() override { return in->available(); }
  void close() override { in->close(); }
  void mark(int32_t limit) override { in->mark(limit); }
  void reset() override { in->reset(); }
  bool markSupported() override { return in->markSupported(); }

  int32_t readByte();
  int32_t readUnsignedShort();
  int32_t readShort();
  int32_t readInt();
  // Exactly `len` bytes, or java_io_EOFException when the stream ends first, also when it
  // reports the end by reading nothing.
  void readFully(ByteArray* b, int32_t off, int32_t len);
  // A 16-bit byte length, then that many bytes of modified UTF-8.
  String* readUTF();

  java_io_InputStream* in;
};

class java_io_DataOutputStream : public java_io_OutputStream {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("java_io_DataOutputStream");

  explicit java_io_DataOutputStream(java_io_OutputStream* out);

  void close() override { out->close(); }
  void flush() override { out->flush(); }
  void write(int32_t v) override { out->write(v); }
  void write(ByteArray* b, int32_t off, int32_t len) override { out->write(b, off, len); }
  void write(ByteArray* b) override;

  // Four bytes, most significant first; stops at the first pending exception.
  void writeInt(int32_t v);

  java_io_OutputStream* out;
};
