// The resource archive "data.bar": its index, then an entry read through the file layer.
#include <fstream>

#include "fuzz/FuzzRuntime.h"
#include "runtime/Class.h"
#include "runtime/String.h"
#include "runtime/classlib/ResourceArchive.h"

// Feeds the same bytes to the index reader twice, first from memory and then as a file in the
// install folder, where the first named entry and a fixed resource are also read to the end.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TestApplication& app = fuzzRuntime();
  ResourceArchive::readIndex(fuzzStream(data, size));
  fuzzInputDone();

  // The temporary stream closes with this statement, so the file is complete before the index is
  // loaded.
  std::ofstream(app.installFolder() / "data.bar", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  statics<ResourceArchiveStatics>().archive = nullptr;
  ResourceArchiveStatics& index = statics<ResourceArchiveStatics>();
  Class::loadArchiveIndex();
  if (index.count > 0) readStreamFully(Class::openArchiveResource(static_cast<String*>((*index.names)[0])));
  readStreamFully(Class::getResourceAsStream(String::create("/constants.bin")));
  fuzzInputDone();
  return 0;
}
