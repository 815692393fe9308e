#pragma once
// The string pool: every string literal of the game and library classes, by index (the names
// are in runtime/StringPoolIndex.h). Loaded once at start-up from the archive's "/constants.bin";
// its texts are permanent until the application closes.

class StaticClass;
class String;
class java_io_InputStream;

namespace StringPool {
// Loads "/constants.bin" into the block's string pool; false, after a log line, when it is
// missing, cannot be read whole or holds fewer entries than the code names: the program cannot
// run without its literals.
bool load(StaticClass& statics);
// Reads a constants file from `in` into the block's pool: a big-endian count, then that many
// modified UTF-8 texts. False when it is cut short or malformed (the error left pending) or
// the count is negative or larger than the bytes left could hold.
bool read(StaticClass& statics, java_io_InputStream* in);
// Entry `index` of the current application's pool, or null.
String* get(int index);
}  // namespace StringPool
