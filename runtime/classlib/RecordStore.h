#pragma once
// Record stores kept as files in the install folder: per store an index file (big-endian: the
// last record id given, the record count, the record ids) and one file per record holding
// exactly the record's bytes. Record ids start at 1 and are never reused; records are never
// deleted.
//
// Every file is written under a new temporary name and renamed over the old one, so a stop in the
// middle of a save leaves the previous save whole (opening the store removes such left-overs); a
// file that cannot be written raises javax_microedition_rms_RecordStoreException.
//
// The record files are the save itself: an index that is cut short, unreadable, larger than the
// heap holds or that leaves out a record file beside it is rebuilt from those files at open,
// with a log line, so a damaged index never hides a record.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Object.h"

class ByteArray;
class String;
class java_io_DataOutputStream;
class java_io_InputStream;
class java_util_Vector;
class javax_microedition_io_File;

class javax_microedition_rms_RecordStore : public Object {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("javax_microedition_rms_RecordStore");

  // The stores have no size limit.
  static int32_t getSizeAvailable() { return 0x7FFFFFFF; }

  // In the install folder (no vendor or suite).
  static javax_microedition_rms_RecordStore* openRecordStore(String* name, bool create);
  static javax_microedition_rms_RecordStore* openRecordStore(String* name, bool create, int32_t authmode,
                                                             bool writable);
  // A missing store with create false raises RecordStoreNotFoundException (the path); null.
  static javax_microedition_rms_RecordStore* openRecordStore(String* name, String* vendor, String* suite,
                                                             bool create);
  // The device path of a store's index file; every character of / : * ? < > | becomes '_'.
  static String* storePath(String* name, String* vendor, String* suite);

  // Removes the store's index and record files; a store with no file raises
  // RecordStoreNotFoundException (the path).
  static void deleteRecordStore(String* name);

  // Reads an existing store's index, rebuilt from the record files when it is damaged. Raises
  // RecordStoreException (the path) only when the heap cannot hold the ids.
  javax_microedition_rms_RecordStore(String* path, bool exists);

  // The sum of the record sizes.
  virtual int32_t getSize();

  // Copies the record into buffer[offset..] and answers its size (0 when its file is missing).
  // A record that does not fit raises java_lang_ArrayIndexOutOfBoundsException, writing nothing.
  int32_t getRecord(int32_t id, ByteArray* buffer, int32_t offset);
  int32_t getRecordSize(int32_t id);
  // The new record's id; 0 when the record could not be written (nothing changed). When only
  // the index could not be written the store keeps the record and raises. A range outside
  // `data` raises java_lang_ArrayIndexOutOfBoundsException (in setRecord too), writing nothing.
  int32_t addRecord(ByteArray* data, int32_t offset, int32_t length);
  void setRecord(int32_t id, ByteArray* data, int32_t offset, int32_t length);
  // Writes the index file when it does not hold the store's ids yet (a new store, a failed
  // write); a store that was only read writes nothing. The store stays usable.
  void closeRecordStore();
  int32_t getNumRecords();
  // The id the next addRecord gives.
  int32_t getNextRecordID();
  bool hasRecordId(int32_t id);

  enum class IndexRead { kCutShort, kOtherRecords, kTooLarge, kWhole };
  // What an index file holds: cut short (or a negative count), whole but leaving out a record
  // file, more ids than the object heap holds (then unread), or whole.
  struct IndexContents {
    IndexRead read = IndexRead::kCutShort;
    int32_t lastId = 0;
    int32_t count = 0;
    std::vector<int32_t> ids;
  };

  String* path;
  java_util_Vector* ids;  // java_lang_Integer record ids, in the order added
  int32_t lastId;
  int32_t open;
  // The index file does not hold ids and lastId: a new store, or an index write that failed. A
  // rebuilt index is written by the next add or set.
  bool indexUnwritten;

 private:
  // Adds `listed` to ids; false when the heap cannot hold them.
  bool holdIds(const std::vector<int32_t>& listed);
  std::string storeName();
  void logRebuilt(const IndexContents& index);
  // Raises InvalidRecordIDException (the id in decimal) unless the store has the id.
  bool checkRecordId(int32_t id);
  javax_microedition_io_File* recordFile(int32_t id);
  // The size of the record's file; a file larger than any record is damaged and reads as absent.
  int32_t recordSize(int32_t id);
  // Above the last id and every listed id, so that no record is ever overwritten by a new one.
  int32_t nextRecordId();
  int32_t readRecordFile(int32_t id, ByteArray* buffer, int32_t offset);
  // False after raising RecordStoreException when the file could not be written whole.
  bool writeRecordFile(int32_t id, ByteArray* data, int32_t offset, int32_t length);
  void writeIndex(java_io_DataOutputStream* out);
  // Raises RecordStoreException when the index file could not be written.
  void writeIndexFile();
};
