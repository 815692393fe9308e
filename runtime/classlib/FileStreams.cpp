/*
 * Wraps C file handles as byte streams that own their handle; a null handle marks a closed stream.
 * Once closed, the input side answers reads with 0 or -1, while writes on the output side raise an
 * I/O exception.
 */
#include "runtime/classlib/FileStreams.h"

#include "runtime/Array.h"
#include "runtime/Exceptions.h"

FileInputStream::FileInputStream(std::FILE* file)
    : java_io_InputStream(kClassIndex), file(file), markPosition(0), size(0) {
  // The size is measured once here, so available does not notice later growth.
  std::fseek(file, 0, SEEK_END);
  size = static_cast<int32_t>(std::ftell(file));
  std::fseek(file, 0, SEEK_SET);
}

FileInputStream::~FileInputStream() { close(); }

int32_t FileInputStream::read(ByteArray* b, int32_t off, int32_t len) {
  if (len < 1 || !file) return 0;
  // The end shows up as 0 and not -1, which callers looping over reads must handle.
  return static_cast<int32_t>(std::fread(b->elements() + off, 1, static_cast<size_t>(len), file));
}

int32_t FileInputStream::read() {
  if (!file) return -1;
  int c = std::fgetc(file);
  return c == EOF ? -1 : c;
}

int64_t FileInputStream::skip(int64_t n) {
  if (n > 0 && file) std::fseek(file, static_cast<long>(n), SEEK_CUR);
  return n;
}

int32_t FileInputStream::available() { return file ? size - static_cast<int32_t>(std::ftell(file)) : 0; }

void FileInputStream::close() {
  if (!file) return;
  std::fclose(file);
  file = nullptr;
}

void FileInputStream::mark(int32_t) {
  if (file) markPosition = static_cast<int32_t>(std::ftell(file));
}

void FileInputStream::reset() {
  // Without an earlier mark this returns to the start, as markPosition begins at 0.
  if (file) std::fseek(file, markPosition, SEEK_SET);
}

FileOutputStream::FileOutputStream(std::FILE* file) : java_io_OutputStream(kClassIndex), file(file) {}

FileOutputStream::~FileOutputStream() {
  if (file) std::fclose(file);
}

void FileOutputStream::close() {
  if (!file) return;
  bool written = std::fflush(file) == 0 && !std::ferror(file);
  // fclose stands first in the condition so the handle is released even when the flush failed.
  written = std::fclose(file) == 0 && written;
  // Cleared before raising, so neither a second close nor the destructor closes it again.
  file = nullptr;
  if (!written) throwNew(ExceptionClass::kIO, nullptr);
}

void FileOutputStream::write(int32_t v) {
  if (!file || std::fputc(v & 0xFF, file) == EOF) throwNew(ExceptionClass::kIO, nullptr);
}

void FileOutputStream::write(ByteArray* b, int32_t off, int32_t len) {
  if (!checkArrayRange(b, off, len) || len == 0) return;
  if (!file || std::fwrite(b->elements() + off, 1, static_cast<size_t>(len), file) != static_cast<size_t>(len))
    throwNew(ExceptionClass::kIO, nullptr);
}
