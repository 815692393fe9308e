/*
 * Measures peak and RMS in one pass and turns both limits into linear gains, of which the smaller
 * wins.
 */
#include "tools/datatool/Loudness.h"

#include <algorithm>
#include <cmath>

namespace datatool {

double loudnessGain(const std::vector<double>& samples) {
  double peak = 0, sum = 0;
  for (double s : samples) {
    peak = std::max(peak, std::abs(s));
    sum += s * s;
  }
  // Covers an empty vector too, which would otherwise divide by zero below.
  if (peak == 0) return 1;
  double rms = std::sqrt(sum / static_cast<double>(samples.size()));
  double toTarget = std::pow(10.0, kTargetRmsDb / 20) / rms;
  double toCeiling = std::pow(10.0, kPeakCeilingDb / 20) / peak;
  return std::min(toTarget, toCeiling);
}

}  // namespace datatool
