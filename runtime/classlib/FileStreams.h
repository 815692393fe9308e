#pragma once
// The streams over files of the device, opened by javax_microedition_io_File.

#include <cstdio>

#include "runtime/classlib/InputStream.h"

class FileInputStream : public java_io_InputStream {
 public:
  // Takes over the open file; its size is measured now.
  explicit FileInputStream(std::FILE* file);
  ~FileInputStream() override;

  using java_io_InputStream::read;
  // The count read: 0 at the end of the file, never -1; len < 1 reads nothing.
  int32_t read(ByteArray* b, int32_t off, int32_t len) override;
  int32_t read() override;
  // Seeks forward for n > 0; answers n whatever it was.
  int64_t skip(int64_t n) override;
  int32_t available() override;
  void close() override;
  void mark(int32_t) override;
  void reset() override;
  bool markSupported() override { return true; }

  std::FILE* file;
  int32_t markPosition;
  int32_t size;
};

// A write that fails raises java_io_IOException, so that a full or failing device is noticed.
class FileOutputStream : public java_io_OutputStream {
 public:
  explicit FileOutputStream(std::FILE* file);
  ~FileOutputStream() override;

  // Closing writes out what is buffered; a failure raises java_io_IOException.
  void close() override;
  using java_io_OutputStream::write;
  void write(int32_t v) override;
  void write(ByteArray* b, int32_t off, int32_t len) override;

  std::FILE* file;
};
