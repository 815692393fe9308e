/*
 * Ends the process at a failed check, flushing the message first because abort may not.
 */
#include "runtime/Assert.h"

#include <cstdio>
#include <cstdlib>

void kastreloAssertFailed(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: KASTRELO_ASSERT failed: %s\n", file, line, condition);
  std::fflush(stderr);
  std::abort();
}
