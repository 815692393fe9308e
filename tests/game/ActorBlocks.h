#pragma once
// A level's actor block made by datatool's writer from records of words, as the game's
// `levelActorBlock` holds it.

#include <cstdint>
#include <vector>

#include "runtime/Array.h"
#include "tools/datatool/LevelPacks.h"

inline ByteArray* actorBlockOf(const std::vector<std::vector<int16_t>>& records) {
  std::vector<datatool::ActorRecord> source;
  for (const auto& words : records) source.push_back({words});
  std::vector<uint8_t> bytes = datatool::writeActorBlock(source);
  ByteArray* block = newByteArray(static_cast<int32_t>(bytes.size()));
  for (size_t i = 0; i < bytes.size(); ++i) (*block)[static_cast<int32_t>(i)] = static_cast<int8_t>(bytes[i]);
  return block;
}
