/*
 * Builds text in place: each append is an insertion at `length`, and both `insert` overloads that
 * copy units run the same three steps. `openGap` checks the offset, grows the block if needed and
 * moves the tail up; the copy fills the gap; `setLength` then counts the new units, writes the
 * zero and hides the rest again. When the offset is bad or memory runs out, the text stays as it
 * was and the chain goes on.
 */
#include "runtime/StringBuffer.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "runtime/Application.h"
#include "runtime/HeapPoisoning.h"
#include "runtime/Memory.h"
#include "runtime/StackTrace.h"
#include "runtime/String.h"

StringBuffer::StringBuffer(int32_t capacity) : Object(kClassIndex) {
  if (capacity > 0) grow(capacity);
}

// For "abc" the capacity is 4, just what `append` asks for (0 + 3 + 1), so the text goes in
// without a second growth.
StringBuffer::StringBuffer(String* text) : StringBuffer(text->length() + 1) { append(text); }

StringBuffer::~StringBuffer() {
  if (buffer) ksl_free(buffer);
  buffer = nullptr;
}

// Each call empties the one shared buffer, so a caller must be done with its text before anything
// else calls this. Null when the buffer cannot be created.
StringBuffer* StringBuffer::scratch() {
  Application* app = getApplication();
  if (!app->scratchBuffer) app->scratchBuffer = newObject<StringBuffer>(kScratchCapacity);
  if (app->scratchBuffer) app->scratchBuffer->setLength(0);
  return app->scratchBuffer;
}

String* StringBuffer::toString() { return String::create(this); }

void StringBuffer::setLength(int32_t n) {
  if (n > capacity && !grow(n)) return;
  exposeUnits();
  // False for n equal to the capacity, which leaves no unit for the zero, and for 0 on a buffer
  // without a block.
  if (n < capacity) buffer[n] = 0;
  length = n;
  hideUnitsPastLength();
}

void StringBuffer::exposeUnits() {
  if (buffer) poisoning::unpoison(buffer, sizeof(uint16_t) * static_cast<size_t>(capacity));
}

// The zero unit at `length` stays readable with the text.
void StringBuffer::hideUnitsPastLength() {
  int32_t shown = std::min(length + 1, capacity);
  if (buffer) poisoning::poison(buffer + shown, sizeof(uint16_t) * static_cast<size_t>(capacity - shown));
}

// Growth doubles, at least to what is needed; the old units move to the new block.
bool StringBuffer::grow(int32_t needed) {
  // Capacity 256 with 261 needed gives 512; capacity 8 with 30 needed gives 30.
  int32_t grown = static_cast<int32_t>(std::max<int64_t>(2 * int64_t{capacity}, needed));
  auto* block = static_cast<uint16_t*>(ksl_malloc(sizeof(uint16_t) * static_cast<size_t>(grown)));
  if (!block) return false;
  // `buffer` is read after the allocation, which may have moved it.
  if (buffer) {
    std::memcpy(block, buffer, sizeof(uint16_t) * static_cast<size_t>(length));
    ksl_free(buffer);
  }
  buffer = block;
  capacity = grown;
  // Comes after `buffer` is set: the heap moves a block only while its registered owner field
  // holds its address.
  registerBufferOwner(&buffer);
  hideUnitsPastLength();
  return true;
}

bool StringBuffer::openGap(int32_t offset, int32_t count) {
  if (offset < 0 || offset > length) {
    logWithStackTrace("StringBuffer insert offset");
    return false;
  }
  int64_t needed = int64_t{length} + count + 1;
  if (capacity < needed && !grow(static_cast<int32_t>(needed))) return false;
  // Needed even after growing, since `grow` hides what lies past the old length.
  exposeUnits();
  // With length 5, offset 2 and count 3, units 2 to 4 move to 5 to 7. The ranges can overlap,
  // hence memmove.
  if (offset < length)
    std::memmove(buffer + offset + count, buffer + offset, sizeof(uint16_t) * static_cast<size_t>(length - offset));
  return true;
}

StringBuffer* StringBuffer::insert(int32_t offset, const uint16_t* units, int32_t count) {
  if (!openGap(offset, count)) return this;
  std::memcpy(buffer + offset, units, sizeof(uint16_t) * static_cast<size_t>(count));
  setLength(length + count);
  return this;
}

StringBuffer* StringBuffer::insert(int32_t offset, String* text) {
  if (!text) {
    static constexpr uint16_t kNull[] = {'n', 'u', 'l', 'l'};
    return insert(offset, kNull, 4);
  }
  int32_t count = text->length();
  if (!openGap(offset, count)) return this;
  // The text's characters are read only now: growing may have moved them.
  std::memcpy(buffer + offset, text->chars, sizeof(uint16_t) * static_cast<size_t>(count));
  setLength(length + count);
  return this;
}

StringBuffer* StringBuffer::insertChar(int32_t offset, uint16_t unit) { return insert(offset, &unit, 1); }

StringBuffer* StringBuffer::append(String* text) { return insert(length, text); }

StringBuffer* StringBuffer::append(Object* object) { return append(object ? object->toString() : nullptr); }

StringBuffer* StringBuffer::appendBoolean(int32_t value) { return appendAscii(value == 1 ? "true" : "false"); }

StringBuffer* StringBuffer::appendChar(uint16_t unit) { return insert(length, &unit, 1); }

StringBuffer* StringBuffer::append(int32_t value) {
  // The longest value, -2147483648, takes 11 characters and the zero.
  char text[16];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
  return appendAscii(text);
}

StringBuffer* StringBuffer::append(int64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "%" PRId64, value);
  return appendAscii(text);
}

// Value texts are short ASCII, copied through the stack without a temporary object.
StringBuffer* StringBuffer::appendAscii(const char* text) {
  // Has no bounds check: the longest text passed in is a 64-bit minimum, 20 characters.
  uint16_t units[24];
  int32_t count = 0;
  while (text[count]) {
    units[count] = static_cast<unsigned char>(text[count]);
    ++count;
  }
  return insert(length, units, count);
}
