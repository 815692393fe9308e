#include "runtime/classlib/RecordStore.h"

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "host/DevicePath.h"
#include "runtime/Application.h"
#include "runtime/Array.h"
#include "runtime/Class.h"
#include "runtime/Exceptions.h"
#include "runtime/JavaInt.h"
#include "runtime/Log.h"
#include "runtime/String.h"
#include "runtime/StringPool.h"
#include "runtime/StringPoolIndex.h"
#include "runtime/VirtualMemoryManager.h"
#include "runtime/classlib/DataStreams.h"
#include "runtime/classlib/DevicePaths.h"
#include "runtime/classlib/File.h"
#include "runtime/classlib/FileStreams.h"
#include "runtime/classlib/Integer.h"
#include "runtime/classlib/Vector.h"

using namespace StringPoolIndex;

using IndexRead = javax_microedition_rms_RecordStore::IndexRead;
using IndexContents = javax_microedition_rms_RecordStore::IndexContents;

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

bool startsWith(const std::string& text, const std::string& start) { return text.compare(0, start.size(), start) == 0; }

// A device name's folder and its last name.
std::pair<std::string, std::string> splitName(const std::string& name) {
  size_t slash = name.find_last_of("\\/");
  if (slash == std::string::npos) return {std::string(), name};
  return {name.substr(0, slash), name.substr(slash + 1)};
}

// The host form of a device path, as javax_microedition_io_File names it.
std::string deviceNameOf(const Units& units) {
  String* text = textOf(units);
  auto* file = text ? newObject<javax_microedition_io_File>(text) : nullptr;
  return file ? file->deviceName() : std::string();
}

// Every file of the store ends in the store suffix, so a name of it that ends in ".tmp" is a
// temporary; none is being written while a store opens, so each one was left by a stopped save.
void removeStaleTemporaries(javax_microedition_io_File* index) {
  auto [folder, leaf] = splitName(index->deviceName());
  for (const std::string& found : host::deviceFolderNames(folder))
    if (found.size() > leaf.size() && startsWith(found, leaf) && endsWith(found, kTemporarySuffix))
      host::removeDeviceFile(folder + "\\" + found);
}

// `text` as a record id: exactly the decimal form a record file is named with, and never 0.
std::optional<int32_t> recordIdOf(const std::string& text) {
  int64_t id = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  if (error != std::errc() || end != text.data() + text.size() || id == 0 || id < INT32_MIN || id > INT32_MAX ||
      std::to_string(id) != text)
    return std::nullopt;
  return static_cast<int32_t>(id);
}

javax_microedition_io_File* recordFileOf(String* path, int32_t id) {
  Units units;
  append(units, path);
  append(units, StringPool::get(kStrRecordFileSeparator));
  append(units, std::to_string(id));
  append(units, StringPool::get(kStrRecordStoreSuffix));
  String* name = textOf(units);
  return name ? newObject<javax_microedition_io_File>(name) : nullptr;
}

// The ids of the record files beside the store's index, in increasing order. Only a regular file
// is a record: a link or a FIFO at a record's name is someone else's.
std::vector<int32_t> recordFileIds(String* path) {
  Units units;
  append(units, path);
  append(units, StringPool::get(kStrRecordFileSeparator));
  auto [folder, prefix] = splitName(deviceNameOf(units));
  Units suffixUnits;
  append(suffixUnits, StringPool::get(kStrRecordStoreSuffix));
  std::string suffix = deviceNameOf(suffixUnits);
  std::vector<int32_t> ids;
  if (prefix.empty() || suffix.empty()) return ids;
  for (const std::string& found : host::deviceFolderFiles(folder)) {
    if (found.size() <= prefix.size() + suffix.size() || !startsWith(found, prefix) || !endsWith(found, suffix)) continue;
    if (auto id = recordIdOf(found.substr(prefix.size(), found.size() - prefix.size() - suffix.size())))
      ids.push_back(*id);
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

// "3 records (1, 2, 5)": what a rebuilt index kept, the ids cut after a few.
std::string keptText(const std::vector<int32_t>& ids) {
  constexpr size_t kIdsNamed = 8;
  std::string text = std::to_string(ids.size()) + (ids.size() == 1 ? " record" : " records");
  if (ids.empty()) return text;
  for (size_t i = 0; i < ids.size() && i < kIdsNamed; ++i) text += (i == 0 ? " (" : ", ") + std::to_string(ids[i]);
  return text + (ids.size() > kIdsNamed ? ", ...)" : ")");
}

// What holding `count` ids takes of the object heap, where their Integers live.
int64_t idsSize(int64_t count) {
  return count * static_cast<int64_t>(VirtualMemoryManager::fragmentSizeFor(sizeof(java_lang_Integer)));
}

// True when the object heap has room for `count` more ids (garbage aside): trying and failing
// would leave the heap refusing every request of an id's size until the next collection.
bool idsFit(size_t count) {
  VirtualMemoryManager* heap = getApplication()->objectHeap;
  return idsSize(static_cast<int64_t>(count)) <= int64_t{heap->heapSize()} - heap->heapUsed();
}

// Reads an index (last id, count, ids); the ids of one larger than the object heap are not read.
IndexContents readIndex(java_io_InputStream* in) {
  IndexContents index;
  java_io_DataInputStream* data = newObject<java_io_DataInputStream>(in);
  if (!data) return index;
  index.lastId = data->readInt();
  if (exceptionPending()) return index;
  index.count = data->readInt();
  if (exceptionPending() || index.count < 0) return index;
  if (idsSize(index.count) > getApplication()->objectHeap->heapSize()) {
    index.read = IndexRead::kTooLarge;
    return index;
  }
  for (int32_t i = 0; i < index.count; ++i) {
    index.ids.push_back(data->readInt());
    if (exceptionPending()) return index;
  }
  index.read = IndexRead::kWhole;
  return index;
}

IndexContents readIndexFile(String* path) {
  javax_microedition_io_File* file = newObject<javax_microedition_io_File>(path);
  FileInputStream* in = file ? file->openInputStream() : nullptr;
  if (!in) return {};
  IndexContents index = readIndex(in);
  in->close();
  catchException(ExceptionClass::kException);
  return index;
}

// An index that leaves out a record file has lost track of the save. One that lists a record
// without a file is whole: the record reads as empty, and its next set writes it.
bool listsEvery(std::vector<int32_t> listed, const std::vector<int32_t>& fileIds) {
  std::sort(listed.begin(), listed.end());
  return std::includes(listed.begin(), listed.end(), fileIds.begin(), fileIds.end());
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

void javax_microedition_rms_RecordStore::deleteRecordStore(String* name) {
  String* path = storePath(name, StringPool::get(kStrEmpty), StringPool::get(kStrEmpty));
  auto* index = path ? newObject<javax_microedition_io_File>(path) : nullptr;
  if (!index) return;
  std::vector<int32_t> ids = recordFileIds(path);
  if (!index->exists() && ids.empty()) {
    throwNew(ExceptionClass::kRecordStoreNotFound, path);
    return;
  }
  // The index goes first: a stop half-way leaves records that the next open finds again.
  index->remove();
  for (int32_t id : ids)
    if (javax_microedition_io_File* file = recordFileOf(path, id)) file->remove();
}

javax_microedition_rms_RecordStore::javax_microedition_rms_RecordStore(String* path, bool exists)
    : Object(kClassIndex), path(nullptr), ids(nullptr), lastId(0), open(0), indexUnwritten(!exists) {
  Class::registerRefFields(this, {&this->path, &ids});
  ids = java_util_Vector::create(10, 0);
  this->path = path;
  open = 1;
  if (!exists) {
    if (getSizeAvailable() < 0) throwNew(ExceptionClass::kRecordStoreFull, StringPool::get(kStrRecordStoreFull));
    return;
  }
  std::vector<int32_t> fileIds = recordFileIds(path);
  IndexContents index = readIndexFile(path);
  lastId = index.lastId;
  if (index.read == IndexRead::kWhole && !listsEvery(index.ids, fileIds)) index.read = IndexRead::kOtherRecords;
  if (index.read == IndexRead::kWhole && !idsFit(index.ids.size())) index.read = IndexRead::kTooLarge;
  if (index.read != IndexRead::kWhole) {
    index.ids = fileIds;
    if (!fileIds.empty()) lastId = std::max(lastId, fileIds.back());
  }
  if (idsFit(index.ids.size()) && holdIds(index.ids)) {
    if (index.read != IndexRead::kWhole) logRebuilt(index);
    return;
  }
  logLine("%s: the heap cannot hold the ids of its %zu records", storeName().c_str(), index.ids.size());
  // What was read is let go before raising, so the exception finds room.
  ids = nullptr;
  throwNew(ExceptionClass::kRecordStore, path);
}

bool javax_microedition_rms_RecordStore::holdIds(const std::vector<int32_t>& listed) {
  if (!ids) return false;
  for (int32_t id : listed) {
    java_lang_Integer* boxed = newObject<java_lang_Integer>(id);
    if (!boxed) return false;
    ids->addElement(boxed);
    if (exceptionPending()) return false;
  }
  return true;
}

std::string javax_microedition_rms_RecordStore::storeName() {
  auto* index = newObject<javax_microedition_io_File>(path);
  return index ? index->deviceName() : std::string("record store");
}

void javax_microedition_rms_RecordStore::logRebuilt(const IndexContents& index) {
  std::string count = std::to_string(index.count);
  std::string damage = index.read == IndexRead::kCutShort       ? "index cut short or damaged"
                       : index.read == IndexRead::kTooLarge     ? "index of " + count + " ids, more than the heap holds"
                                                                : "index does not list its record files";
  logLine("%s: %s, rebuilt from the record files: kept %s", storeName().c_str(), damage.c_str(),
          keptText(index.ids).c_str());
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
  return recordFileOf(path, id);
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

int32_t javax_microedition_rms_RecordStore::getNextRecordID() { return nextRecordId(); }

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
  writeIndexFile();
  return id;
}

void javax_microedition_rms_RecordStore::setRecord(int32_t id, ByteArray* data, int32_t offset, int32_t length) {
  if (!checkRecordId(id)) return;
  if (data && !checkArrayRange(data, offset, length)) return;
  if (getSizeAvailable() < int64_t{length} - recordSize(id)) {
    throwNew(ExceptionClass::kRecordStoreFull, StringPool::get(kStrRecordStoreFull));
    return;
  }
  if (writeRecordFile(id, data, offset, length)) writeIndexFile();
}

void javax_microedition_rms_RecordStore::closeRecordStore() {
  if (indexUnwritten) writeIndexFile();
}

void javax_microedition_rms_RecordStore::writeIndexFile() {
  javax_microedition_io_File* index = newObject<javax_microedition_io_File>(path);
  indexUnwritten = !(index && replaceFile(index, [&](FileOutputStream* file) {
    if (java_io_DataOutputStream* out = newObject<java_io_DataOutputStream>(file)) writeIndex(out);
  }));
  if (indexUnwritten) throwNew(ExceptionClass::kRecordStore, StringPool::get(kStrRecordStoreError));
}

void javax_microedition_rms_RecordStore::writeIndex(java_io_DataOutputStream* out) {
  out->writeInt(lastId);
  if (exceptionPending()) return;
  out->writeInt(getNumRecords());
  for (int32_t i = 0; i < getNumRecords() && !exceptionPending(); ++i)
    out->writeInt(idAt(ids, i));
}
