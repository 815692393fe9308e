/*
 * Finds named entries in the archive and serves each as a stream that ends at the entry's size.
 * The first lookup loads the index into class-wide fields; later ones scan its parallel arrays,
 * open the archive afresh, move to the entry's offset and wrap the file in a bounded stream. Only
 * the first `count` slots of those arrays are valid. Errors travel as pending exceptions, which is
 * why many calls are followed by a check.
 */
#include "runtime/classlib/ResourceArchive.h"

#include <algorithm>

#include "runtime/Array.h"
#include "runtime/Class.h"
#include "runtime/Exceptions.h"
#include "runtime/Log.h"
#include "runtime/String.h"
#include "runtime/classlib/ByteArrayStreams.h"
#include "runtime/classlib/DataStreams.h"
#include "runtime/classlib/DevicePaths.h"
#include "runtime/classlib/File.h"
#include "runtime/classlib/FileStreams.h"

namespace {

// The entry name against the requested name from `skip` on: equal lengths, ASCII case ignored.
bool sameName(String* entry, String* name, int32_t skip) {
  // With skip 1, the request "/a.png" has 6 - 1 = 5 characters left to match the entry "a.png".
  return entry->length() == name->length() - skip && entry->regionMatches(true, 0, name, skip, entry->length());
}

// Case counts here, unlike in sameName: a name ending in ".BAR" does not pass for ".bar".
bool endsWith(String* name, const char* suffix) {
  int32_t n = static_cast<int32_t>(std::char_traits<char>::length(suffix));
  if (name->length() < n) return false;
  for (int32_t i = 0; i < n; ++i)
    if (name->chars[name->length() - n + i] != static_cast<unsigned char>(suffix[i])) return false;
  return true;
}

}  // namespace

void ResourceArchive::readIndex(java_io_InputStream* in) {
  ResourceArchiveStatics& fields = statics<ResourceArchiveStatics>();
  fields.names = nullptr;
  fields.offsets = fields.sizes = nullptr;
  fields.count = 0;
  java_io_DataInputStream* data = newObject<java_io_DataInputStream>(in);
  if (!data) return;
  int32_t n = data->readShort();
  if (exceptionPending()) return;
  if (n < 0) {
    throwNew(ExceptionClass::kIO, nullptr);
    return;
  }
  fields.names = newObjectArray(0, n);
  fields.offsets = newIntArray(n);
  fields.sizes = newIntArray(n);
  // The count is still 0 here, so a lookup never touches an array that could not be allocated.
  if (!fields.names || !fields.offsets || !fields.sizes) return;
  for (int32_t i = 0; i < n; ++i) {
    String* name = data->readUTF();
    if (!name) return;
    int32_t offset = data->readInt();
    if (exceptionPending()) return;
    int32_t size = data->readInt();
    if (exceptionPending()) return;
    (*fields.names)[i] = name;
    (*fields.offsets)[i] = offset;
    (*fields.sizes)[i] = size;
    // Raised only once all three slots are filled: an index that breaks off inside its third entry
    // leaves the count at 2.
    fields.count = i + 1;
  }
}

void Class::loadArchiveIndex() {
  ResourceArchiveStatics& fields = statics<ResourceArchiveStatics>();
  // Set before the index is read. openArchiveResource loads only while this is null, so a missing
  // or damaged archive is tried once and not at each lookup.
  fields.archive = newObject<javax_microedition_io_File>(getArchivePath());
  if (!fields.archive) return;
  FileInputStream* in = fields.archive->openInputStream();
  if (!in) {
    logLine("%s: no archive", fields.archive->deviceName().c_str());
    return;
  }
  ResourceArchive::readIndex(in);
  in->close();
  if (catchException(ExceptionClass::kException))
    logLine("%s: index unreadable after %d entries", fields.archive->deviceName().c_str(), fields.count);
}

java_io_InputStream* Class::openArchiveResource(String* name) {
  ResourceArchiveStatics& fields = statics<ResourceArchiveStatics>();
  if (!fields.archive) loadArchiveIndex();
  if (!fields.archive || !name) return nullptr;
  // One leading slash is dropped, so "/a" and "a" find the same entry. When names repeat, the
  // first one in the index wins.
  int32_t skip = name->length() > 0 && name->chars[0] == '/' ? 1 : 0;
  for (int32_t i = 0; i < fields.count; ++i) {
    if (!sameName(static_cast<String*>((*fields.names)[i]), name, skip)) continue;
    FileInputStream* file = fields.archive->openInputStream();
    if (!file) return nullptr;
    file->skip((*fields.offsets)[i]);
    if (exceptionPending()) return nullptr;
    return newObject<javax_microedition_io_ResourceInputStream>(file, (*fields.sizes)[i]);
  }
  return nullptr;
}

java_io_InputStream* Class::getResourceAsStream(String* name) {
  if (!name) return nullptr;
  // Such a name is first tried as a file of its own, served without a size limit; if there is
  // none, it is looked up in the archive.
  if (endsWith(name, ".bar")) {
    javax_microedition_io_File* file = newObject<javax_microedition_io_File>(name);
    if (file && file->exists()) return file->openInputStream();
  }
  return openArchiveResource(name);
}

javax_microedition_io_ResourceInputStream::javax_microedition_io_ResourceInputStream(java_io_InputStream* file,
                                                                                     int32_t size)
    : java_io_InputStream(kClassIndex), file(nullptr), size(size), readCount(0) {
  Class::registerRefFields(this, {&this->file});
  this->file = file;
}

int32_t javax_microedition_io_ResourceInputStream::read(ByteArray* b, int32_t off, int32_t len) {
  // Comes before `len` is looked at, so at the end even a read of 0 bytes raises, as does the
  // first read of an empty entry.
  if (readCount >= size) {
    throwNew(ExceptionClass::kEOF, nullptr);
    return 0;
  }
  // With size 100 and readCount 90, a request for 64 bytes is cut to 10, which keeps the next
  // entry's bytes out.
  int32_t n = file->read(b, off, std::min(len, size - readCount));
  if (exceptionPending()) return 0;
  // The archive ended inside the entry: nothing more will come, so say so instead of 0 forever.
  if (n <= 0 && len > 0) {
    throwNew(ExceptionClass::kEOF, nullptr);
    return 0;
  }
  readCount += std::max(n, 0);
  return n;
}

int32_t javax_microedition_io_ResourceInputStream::read() {
  // The single-byte read answers -1 at the entry's end, where the block read raises.
  if (readCount + 1 > size) return -1;
  ++readCount;
  return file->read();
}

int64_t javax_microedition_io_ResourceInputStream::skip(int64_t n) {
  // A negative count would raise the bytes left and let reads run on into the next entry.
  if (n <= 0) return 0;
  n = std::min<int64_t>(n, size - readCount);
  int64_t skipped = file->skip(n);
  if (exceptionPending()) return 0;
  readCount += static_cast<int32_t>(skipped);
  return skipped;
}

// Testing available() first ends the loop before a read at the end could raise: 1200 bytes come as
// 512, 512 and 176 when each request is filled.
ByteArray* readStreamFully(java_io_InputStream* stream) {
  if (!stream) return nullptr;
  java_io_ByteArrayOutputStream* collected = newObject<java_io_ByteArrayOutputStream>();
  ByteArray* buffer = newByteArray(512);
  if (!collected || !buffer) return nullptr;
  while (stream->available() > 0) {
    int32_t n = stream->read(buffer);
    // The bytes collected before a failed read are still answered, and its exception is left
    // pending.
    if (exceptionPending() || n <= 0) break;
    collected->write(buffer, 0, n);
  }
  return collected->toByteArray();
}
