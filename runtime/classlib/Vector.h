#pragma once
// A growable array of references. Growth adds the capacity increment, or doubles when the
// increment is 0 or less; the capacity never shrinks.

#include <cstdint>

#include "runtime/Object.h"

class ObjectArray;

class java_util_Vector : public Object {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("java_util_Vector");

  // A negative capacity raises java_lang_IllegalArgumentException and answers null, as does an
  // exhausted heap (after its log line).
  static java_util_Vector* create(int32_t initialCapacity = 10, int32_t capacityIncrement = 0);

  explicit java_util_Vector(int32_t capacityIncrement);

  virtual int32_t size() { return elementCount; }
  virtual bool isEmpty() { return elementCount == 0; }
  virtual bool contains(Object* object) { return indexOf(object, 0) >= 0; }
  // Clears the elements in use; the capacity stays.
  virtual void removeAllElements();

  void addElement(Object* object);
  // An index outside 0..size-1 raises java_lang_ArrayIndexOutOfBoundsException and answers null.
  Object* elementAt(int32_t index);
  // The first index from `from` whose element is null (for null) or equal to `object`, else -1.
  int32_t indexOf(Object* object, int32_t from);
  void ensureCapacityHelper(int32_t minimum);

  ObjectArray* elementData;  // its length is the capacity
  int32_t elementCount;
  int32_t capacityIncrement;
};
