#pragma once
// The program's only log: one printf-style line per message on standard output.

#if defined(__GNUC__)
#define KS_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))
#else
#define KS_PRINTF(fmt, args)
#endif

// Formats into a 1,024-byte line (longer text is cut) and prints it with a line feed.
void logLine(const char* format, ...) KS_PRINTF(1, 2);
