/*
 * Formats on the stack, keeping at most 1,023 characters, and flushes after every line.
 */
#include "runtime/Log.h"

#include <cstdarg>
#include <cstdio>

void logLine(const char* format, ...) {
  char line[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  std::fputs(line, stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}
