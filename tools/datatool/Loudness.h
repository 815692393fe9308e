#pragma once
// One loudness for every sound of the sample game, effects and tunes alike, so that neither
// drowns the other in the mix: each is scaled to the same RMS, lowered where its peaks would come
// too near full scale.

#include <vector>

namespace datatool {

inline constexpr double kTargetRmsDb = -20.0;    // dB of full scale
inline constexpr double kPeakCeilingDb = -1.0;

// The gain that brings `samples` (full scale -1 to 1) to the target RMS, or to the peak ceiling
// when that is lower; 1 for silence.
double loudnessGain(const std::vector<double>& samples);

}  // namespace datatool
