/*
 * Builds and compares strings of 16-bit units, kept either inside the object or in a separately
 * allocated block. Every constructor that stores text goes through allocChars, which picks the
 * storage, writes the closing zero and sets count to include it. The multi-byte decoders first
 * collect units in a StringBuffer, since the final length is unknown until the bytes are walked.
 * Allocation may move buffers, so source pointers are taken after it. Operations that change text
 * work on a fresh copy and leave the receiver as it was.
 */
#include "runtime/String.h"

#include <cstdio>
#include <cstring>
#include <cwchar>

#include "runtime/Array.h"
#include "runtime/Memory.h"
#include "runtime/StackTrace.h"
#include "runtime/StringBuffer.h"

namespace {

// Only the 26 ASCII letters change case; accented and other letters pass through as they are.
uint16_t toUpperAscii(uint16_t unit) { return unit >= 'a' && unit <= 'z' ? unit - ('a' - 'A') : unit; }
uint16_t toLowerAscii(uint16_t unit) { return unit >= 'A' && unit <= 'Z' ? unit + ('a' - 'A') : unit; }

bool isContinuation(uint8_t b) { return (b & 0xC0) == 0x80; }

// Bytes of an array read one at a time, since the decoders allocate while they walk it and the
// array's buffer may move.
uint8_t byteAt(ByteArray* bytes, int32_t i) { return static_cast<uint8_t>((*bytes)[i]); }

}  // namespace

String::~String() {
  // The inline units are part of the object itself, so only a separate block is freed.
  if (chars && chars != inlineChars) ksl_free(chars);
  chars = nullptr;
}

String* String::create(const char* text) {
  String* s = newObject<String>();
  if (s) s->init(text);
  return s;
}

String* String::valueOf(int32_t value) {
  // The longest value, -2147483648, takes 11 characters and the zero, so it fits.
  char text[16];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
  return create(text);
}

// Returns the units to fill, or null when the block cannot be had; the string is then a valid
// empty one, so callers need only skip their copy. A negative size counts as 0.
uint16_t* String::allocChars(int32_t units) {
  if (units < 0) units = 0;
  int32_t n = units + 1;
  // The comparison includes the closing zero, so inline text holds at most kInlineUnits - 1 units.
  if (n <= kInlineUnits) {
    chars = inlineChars;
  } else {
    auto* block = static_cast<uint16_t*>(ksl_malloc(sizeof(uint16_t) * static_cast<size_t>(n)));
    if (!block) {
      chars = inlineChars;
      inlineChars[0] = 0;
      count = 1;
      return nullptr;
    }
    chars = block;
    // Registers the address of the field rather than of the block, since the block may move later
    // while the field stays the way to reach it.
    registerBufferOwner(&chars);
  }
  chars[units] = 0;
  count = n;
  return chars;
}

void String::init(CharArray* array, int32_t offset, int32_t n) {
  uint16_t* units = allocChars(n);
  if (!array) {
    logWithStackTrace("String::init ca=null");
    if (units) std::memset(units, 0, sizeof(uint16_t) * static_cast<size_t>(n));
    return;
  }
  // An empty array has no buffer to copy from.
  if (units && n > 0) std::memcpy(units, array->elements() + offset, sizeof(uint16_t) * static_cast<size_t>(n));
}

void String::initIso8859(ByteArray* bytes, int32_t offset, int32_t n) {
  uint16_t* units = allocChars(n);
  if (!units) return;
  const int8_t* source = bytes->elements() + offset;
  // The cast keeps bytes above 0x7F from being sign-extended: -23 becomes 0x00E9, not 0xFFE9.
  for (int32_t i = 0; i < n; ++i) units[i] = static_cast<uint8_t>(source[i]);
}

void String::init(ByteArray* bytes, int32_t offset, int32_t n) { initIso8859(bytes, offset, n); }

void String::init(ByteArray* bytes) { initIso8859(bytes, 0, bytes->length); }

void String::init(ByteArray* bytes, int32_t offset, int32_t n, String* encoding) {
  if (!encoding) {
    initIso8859(bytes, offset, n);
  } else if (encoding->matchesCStringIgnoreCase("UTF-8") || encoding->matchesCStringIgnoreCase("UTF8")) {
    initUtf8(bytes, offset, n);
  } else if (encoding->matchesCString("ISO-8859-1")) {
    initIso8859(bytes, offset, n);
  } else if (encoding->matchesCString("SJIS")) {
    initSjis(bytes, offset, n);
  } else {
    logWithStackTrace("encoding not supported");
  }
}

void String::init(ByteArray* bytes, String* encoding) { init(bytes, 0, bytes->length, encoding); }

void String::init(const uint16_t* units, int32_t offset, int32_t n) {
  uint16_t* own = allocChars(n);
  if (own && n > 0) std::memcpy(own, units + offset, sizeof(uint16_t) * static_cast<size_t>(n));
}

void String::init(const uint16_t* units, int32_t n) { init(units, 0, n); }

void String::init(const char16_t* text) {
  int32_t n = 0;
  while (text[n]) ++n;
  if (uint16_t* units = allocChars(n))
    for (int32_t i = 0; i < n; ++i) units[i] = text[i];
}

void String::init(const wchar_t* text) {
  int32_t n = 0;
  // This count must agree with the writing loop below, or that loop would run past the block.
  // Codes above 0xFFFF take two units: 0x1F600 less 0x10000 is 0xF600, which splits into 0xD83D
  // and 0xDE00.
  for (const wchar_t* c = text; *c; ++c) n += static_cast<uint32_t>(*c) > 0xFFFF ? 2 : 1;
  uint16_t* units = allocChars(n);
  if (!units) return;
  for (const wchar_t* c = text; *c; ++c) {
    auto code = static_cast<uint32_t>(*c);
    if (code > 0xFFFF) {
      code -= 0x10000;
      *units++ = static_cast<uint16_t>(0xD800 | (code >> 10 & 0x3FF));
      *units++ = static_cast<uint16_t>(0xDC00 | (code & 0x3FF));
    } else {
      *units++ = static_cast<uint16_t>(code);
    }
  }
}

void String::init(const char* text) {
  // Each byte becomes one unit of the same value; nothing is decoded as UTF-8.
  auto n = static_cast<int32_t>(std::strlen(text));
  if (uint16_t* units = allocChars(n))
    for (int32_t i = 0; i < n; ++i) units[i] = static_cast<unsigned char>(text[i]);
}

void String::init(StringBuffer* buffer) {
  if (!buffer) {
    logWithStackTrace("String::_init_ sb=null");
    return;
  }
  int32_t n = buffer->length;
  // The buffer's units are read after the allocation, which may have moved them.
  uint16_t* units = allocChars(n);
  if (units && n > 0) std::memcpy(units, buffer->buffer, sizeof(uint16_t) * static_cast<size_t>(n));
}

void String::initUtf8(ByteArray* bytes, int32_t offset, int32_t n) {
  StringBuffer* decoded = StringBuffer::scratch();
  if (!decoded) return;
  int32_t end = offset + n;
  for (int32_t i = offset; i < end;) {
    uint8_t b = byteAt(bytes, i);
    // Size 0 marks a byte that cannot start a sequence here: a stray continuation byte or anything
    // from 0xF0 up. Such bytes are skipped singly, so a four-byte sequence logs four times and
    // adds no unit.
    int32_t size = b < 0x80 ? 1 : (b >= 0xC0 && b < 0xE0) ? 2 : (b >= 0xE0 && b < 0xF0) ? 3 : 0;
    if (size == 0) {
      logWithStackTrace("UTFDataFormatException");
      ++i;
      continue;
    }
    // A sequence cut off by the end is dropped, but the units decoded before it still form the
    // string.
    if (end - i < size) {
      logWithStackTrace("UTFDataFormatException");
      break;
    }
    // Keeps the payload bits of the first byte; each later byte adds six. For E2 82 AC the value
    // goes 0x2, 0x82, 0x20AC.
    uint32_t unit = size == 1 ? b : size == 2 ? b & 0x1F : b & 0x0F;
    for (int32_t k = 1; k < size; ++k) {
      uint8_t next = byteAt(bytes, i + k);
      // A bad continuation byte is only logged: its low six bits are still merged and the walk
      // moves on by the full size.
      if (!isContinuation(next)) logWithStackTrace("UTFDataFormatException");
      unit = unit << 6 | (next & 0x3F);
    }
    decoded->appendChar(static_cast<uint16_t>(unit));
    i += size;
  }
  init(decoded);
}

void String::initSjis(ByteArray* bytes, int32_t offset, int32_t n) {
  StringBuffer* decoded = StringBuffer::scratch();
  if (!decoded) return;
  int32_t end = offset + n;
  for (int32_t i = offset; i < end;) {
    uint8_t b = byteAt(bytes, i);
    // Bytes from 0xA0 to 0xDF stand alone and become one unit, as do those below 0x80.
    bool lead = (b >= 0x80 && b < 0xA0) || b >= 0xE0;
    if (!lead) {
      decoded->appendChar(b);
      ++i;
    } else if (i + 1 == end) {
      logWithStackTrace("SJISDataFormatException");
      break;
    } else {
      // The pair is packed, not mapped to Unicode: 0x82 0xA0 becomes the unit 0x82A0.
      decoded->appendChar(static_cast<uint16_t>(b << 8 | byteAt(bytes, i + 1)));
      i += 2;
    }
  }
  init(decoded);
}

void String::initCopy(String* source, int32_t begin, int32_t n) {
  // The source's characters are read after the allocation, which may have moved them.
  if (uint16_t* units = allocChars(n))
    std::memcpy(units, source->chars + begin, sizeof(uint16_t) * static_cast<size_t>(n));
}

// The range is not tested here, so callers must pass one that lies within this string. Null means
// the object could not be created.
String* String::copy(int32_t begin, int32_t n) {
  String* s = newObject<String>();
  if (s) s->initCopy(this, begin, n);
  return s;
}

bool String::equals(Object* other) {
  if (other == this) return true;
  if (!other || other->classIndex != kClassIndex) return false;
  auto* text = static_cast<String*>(other);
  // Counts are compared first, so memcmp never reads past the shorter text.
  return text->count == count && std::memcmp(text->chars, chars, sizeof(uint16_t) * static_cast<size_t>(count)) == 0;
}

// Over the whole count, the zero included: 31 times the usual text hash.
int32_t String::hashCode() {
  // Unsigned, so overflow wraps. For "a" the steps give 97, then 31 * 97 + 0 = 3007.
  uint32_t h = 0;
  for (int32_t i = 0; i < count; ++i) h = 31 * h + chars[i];
  return static_cast<int32_t>(h);
}

int32_t String::compareTo(String* other) {
  // The shared count takes in the shorter string's closing zero, so a prefix is usually settled in
  // the loop: "ab" against "abc" compares 0 with 'c' and gives -99. Rely on the sign, not the
  // size.
  int32_t n = count < other->count ? count : other->count;
  for (int32_t i = 0; i < n; ++i)
    if (chars[i] != other->chars[i]) return chars[i] - other->chars[i];
  return count - other->count;
}

int32_t String::indexOf(int32_t unit, int32_t from) {
  for (int32_t i = from < 0 ? 0 : from; i < length(); ++i)
    if (chars[i] == unit) return i;
  return -1;
}

int32_t String::indexOf(String* text, int32_t from) {
  int32_t n = text->length();
  // The last start tried leaves room for the whole text: length 5 and n 2 end at 3. An empty text
  // matches at the starting position if that is not past the end.
  for (int32_t p = from < 0 ? 0 : from; p <= length() - n; ++p)
    if (std::memcmp(chars + p, text->chars, sizeof(uint16_t) * static_cast<size_t>(n)) == 0) return p;
  return -1;
}

bool String::startsWith(String* prefix, int32_t offset) {
  // The sum is taken in 64 bits so that a large offset cannot wrap round and pass the test.
  if (!prefix || offset < 0 || int64_t{offset} + prefix->length() > length()) return false;
  int32_t n = prefix->length();
  return std::memcmp(chars + offset, prefix->chars, sizeof(uint16_t) * static_cast<size_t>(n)) == 0;
}

// A suffix longer than the string gives a negative offset, which startsWith rejects.
bool String::endsWith(String* suffix) { return suffix && startsWith(suffix, length() - suffix->length()); }

bool String::regionMatches(bool ignoreCase, int32_t offset, String* other, int32_t otherOffset, int32_t len) {
  if (offset < 0 || otherOffset < 0 || int64_t{offset} + len > count || int64_t{otherOffset} + len > other->count)
    return false;
  // With offsets in range, a len of zero or less compares nothing and answers true.
  for (int32_t i = 0; i < len; ++i) {
    uint16_t a = chars[offset + i];
    uint16_t b = other->chars[otherOffset + i];
    if (a != b && !(ignoreCase && toUpperAscii(a) == toUpperAscii(b))) return false;
  }
  return true;
}

// Bytes compare as signed values, so no unit matches a byte above 0x7F.
bool String::matchesCString(const char* text) {
  for (int32_t i = 0; i < length(); ++i) {
    auto b = static_cast<int8_t>(text[i]);
    // Testing for the zero first stops the walk at the end of the text, so a longer string fails
    // there.
    if (b == 0 || chars[i] != b) return false;
  }
  return true;
}

bool String::matchesCStringIgnoreCase(const char* text) {
  for (int32_t i = 0; i < length(); ++i) {
    auto b = static_cast<int8_t>(text[i]);
    if (b == 0 || toLowerAscii(chars[i]) != toLowerAscii(static_cast<uint16_t>(b))) return false;
  }
  return true;
}

String* String::substring(int32_t begin, int32_t end) {
  // Reversed bounds are logged and give a new empty string; otherwise the caller must keep both
  // bounds within the text.
  if (begin > end) {
    logWithStackTrace("substring index");
    return copy(0, 0);
  }
  return copy(begin, end - begin);
}

String* String::replace(uint16_t oldUnit, uint16_t newUnit) {
  // With nothing to replace, the receiver itself is returned, so the result is not always a new
  // object.
  if (oldUnit == newUnit || indexOf(oldUnit, 0) < 0) return this;
  String* s = copy(0, length());
  if (s)
    for (int32_t i = 0; i < s->length(); ++i)
      if (s->chars[i] == oldUnit) s->chars[i] = newUnit;
  return s;
}

String* String::toLowerCase() {
  String* s = copy(0, length());
  // The loop runs over the copy's own length, because a copy whose block could not be allocated is
  // empty.
  if (s)
    for (int32_t i = 0; i < s->length(); ++i) s->chars[i] = toLowerAscii(s->chars[i]);
  return s;
}

String* String::toUpperCase() {
  String* s = copy(0, length());
  if (s)
    for (int32_t i = 0; i < s->length(); ++i) s->chars[i] = toUpperAscii(s->chars[i]);
  return s;
}

String* String::trim() {
  int32_t begin = 0;
  int32_t end = length();
  while (begin < end && chars[begin] <= ' ') ++begin;
  while (end > begin && chars[end - 1] <= ' ') --end;
  // Units up to the space, control characters included, have been trimmed. If all were blank,
  // begin has met end and the copy is empty.
  return copy(begin, end - begin);
}

ByteArray* String::getBytes() {
  ByteArray* bytes = newByteArray(length());
  if (!bytes) return nullptr;
  // Keeps only the low byte of each unit: 0x00E9 survives a round trip through initIso8859, while
  // 0x20AC comes back as 0x00AC.
  for (int32_t i = 0; i < length(); ++i) (*bytes)[i] = static_cast<int8_t>(chars[i]);
  return bytes;
}
