/*
 * Keeps references in an array that is swapped for a larger one when full. Lookups are bounded by
 * elementCount, not by the capacity, and when the heap cannot hold a larger array the vector stays
 * as it was and the new element is dropped.
 */
#include "runtime/classlib/Vector.h"

#include "runtime/Array.h"
#include "runtime/Class.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"
#include "runtime/StringPool.h"
#include "runtime/StringPoolIndex.h"
#include "runtime/classlib/System.h"

java_util_Vector* java_util_Vector::create(int32_t initialCapacity, int32_t capacityIncrement) {
  if (initialCapacity < 0) {
    throwNew(ExceptionClass::kIllegalArgument, StringPool::get(StringPoolIndex::kStrNegativeCapacity));
    return nullptr;
  }
  java_util_Vector* vector = newObject<java_util_Vector>(capacityIncrement);
  if (!vector) return nullptr;
  vector->elementData = newObjectArray(0, initialCapacity);
  // The constructor leaves elementData null and the other methods use it unchecked, so a vector
  // without its array is not handed out.
  return vector->elementData ? vector : nullptr;
}

java_util_Vector::java_util_Vector(int32_t capacityIncrement)
    : Object(kClassIndex), elementData(nullptr), elementCount(0), capacityIncrement(capacityIncrement) {
  Class::registerRefFields(this, {&elementData});
}

void java_util_Vector::removeAllElements() {
  for (int32_t i = 0; i < elementCount; ++i) (*elementData)[i] = nullptr;
  elementCount = 0;
}

void java_util_Vector::ensureCapacityHelper(int32_t minimum) {
  int32_t old = elementData->length;
  // A full array of 10 grows to 20 with increment 0 and to 13 with increment 3. Doubling 0 gives
  // 0, which the minimum then lifts to 1.
  int64_t capacity = capacityIncrement > 0 ? int64_t{old} + capacityIncrement : int64_t{old} * 2;
  if (capacity < minimum) capacity = minimum;
  ObjectArray* grown = newObjectArray(0, static_cast<int32_t>(capacity));
  if (!grown) return;
  java_lang_System::arraycopy(elementData, 0, grown, 0, elementCount);
  elementData = grown;
}

void java_util_Vector::addElement(Object* object) {
  if (elementCount == elementData->length) ensureCapacityHelper(elementCount + 1);
  // Still full: the heap had no room for a larger array (already logged).
  if (elementCount == elementData->length) return;
  (*elementData)[elementCount++] = object;
}

Object* java_util_Vector::elementAt(int32_t index) {
  if (index < 0 || index >= elementCount) {
    throwArrayIndexOutOfBounds(index);
    return nullptr;
  }
  return (*elementData)[index];
}

int32_t java_util_Vector::indexOf(Object* object, int32_t from) {
  for (int32_t i = from < 0 ? 0 : from; i < elementCount; ++i) {
    Object* element = (*elementData)[i];
    // A null `object` has no equals to call, so it is matched by comparing the element with null.
    if (object ? object->equals(element) : !element) return i;
  }
  return -1;
}
