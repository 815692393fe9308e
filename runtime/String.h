#pragma once
// Immutable UTF-16 text. The stored count includes a terminating zero unit, and the hash code,
// comparison and region matching work over it, so they are not the usual text operations: the
// hash of "a" is 97 x 31, and "ab" compared with "abc" is 0 - 'c'.
//
// Texts of up to 15 units (16 with their zero) keep their characters inside the object; longer
// ones live in a library-heap block owned by `chars`, which may move at any library allocation.
//
// A String on the C++ stack filled by `init` with at most 15 units allocates nothing: that is
// how the runtime builds its temporary texts ("null", numbers, resource names).

#include <cstdint>

#include "runtime/Object.h"

class ByteArray;
class CharArray;
class StringBuffer;

class String : public Object {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("String");
  static constexpr int32_t kInlineUnits = 16;

  String() : Object(kClassIndex) {}
  ~String() override;

  // From zero-terminated 8-bit text, ISO-8859-1.
  static String* create(const char* text);
  // A new String filled by the `init` of the same arguments; null when the heap is exhausted.
  template <class... Args>
  static String* create(Args... args);
  // The decimal text of the value.
  static String* valueOf(int32_t value);

  // Fillers, for a String that has none yet.
  // `count` units of the array from `offset`; a null array leaves `count` zero units.
  void init(CharArray* chars, int32_t offset, int32_t count);
  // ISO-8859-1: each byte, unsigned, is one unit.
  void init(ByteArray* bytes, int32_t offset, int32_t count);
  void init(ByteArray* bytes);
  // null is ISO-8859-1; "UTF-8", "UTF8" (any case), "ISO-8859-1" and "SJIS" are known.
  void init(ByteArray* bytes, int32_t offset, int32_t count, String* encoding);
  void init(ByteArray* bytes, String* encoding);
  // UTF-16 units outside the library heap.
  void init(const uint16_t* units, int32_t offset, int32_t count);
  void init(const uint16_t* units, int32_t count);
  // Zero-terminated UTF-16 text.
  void init(const char16_t* text);
  // Zero-terminated wide text; characters beyond 16 bits become surrogate pairs.
  void init(const wchar_t* text);
  void init(const char* text);
  void init(StringBuffer* buffer);
  // UTF-8 (overlong forms accepted) and Shift-JIS kept as raw two-byte codes.
  void initUtf8(ByteArray* bytes, int32_t offset, int32_t count);
  void initSjis(ByteArray* bytes, int32_t offset, int32_t count);

  // The constructor forms.
  void _init_(CharArray* chars, int32_t offset, int32_t count) { init(chars, offset, count); }
  void _init_(ByteArray* bytes, int32_t offset, int32_t count) { init(bytes, offset, count); }
  void _init_(ByteArray* bytes) { init(bytes); }
  void _init_(ByteArray* bytes, int32_t offset, int32_t count, String* encoding) {
    init(bytes, offset, count, encoding);
  }
  void _init_(ByteArray* bytes, String* encoding) { init(bytes, encoding); }
  void _init_(StringBuffer* buffer) { init(buffer); }

  int32_t length() const { return count - 1; }
  uint16_t charAt(int32_t index) const { return chars[index]; }

  bool equals(Object* other) override;
  String* toString() override { return this; }
  int32_t hashCode() override;
  int32_t compareTo(String* other);
  int32_t indexOf(int32_t unit, int32_t from);
  int32_t indexOf(String* text, int32_t from);
  int32_t indexOf(String* text) { return indexOf(text, 0); }
  bool startsWith(String* prefix, int32_t offset);
  bool startsWith(String* prefix) { return startsWith(prefix, 0); }
  bool endsWith(String* suffix);
  bool regionMatches(bool ignoreCase, int32_t offset, String* other, int32_t otherOffset, int32_t len);
  // True when this text is the beginning of the zero-terminated 8-bit text (ASCII only).
  bool matchesCString(const char* text);
  bool matchesCStringIgnoreCase(const char* text);

  String* substring(int32_t begin, int32_t end);
  String* substring(int32_t begin) { return substring(begin, length()); }
  String* replace(uint16_t oldUnit, uint16_t newUnit);
  String* toLowerCase();
  String* toUpperCase();
  String* trim();
  // The low 8 bits of each unit.
  ByteArray* getBytes();

  uint16_t inlineChars[kInlineUnits] = {};
  uint16_t* chars = inlineChars;
  int32_t count = 1;  // units, the terminating zero included

 private:
  // Makes room for `units` characters and the zero; null (leaving the empty text) when the
  // library heap has none. Re-read any library-heap source after this.
  uint16_t* allocChars(int32_t units);
  void initIso8859(ByteArray* bytes, int32_t offset, int32_t count);
  void initCopy(String* source, int32_t begin, int32_t count);
  // A new String of `count` units of this one from `begin`.
  String* copy(int32_t begin, int32_t count);
};

template <class... Args>
String* String::create(Args... args) {
  String* s = newObject<String>();
  if (s) s->init(args...);
  return s;
}
