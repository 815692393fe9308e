#pragma once
// Growable UTF-16 text in one library-heap block owned by `buffer`, which may move at any
// library allocation. The unit at `length` is always 0, except right after setLength to exactly
// the capacity: every insertion keeps one spare unit. Growing copies the text, not what lies
// past it, so the units a longer length shows are zero.
//
// Every append and insert answers the buffer itself, so calls chain. Unit and boolean
// appends have names of their own, so that a C++ char or bool never picks the int overload.

#include <cstdint>

#include "runtime/Object.h"

class String;

class StringBuffer : public Object {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("StringBuffer");
  static constexpr int32_t kScratchCapacity = 256;

  // No block for a capacity of 0 or less.
  explicit StringBuffer(int32_t capacity);
  // Capacity the text's length + 1, holding the text.
  explicit StringBuffer(String* text);
  ~StringBuffer() override;

  // The application's buffer that the text decoders share, created on first use and emptied.
  static StringBuffer* scratch();

  String* toString() override;
  // Grows to max(2 x capacity, n) when n is beyond the capacity; new units are zero.
  void setLength(int32_t n);

  // Inserts units that are not in the library heap; a bad offset logs and changes nothing.
  StringBuffer* insert(int32_t offset, const uint16_t* units, int32_t count);
  // null inserts "null".
  StringBuffer* insert(int32_t offset, String* text);
  StringBuffer* insertChar(int32_t offset, uint16_t unit);

  StringBuffer* append(String* text);
  // The object's toString; "null" for null and for a null toString.
  StringBuffer* append(Object* object);
  // "true" when the value is 1, else "false".
  StringBuffer* appendBoolean(int32_t value);
  StringBuffer* appendChar(uint16_t unit);
  StringBuffer* append(int32_t value);
  StringBuffer* append(int64_t value);

  uint16_t* buffer = nullptr;
  int32_t capacity = 0;
  int32_t length = 0;

 private:
  // Steps before the copy of an insertion: checks the offset, grows, moves the tail up.
  bool openGap(int32_t offset, int32_t count);
  bool grow(int32_t needed);
  // Under AddressSanitizer only the text and the zero unit after it are touchable, so that a
  // write past them is reported where it happens; the methods that write beyond expose the block.
  void exposeUnits();
  void hideUnitsPastLength();
  StringBuffer* appendAscii(const char* text);
};
