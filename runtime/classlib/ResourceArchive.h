#pragma once
// The resource archive "data.bar" (runtime/classlib/ArchiveFormat.h): its index of named entries
// (name, offset, size), read once into class-wide fields, and streams limited to one entry.

#include "runtime/StaticClass.h"
#include "runtime/classlib/InputStream.h"

class IntArray;
class ObjectArray;
class javax_microedition_io_File;

struct ResourceArchiveStatics {
  static constexpr uint16_t kClassIndex = classIndexOf("Class");  // class-wide fields of Class
  javax_microedition_io_File* archive;        // null until the index is loaded
  ObjectArray* names;
  IntArray* offsets;
  IntArray* sizes;
  int32_t count;  // entries actually read: an index cut short keeps only those

  void roots(RootTable& table) { table.add(archive, names, offsets, sizes); }
};

namespace ResourceArchive {
// Reads an index from `in` into the class-wide fields (replacing what they held). Stops at the
// first error, keeping the whole entries read before it; the error is left pending.
void readIndex(java_io_InputStream* in);
}  // namespace ResourceArchive

class javax_microedition_io_ResourceInputStream : public java_io_InputStream {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("javax_microedition_io_ResourceInputStream");

  // `file` is positioned at the entry's first byte.
  javax_microedition_io_ResourceInputStream(java_io_InputStream* file, int32_t size);

  // At the entry's end, or when the archive ends before it, java_io_EOFException (answer 0).
  using java_io_InputStream::read;
  int32_t read(ByteArray* b, int32_t off, int32_t len) override;
  int32_t read() override;
  int64_t skip(int64_t n) override;
  int32_t available() override { return size - readCount; }
  void close() override { file->close(); }
  void mark(int32_t limit) override { file->mark(limit); }
  void reset() override { file->reset(); }
  bool markSupported() override { return file->markSupported(); }

  java_io_InputStream* file;
  int32_t size;
  int32_t readCount;
};

// The whole rest of a stream while it reports bytes available; null for a null stream. The
// stream stays open.
ByteArray* readStreamFully(java_io_InputStream* stream);
