#pragma once
// Arrays filled from constant tables: the class initialisers of the game build their fixed
// tables (menus, level data, sprite sets) with these.

#include <cstdint>
#include <initializer_list>

class BoolArray;
class ByteArray;
class IntArray;
class ObjectArray;

// A new int[] holding `values`, or null when the heap refuses it.
IntArray* intArrayOf(std::initializer_list<int32_t> values);
ByteArray* byteArrayOf(std::initializer_list<int8_t> values);
// A bool[] of `length` entries, every one `value`.
BoolArray* boolArrayFilled(int32_t length, bool value);
// An Object[] of int[] rows, one per list (a table of tables).
ObjectArray* intTablesOf(std::initializer_list<std::initializer_list<int32_t>> rows);

// An int[columns][rows]: an Object[] of int[] columns.
ObjectArray* newIntGrid(int32_t columns, int32_t rows);

// `object` as the array class ArrayT, or null when it is another class (a typed-array entry of
// the wrong kind is as good as a missing one).
template <class ArrayT, class ObjectT>
ArrayT* arrayOrNull(ObjectT* object) {
  return object && object->classIndex == ArrayT::kClassIndex ? static_cast<ArrayT*>(object) : nullptr;
}
