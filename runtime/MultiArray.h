#pragma once
// Multi-dimensional arrays: an ObjectArray of arrays, as the descriptors "[[I" and "[[LcActor;"
// ask. lengths[0] is the outermost dimension.

#include <cstdint>

class ObjectArray;
class OperandFrame;

// The most dimensions an array type can have.
inline constexpr int kMaxArrayDimensions = 255;

// Pops one length per dimension (the top is the innermost) and pushes the new array.
void multiANewArray(OperandFrame* frame, const char* descriptor, int dimensions);

// The outer ObjectArray of lengths[0] elements, filled for the remaining dimensions.
ObjectArray* newMultiArray(const char* descriptor, int dimensions, const int32_t* lengths);

// Gives every element of `array` a new array of lengths[0] elements. `descriptor` is the
// element type ("[I", "[[I", "[LcActor;"): with one dimension left its letter picks the kind,
// with more each element is an ObjectArray filled again; with none the elements stay null.
void fillMultiArray(ObjectArray* array, const char* descriptor, int dimensions, const int32_t* lengths);
