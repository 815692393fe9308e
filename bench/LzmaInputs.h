#pragma once
// The kinds of data the LZMA benchmark decodes, made at run time: text from a word generator,
// executables (slices of the machine's own ELF programs), already compressed data (zlib output)
// and sprite-like palette-indexed pixels. Each maker gives `size` bytes; `variant` picks another
// input of the same kind.

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace bench {

inline std::vector<uint8_t> textInput(size_t size, uint32_t variant) {
  std::mt19937 random(variant * 7919 + 1);
  static const char* const kSyllables[] = {"ka", "stre", "lo", "om", "bre", "vant", "the", "and", "in", "ar",
                                           "en", "ti", "on", "mu", "ra", "sel", "or", "di", "ne", "qua"};
  std::vector<std::string> words(2000);
  for (std::string& word : words)
    for (int n = 1 + static_cast<int>(random() % 3); n > 0; --n) word += kSyllables[random() % std::size(kSyllables)];
  // Zipf-like: low word numbers are far more common.
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  auto pick = [&] { return words[static_cast<size_t>(std::pow(unit(random), 3.0) * words.size()) % words.size()]; };
  std::string text;
  while (text.size() < size) {
    std::string sentence = pick();
    sentence[0] = static_cast<char>(std::toupper(sentence[0]));
    for (int n = 4 + static_cast<int>(random() % 12); n > 0; --n) sentence += (random() % 9 ? " " : ", ") + pick();
    text += sentence + (random() % 5 ? ". " : ".\n");
  }
  return {text.begin(), text.begin() + static_cast<ptrdiff_t>(size)};
}

// The machine's ELF programs in name order, read until `size` bytes are gathered; each variant
// starts at another program.
inline std::vector<uint8_t> executableInput(size_t size, uint32_t variant) {
  std::vector<std::filesystem::path> programs;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/usr/bin", error))
    if (entry.is_regular_file(error) && entry.file_size(error) > 4096) programs.push_back(entry.path());
  std::sort(programs.begin(), programs.end());
  std::vector<uint8_t> out;
  for (size_t i = 0; i < programs.size() && out.size() < size; ++i) {
    std::ifstream file(programs[(i + variant * 37) % programs.size()], std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.size() < 4 || bytes[0] != 0x7F || bytes[1] != 'E' || bytes[2] != 'L' || bytes[3] != 'F') continue;
    out.insert(out.end(), bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(std::min(bytes.size(), size - out.size())));
  }
  out.resize(size);
  return out;
}

// zlib output of text, as an entry holding an already compressed file would.
inline std::vector<uint8_t> compressedInput(size_t size, uint32_t variant) {
  std::vector<uint8_t> out;
  for (uint32_t part = 0; out.size() < size; ++part) {
    std::vector<uint8_t> text = textInput(std::max<size_t>(size * 3, 1 << 16), variant * 1000 + part);
    uLongf length = compressBound(static_cast<uLong>(text.size()));
    std::vector<uint8_t> packed(length);
    compress2(packed.data(), &length, text.data(), static_cast<uLong>(text.size()), 6);
    out.insert(out.end(), packed.begin(), packed.begin() + static_cast<ptrdiff_t>(length));
  }
  out.resize(size);
  return out;
}

// Sprites of palette indices: a transparent background (0), filled ellipses in a few colours with
// a darker outline, and rows that often repeat the row above.
inline std::vector<uint8_t> spriteInput(size_t size, uint32_t variant) {
  std::mt19937 random(variant * 104729 + 5);
  std::vector<uint8_t> out;
  while (out.size() < size) {
    int w = 8 + static_cast<int>(random() % 57), h = 8 + static_cast<int>(random() % 57);
    uint8_t base = static_cast<uint8_t>(1 + random() % 200);
    double cx = w / 2.0, cy = h / 2.0, rx = w / 2.0, ry = h / 2.0;
    for (int y = 0; y < h; ++y) {
      if (y > 0 && random() % 3 == 0) {
        out.insert(out.end(), out.end() - w, out.end());
        continue;
      }
      for (int x = 0; x < w; ++x) {
        double d = (x - cx) * (x - cx) / (rx * rx) + (y - cy) * (y - cy) / (ry * ry);
        uint8_t shade = static_cast<uint8_t>(base + (x * 3 / w) + (random() % 16 == 0));
        out.push_back(d > 1.0 ? 0 : d > 0.8 ? static_cast<uint8_t>(base + 7) : shade);
      }
    }
  }
  out.resize(size);
  return out;
}

}  // namespace bench
