// The saved game: one 512-byte record, record 1 of the game's record store, loaded once at boot
// and written whole whenever a screen commits progress.

#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/SaveRecord.h"
#include "runtime/Array.h"
#include "runtime/Exceptions.h"
#include "runtime/Log.h"
#include "runtime/StringPool.h"
#include "runtime/StringPoolIndex.h"
#include "runtime/classlib/RecordStore.h"

namespace SaveRecord {

int32_t readShort(ByteArray* record, int32_t offset) {
  return static_cast<uint8_t>((*record)[offset]) + (*record)[offset + 1] * 256;
}

void writeShort(ByteArray* record, int32_t offset, int32_t value) {
  (*record)[offset] = static_cast<int8_t>(value);
  (*record)[offset + 1] = static_cast<int8_t>(value >> 8);
}

}  // namespace SaveRecord

namespace {

// A record longer than ours (written by something else) gives its first 512 bytes; one too large
// to be a saved game is left unread.
constexpr int32_t kLargestReadableRecord = 64 * 1024;

void readRecord(javax_microedition_rms_RecordStore* store, ByteArray* saveRecord) {
  int32_t size = store->getRecordSize(1);
  if (size <= SaveRecord::kSize) {
    store->getRecord(1, saveRecord, 0);
    return;
  }
  if (size > kLargestReadableRecord) {
    logLine("saved game: record of %d bytes not read", size);
    return;
  }
  ByteArray* scratch = newByteArray(size);
  if (!scratch || store->getRecord(1, scratch, 0) <= 0) return;
  for (int32_t i = 0; i < SaveRecord::kSize; ++i) (*saveRecord)[i] = (*scratch)[i];
}

}  // namespace

void cGame::saveGame(bool save) {
  ByteArray* saveRecord = statics<cGameActorStatics>().saveRecord;
  auto* store = javax_microedition_rms_RecordStore::openRecordStore(
      StringPool::get(StringPoolIndex::kStrSaveRecordStore), true);
  if (store && !exceptionPending()) {
    if (store->getNumRecords() > 0) {
      if (save)
        store->setRecord(1, saveRecord, 0, SaveRecord::kSize);
      else
        readRecord(store, saveRecord);
    } else if (save && store->addRecord(saveRecord, 0, SaveRecord::kSize) == 0 && !exceptionPending()) {
      logLine("saved game: record not added");
    }
    if (!exceptionPending()) store->closeRecordStore();
  }
  // The game goes on with what is in memory.
  if (exceptionPending() && catchException(ExceptionClass::kException))
    logLine("saved game: %s failed", save ? "store" : "load");
}
