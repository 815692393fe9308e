#pragma once
// Record stores kept as files in the install folder: per store an index file (big-endian: the
// last record id given, the record count, the record ids) and one file per record holding
// exactly the record's bytes. Record ids start at 1 and are never reused; records are never
// deleted.
//
// Every file is written under a new temporary name and renamed over the old one, so a stop in the
// middle of a save leaves the previous save whole (opening the store removes such left-overs); a
// file that cannot be written raises javax_microedition_rms_RecordStoreException.

#include <cstdint>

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

  // Reads an existing store's index; a short or damaged index keeps what could be read.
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
  // Writes the index file; the store stays usable.
  void closeRecordStore();
  int32_t getNumRecords();

  // Adds the ids of an index (last id, count, ids) from `in`; stops at the first error, which
  // is left pending. False when the heap cannot hold the ids: a store opened on part of its
  // index would drop the rest at its next write.
  bool readIndex(java_io_InputStream* in);

  String* path;
  java_util_Vector* ids;  // java_lang_Integer record ids, in the order added
  int32_t lastId;
  int32_t open;

 private:
  bool hasRecordId(int32_t id);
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
};
