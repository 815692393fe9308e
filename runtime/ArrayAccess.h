#pragma once
// What the runtime core (the collector, the operand frame) needs of an array of any of the nine
// array classes: its element buffer and length, defined with the arrays in runtime/Array.cpp.

#include <cstdint>

class Object;

struct ArrayElements {
  void* elements;  // null for an empty array
  int32_t length;
};

ArrayElements arrayElements(const Object* array);
