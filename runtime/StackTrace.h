#pragma once
// Every runtime check that finds a bad argument logs its message, then this.

// Logs "stacktrace:" and the method-name stack, newest first, as one log line.
void printCurrentStackTrace();

// Logs `message` as a line of its own, then the stack trace.
void logWithStackTrace(const char* message);
