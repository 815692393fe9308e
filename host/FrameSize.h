#pragma once
// The phone's logical frame: everything is painted at this size and stretched to the window. The
// one host header the platform layer may include directly: it holds constants, no calls.

namespace host {

inline constexpr int kFrameWidth = 800;
inline constexpr int kFrameHeight = 480;

}  // namespace host
