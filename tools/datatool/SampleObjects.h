#pragma once
// The small objects and effects: the pulsing shapes that most object banks are drawn as (pickups,
// containers, shots, platforms ...), the collectible token, the player's shadow, the blinking
// zone and the burst.

#include <cstdint>
#include <vector>

namespace datatool {

// Animations that show each frame for one game tick, a burst's pace.
struct QuickAnims {
  int first = 0, last = -1;
  bool has(int a) const { return a >= first && a <= last; }
};

// A bank of `count` animations of one kind of object in `colour`: a shape of `w` x `h` standing
// on the feet line, pulsing over four frames; every fourth animation is a "taken" one that
// bursts outward, and each animation's size steps so that neighbours differ. The bursts and the
// `quick` animations play a frame a tick.
std::vector<uint8_t> objectSprite(int count, uint32_t colour, int w, int h, bool round, QuickAnims quick = {});

// The effects' colour: the dust, debris and hit sparks.
inline constexpr uint32_t kEffectColour = 0xFFFFA040;

// The hit sparks: the effects' look, but the spark of a batted missile (animation 4) harms only
// at a small point at the missile's middle.
std::vector<uint8_t> hitSparkSprite();

std::vector<uint8_t> shadowSprite();
std::vector<uint8_t> tokenSprite();
std::vector<uint8_t> blinkingZoneSprite();
std::vector<uint8_t> burstSprite();

}  // namespace datatool
