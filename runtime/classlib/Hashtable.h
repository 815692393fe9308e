#pragma once
// A chained hash map from object keys to object values, compared with the key's equals and
// hashed with its hashCode. It only grows: at 75 % load the bucket count becomes 2n + 1.
// Enumerations walk the buckets from the last to the first, each chain newest entry first.

#include <cstdint>

#include "runtime/Object.h"
#include "runtime/classlib/Enumeration.h"

class ObjectArray;

class java_util_HashtableEntry : public Object {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("java_util_HashtableEntry");

  java_util_HashtableEntry(int32_t hash, Object* key, Object* value, java_util_HashtableEntry* next);

  int32_t hash;
  Object* key;
  Object* value;
  java_util_HashtableEntry* next;
};

class java_util_Hashtable : public Object {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("java_util_Hashtable");
  static constexpr int32_t kInitialCapacity = 11;
  static constexpr int32_t kInitialThreshold = 8;

  // 11 empty buckets; null when the heap is exhausted.
  static java_util_Hashtable* create();

  java_util_Hashtable();

  // "{key=value, ...}" from the string pool's punctuation.
  String* toString() override;
  virtual int32_t size() { return count; }
  virtual bool isEmpty() { return count == 0; }
  // True when some entry's value equals `value`; null raises java_lang_NullPointerException.
  virtual bool contains(Object* value);
  virtual void clear();

  // The key's previous value, or null; a null value raises java_lang_NullPointerException.
  Object* put(Object* key, Object* value);
  Object* get(Object* key);
  // New enumerators over the keys and the values; take their interface with getInterface(ClassIndex::kEnumeration).
  Object* keys();
  Object* elements();

  ObjectArray* table;
  int32_t count;
  int32_t threshold;

 private:
  java_util_HashtableEntry* find(Object* key, int32_t hash);
  // Doubles the bucket array plus one; without room for it the table stays as it is.
  void rehash();
};

class java_util_Hashtable_HashtableEnumerator : public Object, public java_util_Enumeration {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("java_util_Hashtable_HashtableEnumerator");

  java_util_Hashtable_HashtableEnumerator(java_util_Hashtable* hashtable, uint8_t keys);

  void* getInterface(int classIndex) override;
  bool hasMoreElements() override;
  Object* nextElement() override;

  uint8_t keys;  // 1 = keys, 0 = values
  int32_t index;  // the bucket the walk has reached, down from the table length
  ObjectArray* table;  // the bucket array at creation
  java_util_HashtableEntry* entry;  // the next entry to answer
  java_util_Hashtable* hashtable;
};
