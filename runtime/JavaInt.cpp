/*
 * The slow path shared by int and long division; the long callers widen its 0.
 */
#include "runtime/JavaInt.h"

#include "runtime/Exceptions.h"
#include "runtime/StackTrace.h"
#include "runtime/String.h"

namespace java {

int32_t divideByZero() {
  logWithStackTrace("java_lang_ArithmeticException: / by zero");
  throwNew(ExceptionClass::kArithmetic, String::create("/ by zero"));
  return 0;
}

}  // namespace java
