// A record store's index file, opened and walked like the saved game is.
#include <fstream>

#include "fuzz/FuzzRuntime.h"
#include "runtime/JavaInt.h"
#include "runtime/String.h"
#include "runtime/classlib/RecordStore.h"
#include "runtime/classlib/Vector.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TestApplication& app = fuzzRuntime();
  std::ofstream(app.installFolder() / "rms_fuzz.rms", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  auto* store = javax_microedition_rms_RecordStore::openRecordStore(String::create("fuzz"), false);
  if (store) {
    ByteArray* buffer = newByteArray(64);
    for (int32_t i = 0; i < store->getNumRecords() && i < 8; ++i) {
      store->getRecord(java::isub(store->lastId, i), buffer, 0);  // a damaged index can hold any id
      catchException(java_lang_Throwable::kClassIndex);
    }
    store->getSize();
  }
  fuzzInputDone();
  return 0;
}
