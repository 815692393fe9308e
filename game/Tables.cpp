/*
 * Allocates runtime arrays and fills them from literal lists or one repeated value. A refused
 * allocation comes back as null instead of being written to, so callers must be ready for null.
 */
#include "game/Tables.h"

#include "runtime/Array.h"
#include "runtime/MultiArray.h"

namespace {

template <class ArrayT, class T>
ArrayT* fill(ArrayT* array, std::initializer_list<T> values) {
  if (!array) return nullptr;
  int32_t i = 0;
  for (T v : values) (*array)[i++] = v;
  return array;
}

}  // namespace

IntArray* intArrayOf(std::initializer_list<int32_t> values) {
  return fill(newIntArray(static_cast<int32_t>(values.size())), values);
}

ByteArray* byteArrayOf(std::initializer_list<int8_t> values) {
  return fill(newByteArray(static_cast<int32_t>(values.size())), values);
}

BoolArray* boolArrayFilled(int32_t length, bool value) {
  BoolArray* array = newBoolArray(length);
  for (int32_t i = 0; array && i < length; ++i) (*array)[i] = value;
  return array;
}

// The rows are allocated after the table, which holds them: the table is reachable from the
// caller's local while they are made.
ObjectArray* intTablesOf(std::initializer_list<std::initializer_list<int32_t>> rows) {
  ObjectArray* table = newObjectArray(0, static_cast<int32_t>(rows.size()));
  int32_t i = 0;
  for (const auto& row : rows) {
    // Without a table there is nowhere to keep a row, so the loop ends and null is returned. A row
    // that cannot be allocated leaves just its own slot null.
    if (!table) break;
    (*table)[i++] = intArrayOf(row);
  }
  return table;
}

ObjectArray* newIntGrid(int32_t columns, int32_t rows) {
  const int32_t lengths[] = {columns, rows};
  return newMultiArray("[[I", 2, lengths);
}
