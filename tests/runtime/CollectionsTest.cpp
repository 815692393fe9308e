/*
 * Checks the runtime's Vector and Hashtable: how they grow, what lookups find, the order of
 * enumeration and the exceptions for bad arguments. A refused call answers null or false and
 * leaves an exception pending in the runtime, so the tests take it with takeException before they
 * go on. Keys and values are mostly fresh Integer objects, which means lookups succeed by equality
 * and not by address. Tests that compare texts taken from the string pool install those entries by
 * number first.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "runtime/Array.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"
#include "runtime/classlib/Hashtable.h"
#include "runtime/classlib/Integer.h"
#include "runtime/classlib/Vector.h"
#include "tests/runtime/TextHelpers.h"
#include "tests/support/HeapModeTest.h"
#include "tests/support/TestStringPool.h"

namespace {

// Takes the pending exception, answering its class index (0 when none).
int takeException() {
  java_lang_Throwable* pending = getPendingException();
  if (!pending) return 0;
  // Throwable is the root class, so this clears a pending exception whatever its class.
  catchException(java_lang_Throwable::kClassIndex);
  return pending->classIndex;
}

java_lang_Integer* integer(int32_t value) { return newObject<java_lang_Integer>(value); }

// Goes through getInterface instead of casting the object itself. The lookup answers null for an
// interface the object does not have, so this helper is meant for enumerators.
java_util_Enumeration* enumeration(Object* enumerator) {
  return static_cast<java_util_Enumeration*>(enumerator->getInterface(java_util_Enumeration::kClassIndex));
}

// Uses up the enumerator and keeps the order it delivers. The cast is unchecked: the enumerated
// objects must be Integers.
std::vector<int32_t> walk(Object* enumerator) {
  std::vector<int32_t> values;
  java_util_Enumeration* e = enumeration(enumerator);
  while (e->hasMoreElements()) values.push_back(static_cast<java_lang_Integer*>(e->nextElement())->value);
  return values;
}

}  // namespace

HEAP_MODE_SUITE(VectorTest);
HEAP_MODE_SUITE(HashtableTest);

TEST_P(VectorTest, GrowsByItsIncrementOrDoubles) {
  // A positive increment is added, 10 + 5 = 15; zero or a negative one doubles the capacity to 20.
  const struct {
    int32_t increment;
    int32_t grownCapacity;
  } cases[] = {{0, 20}, {5, 15}, {-3, 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.increment);
    java_util_Vector* v = java_util_Vector::create(10, c.increment);
    for (int32_t i = 0; i < 10; ++i) v->addElement(integer(i));
    // Ten elements fill the capacity exactly and must not trigger growth; the eleventh does.
    EXPECT_EQ(v->elementData->length, 10);
    v->addElement(integer(10));
    EXPECT_EQ(v->elementData->length, c.grownCapacity);
    EXPECT_EQ(v->size(), 11);
    for (int32_t i = 0; i < 11; ++i) EXPECT_EQ(static_cast<java_lang_Integer*>(v->elementAt(i))->value, i);
  }
  // Doubling a capacity of 0 would leave no room, so the first element must bring it to 1.
  java_util_Vector* empty = java_util_Vector::create(0, 0);
  empty->addElement(integer(1));
  EXPECT_EQ(empty->elementData->length, 1);
  EXPECT_EQ(empty->size(), 1);
}

TEST_P(VectorTest, RefusesNegativeCapacityAndBadIndexes) {
  installStringPool({{1, ""}, {202, "capacity"}, {242, "Array index out of range: "}});
  EXPECT_EQ(java_util_Vector::create(-1, 0), nullptr);
  java_lang_Throwable* pending = getPendingException();
  ASSERT_NE(pending, nullptr);
  // The message is compared before takeException, while the exception is still pending.
  EXPECT_EQ(unitsOf(pending->message), u"capacity");
  EXPECT_EQ(takeException(), ExceptionClass::kIllegalArgument);

  java_util_Vector* v = java_util_Vector::create();
  v->addElement(integer(1));
  // With one element stored, 1 is the first index past the end.
  const std::pair<int32_t, std::u16string> badIndexes[] = {{-1, u"-1"}, {1, u"1"}, {10, u"10"}};
  for (const auto& [index, text] : badIndexes) {
    // Null alone does not prove a refusal, since a vector may hold null elements; the pending
    // exception tells the two apart.
    EXPECT_EQ(v->elementAt(index), nullptr);
    ASSERT_NE(getPendingException(), nullptr);
    EXPECT_EQ(unitsOf(getPendingException()->message), u"Array index out of range: " + text);
    EXPECT_EQ(takeException(), ExceptionClass::kArrayIndexOutOfBounds) << index;
  }
  EXPECT_NE(v->elementAt(0), nullptr);
  EXPECT_EQ(takeException(), 0);
}

TEST_P(VectorTest, IndexOfLooksOnlyBelowTheCount) {
  java_util_Vector* v = java_util_Vector::create(4, 0);
  v->addElement(integer(1));
  v->addElement(nullptr);
  v->addElement(integer(2));
  v->addElement(integer(1));
  // Null can be searched for like a value. The second argument is the first index looked at, so
  // starting at 2 misses the null at index 1.
  EXPECT_EQ(v->indexOf(nullptr, 0), 1);
  EXPECT_EQ(v->indexOf(nullptr, 2), -1);
  EXPECT_EQ(v->indexOf(integer(1), 0), 0);
  EXPECT_EQ(v->indexOf(integer(1), 1), 3);
  EXPECT_EQ(v->indexOf(integer(2), 3), -1);
  // A start equal to the count finds nothing and is not an error.
  EXPECT_EQ(v->indexOf(integer(1), 4), -1);
  EXPECT_TRUE(v->contains(integer(2)));
  EXPECT_FALSE(v->contains(integer(3)));

  v->removeAllElements();
  EXPECT_TRUE(v->isEmpty());
  EXPECT_EQ(v->elementData->length, 4);
  // The slots are cleared but the capacity of 4 stays. They now hold null, yet contains(nullptr)
  // must answer false because the count is 0.
  EXPECT_EQ((*v->elementData)[0], nullptr);
  EXPECT_FALSE(v->contains(nullptr));
}

TEST_P(HashtableTest, GrowsTo2nPlus1WhenANewKeyMeetsTheThreshold) {
  java_util_Hashtable* h = java_util_Hashtable::create();
  // Eight entries reach the threshold of the 11 buckets without growing; growth waits for the next
  // new key.
  for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(h->put(integer(i), integer(100 + i)), nullptr);
  EXPECT_EQ(h->table->length, 11);
  // Replacing at the threshold neither grows nor counts.
  auto* old = static_cast<java_lang_Integer*>(h->put(integer(3), integer(33)));
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(old->value, 103);
  EXPECT_EQ(h->size(), 8);
  EXPECT_EQ(h->table->length, 11);

  h->put(integer(8), integer(108));
  // The ninth key grows the table to 2 * 11 + 1 = 23 buckets. The new threshold of 17 is three
  // quarters of 23, 17.25, cut to a whole number.
  EXPECT_EQ(h->table->length, 23);
  EXPECT_EQ(h->threshold, 17);
  EXPECT_EQ(h->size(), 9);
  for (int32_t i = 0; i < 9; ++i) {
    auto* value = static_cast<java_lang_Integer*>(h->get(integer(i)));
    ASSERT_NE(value, nullptr) << i;
    EXPECT_EQ(value->value, i == 3 ? 33 : 100 + i);
  }
  EXPECT_EQ(h->get(integer(9)), nullptr);
}

TEST_P(HashtableTest, StringKeysOfTheSameTextAreOneKey) {
  java_util_Hashtable* h = java_util_Hashtable::create();
  // Separate String objects are created for storing and for looking up, so a comparison by address
  // would leave two entries.
  h->put(String::create("name"), integer(1));
  h->put(String::create("name"), integer(2));
  EXPECT_EQ(h->size(), 1);
  EXPECT_EQ(static_cast<java_lang_Integer*>(h->get(String::create("name")))->value, 2);
  EXPECT_EQ(h->get(String::create("nam")), nullptr);
}

TEST_P(HashtableTest, NullKeysAndValuesRaiseNullPointerException) {
  java_util_Hashtable* h = java_util_Hashtable::create();
  h->put(integer(1), integer(10));
  // A refused put must leave the table as it was: key 1 still has the value 10 and the size stays
  // 1.
  EXPECT_EQ(h->put(integer(1), nullptr), nullptr);
  EXPECT_EQ(takeException(), ExceptionClass::kNullPointer);
  EXPECT_EQ(h->put(nullptr, integer(11)), nullptr);
  EXPECT_EQ(takeException(), ExceptionClass::kNullPointer);
  EXPECT_EQ(h->size(), 1);
  EXPECT_EQ(static_cast<java_lang_Integer*>(h->get(integer(1)))->value, 10);
  EXPECT_FALSE(h->contains(nullptr));
  EXPECT_EQ(takeException(), ExceptionClass::kNullPointer);
  // contains searches values, not keys: 10 is found, while 1 exists just as a key.
  EXPECT_TRUE(h->contains(integer(10)));
  EXPECT_FALSE(h->contains(integer(1)));
}

TEST_P(HashtableTest, NegativeHashesFindABucket) {
  java_util_Hashtable* h = java_util_Hashtable::create();
  // In C++ a negative hash has a negative remainder, -12345 % 11 is -3, which is no bucket. The
  // smallest int is included because it has no positive counterpart, so negating it would not
  // help.
  for (int32_t key : {-1, -2147483647 - 1, -12345}) h->put(integer(key), integer(key));
  for (int32_t key : {-1, -2147483647 - 1, -12345})
    EXPECT_EQ(static_cast<java_lang_Integer*>(h->get(integer(key)))->value, key);
}

TEST_P(HashtableTest, EnumeratesFromTheLastBucketNewestFirst) {
  java_util_Hashtable* h = java_util_Hashtable::create();
  // Integer keys hash to themselves: 1 and 12 share bucket 1, 5 is alone in bucket 5.
  h->put(integer(1), integer(10));
  h->put(integer(5), integer(50));
  h->put(integer(12), integer(120));
  // Buckets are visited from 10 down to 0, so 5 comes first. In bucket 1 a new entry goes to the
  // front of the chain, which puts 12 before 1.
  EXPECT_EQ(walk(h->keys()), (std::vector<int32_t>{5, 12, 1}));
  EXPECT_EQ(walk(h->elements()), (std::vector<int32_t>{50, 120, 10}));
}

TEST_P(HashtableTest, RehashReversesChainsThatStayTogether) {
  java_util_Hashtable* h = java_util_Hashtable::create();
  // 0, 253 and 506 share bucket 0 both in 11 and in 23 buckets.
  for (int32_t key : {0, 253, 506, 1, 2, 3, 4, 5}) h->put(integer(key), integer(key));
  EXPECT_EQ(walk(h->keys()), (std::vector<int32_t>{5, 4, 3, 2, 1, 506, 253, 0}));
  // The ninth key starts the rehash. It walks the old chain 506, 253, 0 from its head and puts
  // each entry at the front of the new bucket, so the chain comes out as 0, 253, 506.
  h->put(integer(6), integer(6));
  EXPECT_EQ(h->table->length, 23);
  EXPECT_EQ(walk(h->keys()), (std::vector<int32_t>{6, 5, 4, 3, 2, 1, 0, 253, 506}));
}

TEST_P(HashtableTest, EnumeratorOfOneEntryThenNoSuchElement) {
  installStringPool({{220, "none left"}});
  java_util_Hashtable* h = java_util_Hashtable::create();
  h->put(integer(7), integer(70));
  java_util_Enumeration* e = enumeration(h->keys());
  EXPECT_TRUE(e->hasMoreElements());
  EXPECT_EQ(static_cast<java_lang_Integer*>(e->nextElement())->value, 7);
  EXPECT_FALSE(e->hasMoreElements());
  EXPECT_EQ(e->nextElement(), nullptr);
  java_lang_Throwable* pending = getPendingException();
  ASSERT_NE(pending, nullptr);
  EXPECT_EQ(unitsOf(pending->message), u"none left");
  EXPECT_EQ(takeException(), ExceptionClass::kNoSuchElement);

  // An enumerator over an empty table must raise on its very first nextElement.
  EXPECT_EQ(enumeration(java_util_Hashtable::create()->elements())->nextElement(), nullptr);
  EXPECT_EQ(takeException(), ExceptionClass::kNoSuchElement);
  EXPECT_EQ(h->keys()->getInterface(java_lang_Integer::kClassIndex), nullptr);
  EXPECT_TRUE(instanceOf(h->keys(), java_util_Enumeration::kClassIndex));
}

TEST_P(HashtableTest, ToStringJoinsPairsWithPoolPunctuation) {
  installStringPool({{14, "="}, {113, ", "}, {218, "{"}, {219, "}"}});
  java_util_Hashtable* h = java_util_Hashtable::create();
  EXPECT_EQ(unitsOf(h->toString()), u"{}");
  h->put(integer(1), String::create("one"));
  EXPECT_EQ(unitsOf(h->toString()), u"{1=one}");
  h->put(integer(2), String::create("two"));
  // Pairs come in enumeration order, bucket 2 before bucket 1, not in the order they were put.
  EXPECT_EQ(unitsOf(h->toString()), u"{2=two, 1=one}");
}

TEST_P(HashtableTest, ClearKeepsTheBuckets) {
  java_util_Hashtable* h = java_util_Hashtable::create();
  // Nine keys force the growth to 23 buckets, so the check after clear can tell kept buckets from
  // a return to 11.
  for (int32_t i = 0; i < 9; ++i) h->put(integer(i), integer(i));
  h->clear();
  EXPECT_TRUE(h->isEmpty());
  EXPECT_EQ(h->table->length, 23);
  EXPECT_EQ(h->get(integer(1)), nullptr);
  EXPECT_FALSE(enumeration(h->keys())->hasMoreElements());
}
