#include "tests/support/DeadStack.h"

#include <cstddef>

// Uninstrumented, so the array fills the frame without redzones that would keep old words.
[[gnu::noinline, gnu::no_sanitize_address]] void clearDeadStack() {
  volatile unsigned char area[32768];
  for (size_t i = 0; i < sizeof area; ++i) area[i] = 0;
}
