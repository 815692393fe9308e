/*
 * Builds an array in two steps, the object first and its element block second. A constructor has
 * no result to report failure with, so the factories look at the buffer afterwards and answer
 * null. The buffer field itself is registered as the block's owner, so allocation and release both
 * go through that field.
 */
#include "runtime/Array.h"

#include <cstring>

#include "runtime/ArrayAccess.h"
#include "runtime/Log.h"
#include "runtime/Memory.h"
#include "runtime/StackTrace.h"
#include "runtime/String.h"

namespace {
constexpr int kOutsideIndexesLogged = 10;
}  // namespace

void arrayIndexOutside(int32_t index, int32_t length) {
  if constexpr (kAssertsOn) kastreloAssertFailed("i >= 0 && i < length", __FILE__, __LINE__);
  // One count serves arrays of all element types, so the eleventh report is silent whichever array
  // causes it.
  static int logged = 0;
  if (logged >= kOutsideIndexesLogged) return;
  ++logged;
  logLine("array index %d outside an array of %d elements: read as 0, not written", index, length);
}

Array::Array(uint16_t classIndex, int32_t length) : Object(classIndex), length(length), buffer(nullptr) {
  if (length < 0) {
    logWithStackTrace("length of array should be >= 0");
  }
}

Array::~Array() {
  if (buffer) ksl_free(buffer);
  buffer = nullptr;
}

void Array::allocBuffer(int32_t elementSize) {
  if (length < 1) return;
  // Widening before the multiplication lets 600,000,000 doubles come to 4,800,000,000 bytes where
  // size_t has 64 bits, instead of overflowing int32_t.
  buffer = ksl_malloc(static_cast<size_t>(length) * static_cast<size_t>(elementSize));
  if (!buffer) {
    logWithStackTrace("allocBuffer=null");
    return;
  }
  registerBufferOwner(&buffer);
}

String* CharArray::toString() {
  // The length is tested first, so an empty array's null buffer is not read; units 72, 105, 0, 33
  // give n = 2.
  int32_t n = 0;
  while (n < length && elements()[n] != 0) ++n;
  return String::create(this, 0, n);
}

namespace {

// An array whose elements could not be allocated is garbage for the collector, not a result.
template <class A>
A* newArray(int32_t length) {
  A* array = newObject<A>(length);
  // Length 0 has no buffer by design and still counts as success.
  if (array && length >= 1 && !array->buffer) return nullptr;
  return array;
}

}  // namespace

ObjectArray* newObjectArray(int, int32_t length) { return newArray<ObjectArray>(length); }
BoolArray* newBoolArray(int32_t length) { return newArray<BoolArray>(length); }
ByteArray* newByteArray(int32_t length) { return newArray<ByteArray>(length); }
CharArray* newCharArray(int32_t length) { return newArray<CharArray>(length); }
ShortArray* newShortArray(int32_t length) { return newArray<ShortArray>(length); }
IntArray* newIntArray(int32_t length) { return newArray<IntArray>(length); }
Long64Array* newLong64Array(int32_t length) { return newArray<Long64Array>(length); }
FloatArray* newFloatArray(int32_t length) { return newArray<FloatArray>(length); }
DoubleArray* newDoubleArray(int32_t length) { return newArray<DoubleArray>(length); }

ArrayElements arrayElements(const Object* array) {
  auto* a = static_cast<const Array*>(array);
  // After a failed allocation the count is 0 whatever the length field says, so a walk over the
  // result never touches null.
  return {a->buffer, a->buffer ? a->length : 0};
}
