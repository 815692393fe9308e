#pragma once
// Byte offsets of the saved game's 512-byte record. Sixteen-bit values are little-endian, read
// back sign-extended; single bytes are signed.

#include <cstdint>

class ByteArray;

namespace SaveRecord {
inline constexpr int32_t kSize = 512;
inline constexpr int32_t kDifficulty = 8;
inline constexpr int32_t kPromotionVisited = 10;
inline constexpr int32_t kLevelReached = 14;  // the level to continue
inline constexpr int32_t kCheckpointId = 15;  // 16-bit, 0 none
inline constexpr int32_t kMaxLife = 27;       // 16-bit
inline constexpr int32_t kCollectibles = 31;  // 16-bit
inline constexpr int32_t kCheckpointStat0 = 35;  // 16-bit: statistic 0 at the checkpoint
inline constexpr int32_t kNextMaxLife = 43;   // 16-bit: the maximum life at the next level start
inline constexpr int32_t kNextMaxLifeBase = 45;
inline constexpr int32_t kNextCarry = 47;     // 16-bit
inline constexpr int32_t kLevelStat5 = 51;   // 16-bit per level: its best statistic 5
inline constexpr int32_t kGameFinished = 70;
inline constexpr int32_t kControlMode = 75;
inline constexpr int32_t kBestScores = 76;    // 16-bit per difficulty d and level n, at 2 x (9d + n)

// The 16-bit value at `offset`: low byte unsigned plus high byte signed x 256.
int32_t readShort(ByteArray* record, int32_t offset);
// The low 16 bits of `value`.
void writeShort(ByteArray* record, int32_t offset, int32_t value);
}  // namespace SaveRecord
