#pragma once
// The string pool: every string literal of the game and library classes, by index.

class StaticClass;
class String;

namespace StringPool {
// Loads "/constants.bin" into the block's string pool.
void load(StaticClass& statics);
// Entry `index` of the current application's pool, or null.
String* get(int index);
}  // namespace StringPool
