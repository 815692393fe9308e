/*
 * Boxes booleans as two shared objects made by clinit, which valueOf picks between; equals
 * compares value bytes, not addresses, because further instances can be constructed.
 */
#include "runtime/classlib/Boolean.h"

#include "runtime/StringPool.h"
#include "runtime/StringPoolIndex.h"

bool java_lang_Boolean::equals(Object* other) {
  return instanceOf(other, kClassIndex) && static_cast<java_lang_Boolean*>(other)->value == value;
}

java_lang_Boolean* java_lang_Boolean::valueOf(bool value) {
  java_lang_BooleanStatics& shared = statics<java_lang_BooleanStatics>();
  return value ? shared.trueValue : shared.falseValue;
}

String* java_lang_Boolean::toString() { return StringPool::get(value ? StringPoolIndex::kStrTrue : StringPoolIndex::kStrFalse); }

void java_lang_BooleanStatics::clinit() {
  trueValue = newObject<java_lang_Boolean>(1);
  falseValue = newObject<java_lang_Boolean>(0);
}
