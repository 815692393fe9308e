// The saved game: one 512-byte record, record 1 of the game's record store, loaded once at boot
// and written whole whenever a screen commits progress. Whatever a damaged store holds, the next
// store makes record 1 the save again, so that the next boot finds it.

#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameLevelStatics.h"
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

using Store = javax_microedition_rms_RecordStore;

// A record longer than ours (written by something else) gives its first 512 bytes; one too large
// to be a saved game is left unread.
constexpr int32_t kLargestReadableRecord = 64 * 1024;
constexpr int32_t kSaveRecordId = 1;

String* storeName() { return StringPool::get(StringPoolIndex::kStrSaveRecordStore); }

Store* openStore() {
  Store* store = Store::openRecordStore(storeName(), true);
  return exceptionPending() ? nullptr : store;
}

void readRecord(Store* store, ByteArray* saveRecord) {
  int32_t size = store->getRecordSize(kSaveRecordId);
  if (size <= SaveRecord::kSize) {
    store->getRecord(kSaveRecordId, saveRecord, 0);
    return;
  }
  if (size > kLargestReadableRecord) {
    logLine("saved game: record of %d bytes not read", size);
    return;
  }
  ByteArray* scratch = newByteArray(size);
  if (!scratch || store->getRecord(kSaveRecordId, scratch, 0) <= 0) return;
  for (int32_t i = 0; i < SaveRecord::kSize; ++i) (*saveRecord)[i] = (*scratch)[i];
}

// A saved field the game reads as a level, a count or a life; the difficulty's readers keep it
// within its three values themselves.
struct CheckedField {
  const char* name;
  int32_t offset;
  bool wide;  // 16-bit
  bool (*holds)(int32_t value);
};

bool isLevel(int32_t value) { return value >= 0 && value < cGameLevelStatics::kLevelCount; }
bool isCount(int32_t value) { return value >= 0; }
// 0 is a new game's: the level then starts with the least life.
bool isMaxLife(int32_t value) { return value == 0 || (value >= 40 && value <= 100); }

constexpr CheckedField kCheckedFields[] = {
    {"level reached", SaveRecord::kLevelReached, false, isLevel},
    {"collectibles", SaveRecord::kCollectibles, true, isCount},
    {"maximum life at the next level", SaveRecord::kNextMaxLife, false, isMaxLife},
    {"life base at the next level", SaveRecord::kNextMaxLifeBase, false, isMaxLife},
};

// A value out of its range reads as a new game's (0), here, so that the next store writes the
// mended record rather than the damage.
void checkFields(ByteArray* record) {
  for (const CheckedField& field : kCheckedFields) {
    int32_t value = field.wide ? SaveRecord::readShort(record, field.offset) : (*record)[field.offset];
    if (field.holds(value)) continue;
    logLine("saved game: %s %d out of range, read as 0", field.name, value);
    SaveRecord::writeShort(record, field.offset, 0);
  }
}

void load(Store* store, ByteArray* saveRecord) {
  if (!store) return;
  if (store->hasRecordId(kSaveRecordId)) {
    readRecord(store, saveRecord);
    if (!exceptionPending()) checkFields(saveRecord);
  } else if (store->getNumRecords() > 0) {
    logLine("saved game: the store has no record %d, a new game", kSaveRecordId);
  }
}

// A store whose next record would not be record 1 cannot hold the saved game: it starts afresh.
Store* freshStore(Store* store) {
  if (store && (store->hasRecordId(kSaveRecordId) || store->getNextRecordID() == kSaveRecordId)) return store;
  bool opened = store != nullptr;
  catchException(ExceptionClass::kException);
  if (opened)
    logLine("saved game: no record %d in the store, started afresh", kSaveRecordId);
  else
    logLine("saved game: the store did not open, started afresh");
  Store::deleteRecordStore(storeName());
  catchException(ExceptionClass::kRecordStoreNotFound);
  return openStore();
}

void store(Store* store, ByteArray* saveRecord) {
  if (!store) return;
  if (store->hasRecordId(kSaveRecordId)) {
    store->setRecord(kSaveRecordId, saveRecord, 0, SaveRecord::kSize);
  } else if (store->addRecord(saveRecord, 0, SaveRecord::kSize) == 0 && !exceptionPending()) {
    logLine("saved game: record not added");
  }
}

}  // namespace

void cGame::saveGame(bool save) {
  ByteArray* saveRecord = statics<cGameActorStatics>().saveRecord;
  Store* opened = openStore();
  if (save) {
    opened = freshStore(opened);
    store(opened, saveRecord);
  } else {
    load(opened, saveRecord);
  }
  if (opened && !exceptionPending()) opened->closeRecordStore();
  // The game goes on with what is in memory.
  if (exceptionPending() && catchException(ExceptionClass::kException))
    logLine("saved game: %s failed", save ? "store" : "load");
}
