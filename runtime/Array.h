#pragma once
// The nine array classes: a small object holding the length and the address of a separately
// allocated, zeroed element buffer in the library heap. The buffer field is the block's
// registered owner, so the heap rewrites it when it moves the block: read the address again
// (elements(), operator[]) after anything that allocates from the library heap.
//
// Every build checks an element index (operator[]): one outside the array stops a build with
// KASTRELO_ASSERTS, and in the player's build reads 0 and writes nowhere, with a log line. Raw
// element pointers (elements()) are for loops that checked their range first.

#include <cstdint>

#include "runtime/Assert.h"
#include "runtime/Object.h"

// An element index outside an array of `length`: stops a build with KASTRELO_ASSERTS; in the
// player's build logs the first few.
void arrayIndexOutside(int32_t index, int32_t length);

class Array : public Object {
 public:
  ~Array() override;
  virtual int32_t elementSize() const = 0;

  int32_t length;
  void* buffer;  // null for a length below 1 and when the allocation failed

 protected:
  // A negative length is logged; the array then has no buffer.
  Array(uint16_t classIndex, int32_t length);
  // length x elementSize zeroed bytes, registered with `buffer` as owner; logs "allocBuffer=null"
  // when neither the library heap nor the system allocator has room.
  void allocBuffer(int32_t elementSize);
};

template <class T, uint16_t Index>
class ArrayOf : public Array {
 public:
  static constexpr uint16_t kClassIndex = Index;
  using Element = T;

  explicit ArrayOf(int32_t length) : Array(Index, length) { allocBuffer(sizeof(T)); }

  int32_t elementSize() const final { return sizeof(T); }
  T* elements() const { return static_cast<T*>(buffer); }
  T& operator[](int32_t i) const {
    if (static_cast<uint32_t>(i) < static_cast<uint32_t>(length)) [[likely]] return elements()[i];
    return outside(i);
  }

 private:
  // A spare element, cleared at each use: reads give 0 and writes land nowhere in the heaps.
  [[gnu::cold, gnu::noinline]] T& outside(int32_t i) const {
    arrayIndexOutside(i, length);
    static T spare;
    spare = T{};
    return spare;
  }
};

// Elements are object starts; the collector follows them.
class ObjectArray final : public ArrayOf<Object*, classIndexOf("ObjectArray")> {
 public:
  using ArrayOf::ArrayOf;
};

class BoolArray final : public ArrayOf<uint8_t, classIndexOf("BoolArray")> {
 public:
  using ArrayOf::ArrayOf;
};

class ByteArray final : public ArrayOf<int8_t, classIndexOf("ByteArray")> {
 public:
  using ArrayOf::ArrayOf;
};

class CharArray final : public ArrayOf<uint16_t, classIndexOf("CharArray")> {
 public:
  using ArrayOf::ArrayOf;
  // The units up to the first zero unit, at most the length.
  String* toString() override;
};

class ShortArray final : public ArrayOf<int16_t, classIndexOf("ShortArray")> {
 public:
  using ArrayOf::ArrayOf;
};

class IntArray final : public ArrayOf<int32_t, classIndexOf("IntArray")> {
 public:
  using ArrayOf::ArrayOf;
};

class Long64Array final : public ArrayOf<int64_t, classIndexOf("Long64Array")> {
 public:
  using ArrayOf::ArrayOf;
};

class FloatArray final : public ArrayOf<float, classIndexOf("FloatArray")> {
 public:
  using ArrayOf::ArrayOf;
};

class DoubleArray final : public ArrayOf<double, classIndexOf("DoubleArray")> {
 public:
  using ArrayOf::ArrayOf;
};

// A new array with every element zero, or null when the object or its buffer cannot be
// allocated (after the allocator's log lines). The element class is ignored (callers pass 0).
ObjectArray* newObjectArray(int elementClass, int32_t length);
BoolArray* newBoolArray(int32_t length);
ByteArray* newByteArray(int32_t length);
CharArray* newCharArray(int32_t length);
ShortArray* newShortArray(int32_t length);
IntArray* newIntArray(int32_t length);
Long64Array* newLong64Array(int32_t length);
FloatArray* newFloatArray(int32_t length);
DoubleArray* newDoubleArray(int32_t length);
