/*
 * Gives ints their decimal text and compares boxed ones by class, then by value.
 */
#include "runtime/classlib/Integer.h"

#include "runtime/String.h"

String* java_lang_Integer::toString(int32_t value) { return String::valueOf(value); }

bool java_lang_Integer::equals(Object* other) {
  return instanceOf(other, kClassIndex) && static_cast<java_lang_Integer*>(other)->value == value;
}
