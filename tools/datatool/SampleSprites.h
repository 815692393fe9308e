#pragma once
// The sample game's pictures, drawn in code: outlined shapes of one colour per kind of actor, a
// pose per animation that differs from its neighbours, body (rectangle 0, bottom on the feet
// line) and attack (rectangle 1) rectangles that match the drawing, the HUD, the icons, the touch
// pad, the popup box and portraits, and the tiles with their patterns.

#include <cstdint>
#include <vector>

namespace datatool {

constexpr int kLevelSpriteCount = 71;
constexpr int kTileSpriteCount = 10;

// The animation counts the game reads past: every state its actors enter lies below them.
namespace SampleAnims {
inline constexpr int kPlayer = 330;
inline constexpr int kZones = 12;
inline constexpr int kHud = 70;
inline constexpr int kIcons = 105;
inline constexpr int kSquadBoss = 37;
inline constexpr int kSquad = 32;
inline constexpr int kBlock = 18;
inline constexpr int kDuelBoss = 27;
inline constexpr int kSoldier = 180;
}  // namespace SampleAnims

// The bank of level sprite `id` (0..70); empty for the ids the sample game does not use.
std::vector<uint8_t> sampleLevelSprite(int id);

// The tile bank of tile pack entry `entry` (0..9): one animation per tile, each a 30 x 30 cell
// drawn from its top left corner, in the colours of the entry's theme.
std::vector<uint8_t> sampleTileSprite(int entry);

}  // namespace datatool
