/*
 * Computes a quarter turn of cosines, derives the sines from it and wraps both as typed arrays in
 * a pack. A failure in either array or in the pack yields no result.
 */
#include "tools/datatool/TrigonometryPack.h"

#include <cmath>
#include <numbers>

#include "tools/datatool/PackWriter.h"
#include "tools/datatool/TypedArrayWriter.h"

namespace datatool {

namespace {
constexpr int kQuarter = 64;
constexpr int kTurn = 256;
constexpr double kUnit = 256.0;
}  // namespace

std::vector<int32_t> cosineTable() {
  std::vector<int32_t> table;
  // The end point is included, giving 65 values: 256 at i = 0, 181 at 32, 0 at 64.
  for (int i = 0; i <= kQuarter; i++) table.push_back(static_cast<int32_t>(std::lround(kUnit * std::cos(i * 2 * std::numbers::pi / kTurn))));
  return table;
}

std::optional<std::vector<uint8_t>> trigonometryPack() {
  std::vector<int32_t> cosines = cosineTable();
  // sin(i) = cos(64 - i), so the reversed cosines are the sines, rising from 0 to 256.
  std::vector<int32_t> sines(cosines.rbegin(), cosines.rend());
  auto cosineEntry = writeTypedArray(TypedArray::ints(cosines));
  auto sineEntry = writeTypedArray(TypedArray::ints(sines));
  if (!cosineEntry || !sineEntry) return std::nullopt;
  PackWriter pack;
  pack.add(PackEntry::plain(0, *cosineEntry));
  pack.add(PackEntry::packed(0, *sineEntry));
  auto files = pack.build();
  if (!files) return std::nullopt;
  return std::move(files->front());
}

}  // namespace datatool
