#include "runtime/classlib/DataStreams.h"

#include "runtime/Array.h"
#include "runtime/Class.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"
#include "runtime/classlib/ModifiedUtf8.h"

java_io_DataInputStream::java_io_DataInputStream(java_io_InputStream* in) : java_io_InputStream(kClassIndex), in(nullptr) {
  Class::registerRefFields(this, {&this->in});
  this->in = in;
}

int32_t java_io_DataInputStream::read(ByteArray* b) { return in->read(b, 0, b->length); }

namespace {

// One byte of a typed value, 0 to 255; a stream that ends inside the value raises
// java_io_EOFException and the byte reads as 0.
int32_t readValueByte(java_io_DataInputStream* in) {
  int32_t b = in->read();
  if (exceptionPending()) return 0;
  if (b < 0) {
    throwNew(ExceptionClass::kEOF, nullptr);
    return 0;
  }
  return b;
}

}  // namespace

int32_t java_io_DataInputStream::readByte() { return static_cast<int8_t>(readValueByte(this)); }

int32_t java_io_DataInputStream::readUnsignedShort() {
  int32_t high = readValueByte(this);
  if (exceptionPending()) return 0;
  int32_t low = readValueByte(this);
  return exceptionPending() ? 0 : high << 8 | low;
}

int32_t java_io_DataInputStream::readShort() { return static_cast<int16_t>(readUnsignedShort()); }

int32_t java_io_DataInputStream::readInt() {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) {
    uint32_t b = static_cast<uint32_t>(readValueByte(this));
    if (exceptionPending()) return 0;
    value = value << 8 | b;
  }
  return static_cast<int32_t>(value);
}

void java_io_DataInputStream::readFully(ByteArray* b, int32_t off, int32_t len) {
  for (int32_t n = 0; n < len;) {
    int32_t r = read(b, off + n, len - n);
    if (exceptionPending()) return;
    // A file stream reports its end by reading nothing: without this the loop would never end.
    if (r <= 0) {
      throwNew(ExceptionClass::kEOF, nullptr);
      return;
    }
    n += r;
  }
}

String* java_io_DataInputStream::readUTF() {
  int32_t utflen = readUnsignedShort();
  if (exceptionPending()) return nullptr;
  ByteArray* bytes = newByteArray(utflen);
  if (!bytes) return nullptr;
  readFully(bytes, 0, utflen);
  if (exceptionPending()) return nullptr;
  CharArray* units = newCharArray(utflen);
  if (!units) return nullptr;
  // The allocation may have moved the bytes: read both buffers from their owners now.
  int32_t count = utflen == 0 ? 0
                              : ModifiedUtf8::decode(reinterpret_cast<const uint8_t*>(bytes->elements()), utflen,
                                                     units->elements());
  if (count < 0) {
    throwNew(ExceptionClass::kUTFDataFormat, nullptr);
    return nullptr;
  }
  // An empty array has no buffer to copy from.
  return count == 0 ? String::create("") : String::create(units, 0, count);
}

java_io_DataOutputStream::java_io_DataOutputStream(java_io_OutputStream* out) : java_io_OutputStream(kClassIndex), out(nullptr) {
  Class::registerRefFields(this, {&this->out});
  this->out = out;
}

void java_io_DataOutputStream::write(ByteArray* b) { out->write(b, 0, b ? b->length : 0); }

void java_io_DataOutputStream::writeInt(int32_t v) {
  uint32_t u = static_cast<uint32_t>(v);
  for (int shift = 24; shift >= 0; shift -= 8) {
    write(static_cast<int32_t>((u >> shift) & 0xFF));
    if (exceptionPending()) return;
  }
}
