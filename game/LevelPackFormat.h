#pragma once
// The entries of a level pack: the actor block, the cut-scene block and the map layers, each layer
// its cells, then its header, then (all but the collision map) its flips. The loader, datatool's
// writer and the level-data fuzzer share them.

#include <cstdint>

namespace LevelPackEntry {
inline constexpr int32_t kActorBlock = 0;
inline constexpr int32_t kCollision = 1;
inline constexpr int32_t kTiles = 4;  // the second tile layer
inline constexpr int32_t kScripts = 7;
inline constexpr int32_t kFar = 8;
inline constexpr int32_t kFront = 11;  // the third tile layer
inline constexpr int32_t kCount = 14;  // entry 3 is left empty

// Where a layer's header and flips stand, from its cells' entry.
inline constexpr int32_t kHeader = 1;
inline constexpr int32_t kFlips = 2;
}  // namespace LevelPackEntry
