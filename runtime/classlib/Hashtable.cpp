/*
 * Keeps key and value pairs in an array of linked chains, where an entry's stored hash picks its
 * chain. Lookups and inserts share one search; an insert may first grow the array, then links its
 * entry at the head of a chain. Enumerators walk the array they were created with, and the text
 * form runs two of them in step. Failures come back as null or a pending exception, not as C++
 * exceptions.
 */
#include "runtime/classlib/Hashtable.h"

#include "runtime/Array.h"
#include "runtime/Class.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"
#include "runtime/StringBuffer.h"
#include "runtime/StringPool.h"
#include "runtime/StringPoolIndex.h"

using namespace StringPoolIndex;

namespace {

// Masking the sign bit instead of taking an absolute value maps every hash to a bucket.
int32_t bucketOf(int32_t hash, int32_t buckets) { return (hash & 0x7FFFFFFF) % buckets; }

java_util_HashtableEntry* bucket(ObjectArray* table, int32_t index) {
  return static_cast<java_util_HashtableEntry*>((*table)[index]);
}

}  // namespace

java_util_HashtableEntry::java_util_HashtableEntry(int32_t hash, Object* key, Object* value,
                                                   java_util_HashtableEntry* next)
    : Object(kClassIndex), hash(hash), key(key), value(value), next(next) {
  Class::registerRefFields(this, {&this->key, &this->value, &this->next});
}

// The bucket array is a second allocation, made after the object; if either fails the answer is
// null, so no hashtable without buckets is handed out.
java_util_Hashtable* java_util_Hashtable::create() {
  java_util_Hashtable* hashtable = newObject<java_util_Hashtable>();
  if (!hashtable) return nullptr;
  hashtable->table = newObjectArray(0, kInitialCapacity);
  return hashtable->table ? hashtable : nullptr;
}

java_util_Hashtable::java_util_Hashtable() : Object(kClassIndex), table(nullptr), count(0), threshold(kInitialThreshold) {
  Class::registerRefFields(this, {&table});
}

// The full hashes are compared before equals is called: with 11 buckets, hashes 1 and 12 share
// bucket 1 but are told apart here.
java_util_HashtableEntry* java_util_Hashtable::find(Object* key, int32_t hash) {
  for (java_util_HashtableEntry* e = bucket(table, bucketOf(hash, table->length)); e; e = e->next)
    if (e->hash == hash && e->key->equals(key)) return e;
  return nullptr;
}

Object* java_util_Hashtable::put(Object* key, Object* value) {
  if (!key || !value) {
    throwNew(ExceptionClass::kNullPointer, StringPool::get(kStrEmpty));
    return nullptr;
  }
  int32_t hash = key->hashCode();
  // Replacing a value leaves the count and the chains as they are, so it never causes growth.
  if (java_util_HashtableEntry* e = find(key, hash)) {
    Object* old = e->value;
    e->value = value;
    return old;
  }
  // The key is known to be absent, so after growing it goes straight into the new table; a
  // table that cannot grow for want of memory takes it as it is.
  if (count >= threshold) rehash();
  // The bucket is worked out only after a possible growth, as the length matters: hash 30 is in
  // bucket 8 of 11 but in bucket 7 of 23.
  int32_t index = bucketOf(hash, table->length);
  auto* entry = newObject<java_util_HashtableEntry>(hash, key, value, bucket(table, index));
  if (!entry) return nullptr;
  // The bucket array is read again: the allocation may have moved it.
  (*table)[index] = entry;
  ++count;
  return nullptr;
}

// Entries are relinked rather than copied, so the new array is the only allocation and the stored
// hashes spare calls to hashCode.
void java_util_Hashtable::rehash() {
  ObjectArray* old = table;
  int32_t capacity = old->length * 2 + 1;
  ObjectArray* grown = newObjectArray(0, capacity);
  if (!grown) return;
  // Integer division rounds down: 23 buckets give a threshold of 17, 47 give 35.
  threshold = capacity * 75 / 100;
  for (int32_t i = old->length - 1; i >= 0; --i) {
    for (java_util_HashtableEntry* e = bucket(old, i); e;) {
      // Saved first, because relinking overwrites e->next.
      java_util_HashtableEntry* next = e->next;
      int32_t index = bucketOf(e->hash, capacity);
      e->next = bucket(grown, index);
      (*grown)[index] = e;
      e = next;
    }
  }
  table = grown;
}

Object* java_util_Hashtable::get(Object* key) {
  java_util_HashtableEntry* e = find(key, key->hashCode());
  return e ? e->value : nullptr;
}

// Values are not hashed, so every chain may have to be searched, unlike a lookup by key.
bool java_util_Hashtable::contains(Object* value) {
  if (!value) {
    throwNew(ExceptionClass::kNullPointer, StringPool::get(kStrEmpty));
    return false;
  }
  for (int32_t i = table->length - 1; i >= 0; --i)
    for (java_util_HashtableEntry* e = bucket(table, i); e; e = e->next)
      if (e->value->equals(value)) return true;
  return false;
}

// The bucket array keeps its grown size, and the threshold stays with it.
void java_util_Hashtable::clear() {
  for (int32_t i = 0; i < table->length; ++i) (*table)[i] = nullptr;
  count = 0;
}

Object* java_util_Hashtable::keys() { return newObject<java_util_Hashtable_HashtableEnumerator>(this, 1); }

Object* java_util_Hashtable::elements() { return newObject<java_util_Hashtable_HashtableEnumerator>(this, 0); }

String* java_util_Hashtable::toString() {
  StringBuffer* text = newObject<StringBuffer>(16);
  auto* keyWalk = static_cast<java_util_Hashtable_HashtableEnumerator*>(keys());
  auto* valueWalk = static_cast<java_util_Hashtable_HashtableEnumerator*>(elements());
  if (!text || !keyWalk || !valueWalk) return nullptr;
  text->append(StringPool::get(kStrTableOpen));
  // Both walks visit entries in the same order, so the n-th key meets its own value; the count
  // bounds the loop.
  for (int32_t i = 0; i < count; ++i) {
    text->append(keyWalk->nextElement());
    text->append(StringPool::get(kStrEquals));
    text->append(valueWalk->nextElement());
    if (i < count - 1) text->append(StringPool::get(kStrListSeparator));
  }
  text->append(StringPool::get(kStrTableClose));
  return text->toString();
}

// The index starts one past the last bucket because the walk decrements it before reading.
java_util_Hashtable_HashtableEnumerator::java_util_Hashtable_HashtableEnumerator(java_util_Hashtable* hashtable,
                                                                                 uint8_t keys)
    : Object(kClassIndex), keys(keys), index(hashtable->table->length), table(hashtable->table), entry(nullptr),
      hashtable(hashtable) {
  Class::registerRefFields(this, {&table, &entry, &this->hashtable});
}

void* java_util_Hashtable_HashtableEnumerator::getInterface(int classIndex) {
  return classIndex == java_util_Enumeration::kClassIndex ? static_cast<java_util_Enumeration*>(this) : nullptr;
}

// Stops as soon as an entry is held, so repeated calls do not skip anything.
bool java_util_Hashtable_HashtableEnumerator::hasMoreElements() {
  while (!entry && index > 0) entry = bucket(table, --index);
  return entry != nullptr;
}

Object* java_util_Hashtable_HashtableEnumerator::nextElement() {
  if (!hasMoreElements()) {
    throwNew(ExceptionClass::kNoSuchElement, StringPool::get(kStrNoMoreElements));
    return nullptr;
  }
  java_util_HashtableEntry* e = entry;
  // At the end of a chain this becomes null, which sends the next call on to a lower bucket.
  entry = e->next;
  return keys ? e->key : e->value;
}
