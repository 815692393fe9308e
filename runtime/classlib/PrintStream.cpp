/*
 * Forwards closing, flushing and bytes to a wrapped stream, and after each call drops a pending
 * java_io_IOException. Text is turned into bytes first. The console stream stores nothing.
 */
#include "runtime/classlib/PrintStream.h"

#include "runtime/Array.h"
#include "runtime/Class.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"

namespace {
// Catches just this class, so that an exception of another kind, such as a bad array range, can
// stay pending.
void dropIOException() { catchException(ExceptionClass::kIO); }
}  // namespace

java_io_PrintStream::java_io_PrintStream(java_io_OutputStream* out) : java_io_OutputStream(kClassIndex), out(nullptr) {
  Class::registerRefFields(this, {&this->out});
  this->out = out;
}

void java_io_PrintStream::close() {
  out->close();
  dropIOException();
}

void java_io_PrintStream::flush() {
  out->flush();
  dropIOException();
}

void java_io_PrintStream::write(int32_t v) {
  out->write(v);
  dropIOException();
}

void java_io_PrintStream::write(ByteArray* b, int32_t off, int32_t len) {
  out->write(b, off, len);
  dropIOException();
}

void java_io_PrintStream::print(String* text) {
  if (ByteArray* bytes = text->getBytes()) out->write(bytes);
  dropIOException();
}

void java_io_PrintStream::println(String* text) {
  print(text);
  // An exception that print did not drop stops the newline.
  if (exceptionPending()) return;
  out->write(10);
  dropIOException();
}

void java_io_ConsoleOutputStream::write(ByteArray* b, int32_t off, int32_t len) { checkArrayRange(b, off, len); }
