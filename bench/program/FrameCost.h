#pragma once
// What FrameCostProgram reports to FrameCostBench through a pipe.

struct FrameCost {
  double startUpMs = 0;  // from the exec to the first presented frame
  double cpuPerFrameMs = 0;
  double residentMb = 0;  // at the last measured frame
  int threads = 0;        // the most seen at a frame
  int frames = 0;         // measured, after the warm-up
};
