#pragma once
// Every runtime check that finds a bad argument logs its message, then this.

// Logs "stacktrace:" and the method-name stack, newest first, as one log line.
void printCurrentStackTrace();
