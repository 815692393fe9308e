// The three readers of a level pack: the map layers with their headers and flips, the actor
// block's records and the cut-scene block. The input is a level pack's entries, each a 16-bit
// little-endian length and its bytes; the pack is built from them and read as levels 0 (two
// tile layers) and 1 (the vertical kind).
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <vector>

#include "framework/KSLibPack.h"
#include "fuzz/FuzzRuntime.h"
#include "game/cGame.h"
#include "game/cGameLevelStatics.h"
#include "game/LevelPackFormat.h"
#include "game/Tables.h"
#include "runtime/classlib/ResourceArchive.h"
#include "tools/datatool/ArchiveWriter.h"
#include "tools/datatool/PackWriter.h"

namespace {

std::vector<std::vector<uint8_t>> entriesOf(const uint8_t* data, size_t size) {
  std::vector<std::vector<uint8_t>> entries;
  size_t at = 0;
  while (entries.size() < LevelPackEntry::kCount && at + 2 <= size) {
    size_t length = data[at] | data[at + 1] << 8;
    at += 2;
    if (length > size - at) length = size - at;
    entries.emplace_back(data + at, data + at + length);
    at += length;
  }
  return entries;
}

void installLevelPack(TestApplication& app, const std::vector<std::vector<uint8_t>>& entries) {
  datatool::PackWriter pack;
  for (const auto& entry : entries) pack.add(entry.empty() ? datatool::PackEntry::empty() : datatool::PackEntry::plain(0, entry));
  auto files = pack.build();
  datatool::ArchiveWriter archive;
  if (files) {
    archive.add("level0.pak", files->front());
    archive.add("level1.pak", files->front());
  }
  std::vector<uint8_t> bar = archive.build();
  std::ofstream(app.installFolder() / "data.bar", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bar.data()), static_cast<std::streamsize>(bar.size()));
  statics<ResourceArchiveStatics>().archive = nullptr;
  statics<KSLibPackStatics>().packName = nullptr;
}

void readLevel(int32_t index) {
  cGameLevelStatics& level = statics<cGameLevelStatics>();
  level.level = index;
  level.wrapGrid = index == 1 ? newIntGrid(28, 17) : nullptr;
  cGame::loadMapLayers(index);
  for (int32_t row = -1; row <= 8; ++row)
    for (int32_t column = -1; column <= 8; ++column) cGame::getTile(column * 7, row * 5);
  cGame::loadLevelPack(index);
  cGame::markLevelSprites();
  for (int32_t id : {0, 5, -1}) cGame::findScriptIndex(id);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TestApplication& app = fuzzRuntime();
  installLevelPack(app, entriesOf(data, size));
  readLevel(0);
  readLevel(1);
  KSLibPack::packClose();
  fuzzInputDone();
  return 0;
}
