#include "runtime/classlib/RecordStore.h"

#include <string>
#include <vector>

#include "runtime/Array.h"
#include "runtime/Class.h"
#include "runtime/Exceptions.h"
#include "runtime/JavaInt.h"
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

// The temporary name a file is written under before it replaces the file itself.
javax_microedition_io_File* temporaryFile(javax_microedition_io_File* file) {
  Units units;
  append(units, file->path);
  append(units, std::string(".tmp"));
  return newObject<javax_microedition_io_File>(textOf(units));
}

// Writes `write`'s bytes to a temporary file, then renames it over `file`. False when any step
// fails; the old file is then untouched.
template <class WriteFn>
bool replaceFile(javax_microedition_io_File* file, WriteFn write) {
  javax_microedition_io_File* part = temporaryFile(file);
  if (!part) return false;
  FileOutputStream* out = part->openOutputStream();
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
  if (!in) return;
  readIndex(in);
  in->close();
  catchException(ExceptionClass::kException);
}

void javax_microedition_rms_RecordStore::readIndex(java_io_InputStream* in) {
  java_io_DataInputStream* data = newObject<java_io_DataInputStream>(in);
  if (!data || !ids) return;
  lastId = data->readInt();
  if (exceptionPending()) return;
  int32_t n = data->readInt();
  for (int32_t i = 0; i < n && !exceptionPending(); ++i) {
    int32_t id = data->readInt();
    if (exceptionPending()) return;
    java_lang_Integer* boxed = newObject<java_lang_Integer>(id);
    if (!boxed) return;
    ids->addElement(boxed);
  }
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
  javax_microedition_io_File* file = recordFile(id);
  return file ? file->fileSize() : 0;
}

int32_t javax_microedition_rms_RecordStore::getSize() {
  int32_t total = 0;
  for (int32_t i = 0; i < getNumRecords(); ++i) {
    javax_microedition_io_File* file = recordFile(idAt(ids, i));
    if (file) total += file->fileSize();
  }
  return total;
}

int32_t javax_microedition_rms_RecordStore::addRecord(ByteArray* data, int32_t offset, int32_t length) {
  if (getSizeAvailable() < length) {
    throwNew(ExceptionClass::kRecordStoreFull, StringPool::get(kStrRecordStoreFull));
    return 0;
  }
  // The store changes only once the record is on the device.
  int32_t id = lastId + 1;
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
  javax_microedition_io_File* file = recordFile(id);
  if (getSizeAvailable() < length - (file ? file->fileSize() : 0)) {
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
