// The pack reader over an arbitrary main file: the bytes become the archive's one pack, which is
// opened and has a few entries read as data and as typed arrays.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "framework/KSLibPack.h"
#include "fuzz/FuzzRuntime.h"
#include "runtime/String.h"
#include "runtime/classlib/ResourceArchive.h"
#include "tools/datatool/ArchiveWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TestApplication& app = fuzzRuntime();
  datatool::ArchiveWriter archive;
  archive.add("pack.pak", std::vector<uint8_t>(data, data + size));
  std::vector<uint8_t> bar = archive.build();
  std::ofstream(app.installFolder() / "data.bar", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bar.data()), static_cast<std::streamsize>(bar.size()));
  statics<ResourceArchiveStatics>().archive = nullptr;

  statics<KSLibPackStatics>().packName = nullptr;
  KSLibPack::packOpen(String::create("/pack.pak"));
  for (int32_t entry : {0, 2, 1, 0}) {
    KSLibPack::packReadData(entry);
    KSLibPack::packReadArray(entry);
  }
  KSLibPack::packClose();
  fuzzInputDone();
  return 0;
}
