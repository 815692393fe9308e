/*
 * Builds nested arrays from the outermost level inwards, dropping one descriptor character and one
 * length at each recursion.
 */
#include "runtime/MultiArray.h"

#include "runtime/Array.h"
#include "runtime/OperandFrame.h"

namespace {

Array* newArrayOfKind(char kind, int32_t length) {
  switch (kind) {
    case 'B': return newByteArray(length);
    case 'C': return newCharArray(length);
    case 'D': return newDoubleArray(length);
    case 'F': return newFloatArray(length);
    case 'I': return newIntArray(length);
    case 'J': return newLong64Array(length);
    case 'S': return newShortArray(length);
    case 'Z': return newBoolArray(length);
    default: return newObjectArray(0, length);
  }
}

}  // namespace

void multiANewArray(OperandFrame* frame, const char* descriptor, int dimensions) {
  int32_t lengths[kMaxArrayDimensions] = {};
  // The innermost length is popped first, so the slots fill from the back: for [2][3], 3 goes to
  // lengths[1], then 2 to lengths[0].
  for (int i = dimensions - 1; i >= 0; --i) lengths[i] = frame->popInt();
  frame->pushRef(newMultiArray(descriptor, dimensions, lengths));
}

ObjectArray* newMultiArray(const char* descriptor, int dimensions, const int32_t* lengths) {
  ObjectArray* outer = newObjectArray(0, lengths[0]);
  if (outer) fillMultiArray(outer, descriptor + 1, dimensions - 1, lengths + 1);
  return outer;
}

void fillMultiArray(ObjectArray* array, const char* descriptor, int dimensions, const int32_t* lengths) {
  if (dimensions < 1) return;
  for (int32_t i = 0; i < array->length; ++i) {
    Object* element;
    if (dimensions == 1) {
      // For "[[I" with lengths {2, 3}, this level sees "[I" and {3}: descriptor[1] is 'I', so both
      // outer elements become int arrays of 3.
      element = newArrayOfKind(descriptor[1], lengths[0]);
    } else {
      // A failed allocation leaves a null element here, and the loop carries on with the next one.
      ObjectArray* inner = newObjectArray(0, lengths[0]);
      if (inner) fillMultiArray(inner, descriptor + 1, dimensions - 1, lengths + 1);
      element = inner;
    }
    // Read the outer buffer only now: creating the element may have moved it.
    (*array)[i] = element;
  }
}
