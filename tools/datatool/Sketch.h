#pragma once
// The drawing kit of the sample pictures: a bank of outlined shapes built frame by frame, whose
// modules of the same kind, size and colour are shared by every frame that uses them.

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "tools/datatool/SpriteBankWriter.h"

namespace datatool {

inline constexpr uint32_t kOpaque = 0xFF000000u;

// Eight accents that tell neighbouring animations apart.
inline constexpr uint32_t kAccents[8] = {0xFFF0C020, 0xFFE04040, 0xFF40D060, 0xFF40C0F0,
                                         0xFFF080F0, 0xFFFFFFFF, 0xFFF08020, 0xFF8060FF};

// The ticks of a pose held on one long frame, until a handler ends it.
inline constexpr int kHeldTicks = 250;

// A colour darkened to a third: the outline of a shape of that colour.
inline uint32_t outlineOf(uint32_t colour) {
  uint32_t r = (colour >> 16 & 0xFF) / 3, g = (colour >> 8 & 0xFF) / 3, b = (colour & 0xFF) / 3;
  return kOpaque | r << 16 | g << 8 | b;
}

inline uint32_t lighter(uint32_t colour, int amount) {
  auto up = [amount](uint32_t c) { return c + amount > 255 ? 255u : c + amount; };
  return (colour & 0xFF000000u) | up(colour >> 16 & 0xFF) << 16 | up(colour >> 8 & 0xFF) << 8 | up(colour & 0xFF);
}

// Builds one bank of drawn modules: shapes are added to the frame being drawn, modules of the
// same kind, size and colour are shared by every frame that uses them.
class Sketch {
 public:
  Sketch() { bank_.flags = BankFlag::kWideModuleSize | BankFlag::kWideFrameValues | BankFlag::kComputedBounds | BankFlag::kFrameRects; }

  // Starts a new frame; its index.
  int frame() {
    bank_.frames.emplace_back();
    return static_cast<int>(bank_.frames.size()) - 1;
  }

  // A filled rectangle with a darker outline.
  void box(int x, int y, int w, int h, uint32_t colour) {
    plain(x, y, w, h, colour);
    if (w > 2 && h > 2) add(ModuleKind::kRectOutline, x, y, w, h, outlineOf(colour), 0, 0);
  }
  // A filled rectangle without an outline.
  void plain(int x, int y, int w, int h, uint32_t colour) {
    if (w > 0 && h > 0) add(ModuleKind::kFilledRect, x, y, w, h, colour, 0, 0);
  }
  // A filled ellipse with a darker outline.
  void disc(int x, int y, int w, int h, uint32_t colour) {
    add(ModuleKind::kFilledArc, x, y, w, h, colour, 0, 360);
    add(ModuleKind::kArcOutline, x, y, w, h, outlineOf(colour), 0, 360);
  }
  void ring(int x, int y, int w, int h, uint32_t colour) { add(ModuleKind::kArcOutline, x, y, w, h, colour, 0, 360); }

  // Rectangle 0 (the body) and 1 (the attack) of the frame being drawn, as {x, y, w, h}.
  void rects(BankRect body, BankRect attack = {}) {
    bank_.frames.back().rects = {body, attack};
  }

  // An animation of `frames`, each shown `ticks` game ticks.
  void anim(const std::vector<int>& frames, int ticks = 2) {
    BankAnim a;
    for (int f : frames) a.frames.push_back({f, ticks, 0, 0, 0});
    bank_.anims.push_back(a);
  }

  int animCount() const { return static_cast<int>(bank_.anims.size()); }
  std::vector<uint8_t> bytes() const { return writeSpriteBank(bank_); }

 private:
  void add(ModuleKind kind, int x, int y, int w, int h, uint32_t colour, int p0, int p1) {
    auto key = std::make_tuple(static_cast<int>(kind), w, h, colour, p0, p1);
    auto found = modules_.find(key);
    int index;
    if (found != modules_.end()) {
      index = found->second;
    } else {
      BankModule m;
      m.kind = kind;
      m.w = w, m.h = h;
      m.colour = colour;
      m.params[0] = p0, m.params[1] = p1;
      index = static_cast<int>(bank_.modules.size());
      bank_.modules.push_back(m);
      modules_[key] = index;
    }
    bank_.frames.back().modules.push_back({index, x, y, 0, 0});
  }

  SpriteBank bank_;
  std::map<std::tuple<int, int, int, uint32_t, int, int>, int> modules_;
};

}  // namespace datatool
