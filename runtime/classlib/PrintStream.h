#pragma once
// Text output over another stream, and the console stream beneath System.out and System.err,
// which discards everything: the device has no console.

#include "runtime/classlib/InputStream.h"

class String;

class java_io_PrintStream : public java_io_OutputStream {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("java_io_PrintStream");

  explicit java_io_PrintStream(java_io_OutputStream* out);

  // Each forwards and drops a java_io_IOException of the wrapped stream: printing never raises.
  void close() override;
  void flush() override;
  using java_io_OutputStream::write;
  void write(int32_t v) override;
  void write(ByteArray* b, int32_t off, int32_t len) override;

  // The low 8 bits of each unit.
  void print(String* text);
  void println(String* text);

  java_io_OutputStream* out;
};

class java_io_ConsoleOutputStream : public java_io_OutputStream {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("java_io_ConsoleOutputStream");

  java_io_ConsoleOutputStream() : java_io_OutputStream(kClassIndex) {}

  using java_io_OutputStream::write;
  void write(int32_t) override {}
  // Discards the bytes, after the check every block write makes.
  void write(ByteArray* b, int32_t off, int32_t len) override;
};
