#include "runtime/classlib/RecordStore.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "host/DevicePath.h"
#include "runtime/Array.h"
#include "runtime/Class.h"
#include "runtime/Exceptions.h"
#include "runtime/JavaInt.h"
#include "runtime/Log.h"
#include "runtime/String.h"
#include "runtime/StringPool.h"
#include "runtime/StringPoolIndex.h"
#include "runtime/classlib/DataStreams.h"
#include "runtime/classlib/DevicePaths.h"
#include "runtime/classlib/File.h"
#include "runtime/classlib/FileStreams.h"
#include "runtime/classlib/Integer.h"
#include "runtime/classlib/Vector.h"

using namespace StringPoolIndex;

namespace {

using Units = std::vector<uint16_t>;

void append(Units& units, String* text) {
  if (text) units.insert(units.end(), text->chars, text->chars + text->length());
}

void append(Units& units, const std::string& text) { units.insert(units.end(), text.begin(), text.end()); }

String* textOf(const Units& units) { return String::create(units.data(), static_cast<int32_t>(units.size())); }

bool given(String* text) { return text && text->length() > 0; }

void throwWithId(uint16_t exceptionClass, int32_t id) { throwNew(exceptionClass, java_lang_Integer::toString(id)); }

int32_t idAt(java_util_Vector* ids, int32_t i) { return static_cast<java_lang_Integer*>(ids->elementAt(i))->value; }

constexpr char kTemporarySuffix[] = ".tmp";
constexpr int kTemporaryAttempts = 16;

// A fresh name for a temporary beside `file`: "<file>.<8 hex digits>.tmp".
javax_microedition_io_File* temporaryFile(javax_microedition_io_File* file) {
  static std::mt19937 names{std::random_device{}()};
  char unique[16];
  std::snprintf(unique, sizeof unique, ".%08x", static_cast<unsigned>(names()));
  Units units;
  append(units, file->path);
  append(units, std::string(unique) + kTemporarySuffix);
  String* name = textOf(units);
  return name ? newObject<javax_microedition_io_File>(name) : nullptr;
}

// A new temporary beside `file`, created where nothing was (so never through a link someone
// left at the name); the name it has is kept in `part`.
FileOutputStream* openTemporary(javax_microedition_io_File* file, javax_microedition_io_File*& part) {
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    part = temporaryFile(file);
    if (!part) return nullptr;
    if (FileOutputStream* out = part->openNewOutputStream()) return out;
  }
  return nullptr;
}

// Writes `write`'s bytes to a temporary file, then renames it over `file`. False when any step
// fails; the old file is then untouched.
template <class WriteFn>
bool replaceFile(javax_microedition_io_File* file, WriteFn write) {
  javax_microedition_io_File* part = nullptr;
  FileOutputStream* out = openTemporary(file, part);
  if (!out) return false;
  write(out);
  bool written = !exceptionPending();
  out->close();
  written = written && !exceptionPending();
  catchException(ExceptionClass::kException);
  if (written && part->renameTo(file)) return true;
  part->remove();
  return false;
}

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Every file of the store ends in the store suffix, so a name of it that ends in ".tmp" is a
// temporary; none is being written while a store opens, so each one was left by a stopped save.
void removeStaleTemporaries(javax_microedition_io_File* index) {
  std::string name = index->deviceName();
  size_t slash = name.find_last_of("\\/");
  std::string folder = slash == std::string::npos ? std::string() : name.substr(0, slash);
  std::string leaf = name.substr(slash == std::string::npos ? 0 : slash + 1);
  for (const std::string& found : host::deviceFolderNames(folder))
    if (found.size() > leaf.size() && found.compare(0, leaf.size(), leaf) == 0 && endsWith(found, kTemporarySuffix))
      host::removeDeviceFile(folder + "\\" + found);
}

// The largest size a record can have: what one byte array holds.
constexpr int64_t kLargestRecord = INT32_MAX;

}  // namespace

String* javax_microedition_rms_RecordStore::storePath(String* name, String* vendor, String* suite) {
  String* separator = StringPool::get(kStrPathSeparator);
  Units units;
  if (given(vendor) && given(suite)) {
    append(units, getProgramFilesPath());
    for (String* part : {separator, vendor, separator, suite, separator}) append(units, part);
  } else {
    append(units, getSaveFolderPath());
    append(units, separator);
  }
  for (String* part : {StringPool::get(kStrRecordStorePrefix), name, StringPool::get(kStrRecordStoreSuffix)})
    append(units, part);
  for (uint16_t& c : units)
    if (c == '/' || c == ':' || c == '*' || c == '?' || c == '<' || c == '>' || c == '|') c = '_';
  return textOf(units);
}

javax_microedition_rms_RecordStore* javax_microedition_rms_RecordStore::openRecordStore(String* name, bool create) {
  return openRecordStore(name, create, 0, true);
}

javax_microedition_rms_RecordStore* javax_microedition_rms_RecordStore::openRecordStore(String* name, bool create,
                                                                                        int32_t, bool) {
  return openRecordStore(name, StringPool::get(kStrEmpty), StringPool::get(kStrEmpty), create);
}

javax_microedition_rms_RecordStore* javax_microedition_rms_RecordStore::openRecordStore(String* name, String* vendor,
                                                                                        String* suite, bool create) {
  String* path = storePath(name, vendor, suite);
  if (!path) return nullptr;
  javax_microedition_io_File* index = newObject<javax_microedition_io_File>(path);
  if (!index) return nullptr;
  removeStaleTemporaries(index);
  bool exists = index->exists();
  if (!exists && !create) {
    throwNew(ExceptionClass::kRecordStoreNotFound, path);
    return nullptr;
  }
  auto* store = newObject<javax_microedition_rms_RecordStore>(path, exists);
  return exceptionPending() ? nullptr : store;
}

javax_microedition_rms_RecordStore::javax_microedition_rms_RecordStore(String* path, bool exists)
    : Object(kClassIndex), path(nullptr), ids(nullptr), lastId(0), open(0) {
  Class::registerRefFields(this, {&this->path, &ids});
  ids = java_util_Vector::create(10, 0);
  this->path = path;
  open = 1;
  if (!exists) {
    if (getSizeAvailable() < 0) throwNew(ExceptionClass::kRecordStoreFull, StringPool::get(kStrRecordStoreFull));
    return;
  }
  javax_microedition_io_File* index = newObject<javax_microedition_io_File>(path);
  FileInputStream* in = index ? index->openInputStream() : nullptr;
  if (index && !in) return;
  bool held = in && readIndex(in);
  if (in) in->close();
  catchException(ExceptionClass::kException);
  if (held) return;
  // What was read is let go before raising, so the exception finds room.
  ids = nullptr;
  throwNew(ExceptionClass::kRecordStore, path);
}

bool javax_microedition_rms_RecordStore::readIndex(java_io_InputStream* in) {
  java_io_DataInputStream* data = newObject<java_io_DataInputStream>(in);
  if (!data || !ids) return false;
  lastId = data->readInt();
  if (exceptionPending()) return true;
  int32_t n = data->readInt();
  for (int32_t i = 0; i < n && !exceptionPending(); ++i) {
    int32_t id = data->readInt();
    if (exceptionPending()) return true;
    int32_t count = ids->size();
    if (java_lang_Integer* boxed = newObject<java_lang_Integer>(id)) ids->addElement(boxed);
    if (ids->size() == count) return false;
  }
  return true;
}

int32_t javax_microedition_rms_RecordStore::getNumRecords() { return ids ? ids->size() : 0; }

bool javax_microedition_rms_RecordStore::hasRecordId(int32_t id) {
  for (int32_t i = 0; i < getNumRecords(); ++i)
    if (idAt(ids, i) == id) return true;
  return false;
}

bool javax_microedition_rms_RecordStore::checkRecordId(int32_t id) {
  if (hasRecordId(id)) return true;
  throwWithId(ExceptionClass::kInvalidRecordID, id);
  return false;
}

javax_microedition_io_File* javax_microedition_rms_RecordStore::recordFile(int32_t id) {
  Units units;
  append(units, path);
  append(units, StringPool::get(kStrRecordFileSeparator));
  append(units, std::to_string(id));
  append(units, StringPool::get(kStrRecordStoreSuffix));
  String* name = textOf(units);
  return name ? newObject<javax_microedition_io_File>(name) : nullptr;
}

int32_t javax_microedition_rms_RecordStore::readRecordFile(int32_t id, ByteArray* buffer, int32_t offset) {
  javax_microedition_io_File* file = recordFile(id);
  if (!file || !file->exists()) return 0;
  FileInputStream* in = file->openInputStream();
  if (!in) return 0;
  int32_t size = in->size;
  if (offset < 0 || int64_t{offset} + size > (buffer ? buffer->length : 0)) {
    in->close();
    throwArrayIndexOutOfBounds(java::iadd(offset, size));
    return 0;
  }
  java_io_DataInputStream* data = newObject<java_io_DataInputStream>(in);
  if (data) data->readFully(buffer, offset, size);
  in->close();
  if (catchException(ExceptionClass::kException)) return 0;
  return size;
}

bool javax_microedition_rms_RecordStore::writeRecordFile(int32_t id, ByteArray* data, int32_t offset, int32_t length) {
  javax_microedition_io_File* file = recordFile(id);
  bool written = file && replaceFile(file, [&](FileOutputStream* out) {
    if (data) out->write(data, offset, length);
  });
  if (!written) throwNew(ExceptionClass::kRecordStore, StringPool::get(kStrRecordStoreError));
  return written;
}

int32_t javax_microedition_rms_RecordStore::getRecord(int32_t id, ByteArray* buffer, int32_t offset) {
  if (!checkRecordId(id)) return 0;
  return readRecordFile(id, buffer, offset);
}

int32_t javax_microedition_rms_RecordStore::getRecordSize(int32_t id) {
  if (!checkRecordId(id)) return 0;
  return recordSize(id);
}

int32_t javax_microedition_rms_RecordStore::recordSize(int32_t id) {
  javax_microedition_io_File* file = recordFile(id);
  int64_t size = file ? file->fileSize() : 0;
  if (size <= kLargestRecord) return static_cast<int32_t>(size);
  logLine("%s: %" PRId64 " bytes, more than a record holds: damaged, read as absent", file->deviceName().c_str(), size);
  return 0;
}

// Sizes far beyond the heap cannot be real, but they must not wrap into a small total either.
int32_t javax_microedition_rms_RecordStore::getSize() {
  int64_t total = 0;
  for (int32_t i = 0; i < getNumRecords(); ++i) total += recordSize(idAt(ids, i));
  return static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
}

int32_t javax_microedition_rms_RecordStore::nextRecordId() {
  int32_t highest = lastId;
  for (int32_t i = 0; i < getNumRecords(); ++i) highest = std::max(highest, idAt(ids, i));
  int32_t id = java::iadd(highest, 1);
  // Past the largest id the ids wrap as the game's int does; 0 is the answer of a failed add.
  while (id == 0 || hasRecordId(id)) id = java::iadd(id, 1);
  return id;
}

int32_t javax_microedition_rms_RecordStore::addRecord(ByteArray* data, int32_t offset, int32_t length) {
  if (data && !checkArrayRange(data, offset, length)) return 0;
  if (getSizeAvailable() < length) {
    throwNew(ExceptionClass::kRecordStoreFull, StringPool::get(kStrRecordStoreFull));
    return 0;
  }
  // The store changes only once the record is on the device.
  int32_t id = nextRecordId();
  if (!writeRecordFile(id, data, offset, length)) return 0;
  java_lang_Integer* boxed = newObject<java_lang_Integer>(id);
  if (!boxed) return 0;
  lastId = id;
  ids->addElement(boxed);
  closeRecordStore();
  return id;
}

void javax_microedition_rms_RecordStore::setRecord(int32_t id, ByteArray* data, int32_t offset, int32_t length) {
  if (!checkRecordId(id)) return;
  if (data && !checkArrayRange(data, offset, length)) return;
  if (getSizeAvailable() < int64_t{length} - recordSize(id)) {
    throwNew(ExceptionClass::kRecordStoreFull, StringPool::get(kStrRecordStoreFull));
    return;
  }
  if (writeRecordFile(id, data, offset, length)) closeRecordStore();
}

void javax_microedition_rms_RecordStore::closeRecordStore() {
  javax_microedition_io_File* index = newObject<javax_microedition_io_File>(path);
  bool written = index && replaceFile(index, [&](FileOutputStream* file) {
    if (java_io_DataOutputStream* out = newObject<java_io_DataOutputStream>(file)) writeIndex(out);
  });
  if (!written) throwNew(ExceptionClass::kRecordStore, StringPool::get(kStrRecordStoreError));
}

void javax_microedition_rms_RecordStore::writeIndex(java_io_DataOutputStream* out) {
  out->writeInt(lastId);
  if (exceptionPending()) return;
  out->writeInt(getNumRecords());
  for (int32_t i = 0; i < getNumRecords() && !exceptionPending(); ++i)
    out->writeInt(idAt(ids, i));
}
