/*
 * Builds repeatable sample bytes by appending randomly chosen kinds of chunk until the wanted size
 * is reached; the same size and seed give the same bytes.
 */
#pragma once
// Test and benchmark data shaped like the game's pack entries: text, rows of palette indices with
// runs and repeated rows (sprites), and short stretches of noise.

#include <cstdint>
#include <string>
#include <vector>

inline std::vector<uint8_t> mixedSample(size_t size, uint32_t seed = 1) {
  static const char* const kWords[] = {"the ", "guard ", "climbs ", "ledge ", "chain ", "level ", "shadow ",
                                       "swings ", "boss ", "\n", "of ", "and ", "Ombrevant ", "31 ", "lantern "};
  std::vector<uint8_t> out;
  out.reserve(size);
  auto next = [&seed] {
    // The seed is the by-value argument, so no state survives a call. The upper 16 bits are
    // returned because the low bits of such a generator repeat quickly.
    seed = seed * 1103515245u + 12345u;
    return seed >> 16;
  };
  while (out.size() < size) {
    switch (next() % 3) {
      case 0:
        for (int i = 0, n = 20 + next() % 200; i < n; i++) {
          std::string word = kWords[next() % std::size(kWords)];
          out.insert(out.end(), word.begin(), word.end());
        }
        break;
      case 1: {
        int width = 8 + next() % 56;
        std::vector<uint8_t> row(width);
        for (int rows = 4 + next() % 40; rows > 0; rows--) {
          // About one row in three skips the redraw and repeats the row before it.
          if (next() % 3) {
            for (int x = 0; x < width;) {
              uint8_t colour = static_cast<uint8_t>(next() % 16);
              for (int run = 1 + next() % 8; run > 0 && x < width; run--) row[x++] = colour;
            }
          }
          out.insert(out.end(), row.begin(), row.end());
        }
        break;
      }
      default:
        for (int i = 0, n = 16 + next() % 64; i < n; i++) out.push_back(static_cast<uint8_t>(next()));
    }
  }
  // The last chunk can overshoot, so the surplus is cut here.
  out.resize(size);
  return out;
}
