/*
 * Carries exceptions in one slot of the application object, pendingException, while control moves
 * by ordinary returns. Raising one stores a stack trace and fills the slot; the check after a call
 * records its label; the handler search compares that label and the exception's class with each
 * clause and empties the slot on a match. The check must come before the search, or an older label
 * picks the clause.
 */
#include "runtime/Exceptions.h"

#include <string>

#include "runtime/Application.h"
#include "runtime/Array.h"
#include "runtime/Class.h"
#include "runtime/JavaInt.h"
#include "runtime/Log.h"
#include "runtime/ObjectManager.h"
#include "runtime/String.h"
#include "runtime/StringBuffer.h"
#include "runtime/StringPool.h"
#include "runtime/StringPoolIndex.h"
#include "runtime/classlib/PrintStream.h"
#include "runtime/classlib/System.h"

java_lang_Throwable::java_lang_Throwable(uint16_t classIndex, String* message)
    : Object(classIndex), message(nullptr), stackTrace(nullptr) {
  // Listed so that the collector follows both strings. For a subclass index such as 22, which
  // differs from this level's 49, the table is closed by the next object of that class at another
  // address.
  Class::registerRefFields(this, {&this->message, &stackTrace});
  this->message = message ? message : StringPool::get(StringPoolIndex::kStrEmpty);
}

// The err stream discards what it is given, so nothing becomes visible.
void java_lang_Throwable::printStackTrace() {
  java_io_PrintStream* err = statics<java_lang_SystemStatics>().err;
  if (err && stackTrace) err->println(stackTrace);
}

void throwArrayIndexOutOfBounds(int32_t index) {
  StringBuffer* message = newObject<StringBuffer>(16);
  if (message) message->append(StringPool::get(StringPoolIndex::kStrArrayIndex))->append(index);
  // Without room for the buffer the exception is still raised, with the empty text.
  throwNew(ExceptionClass::kArrayIndexOutOfBounds, message ? message->toString() : nullptr);
}

bool checkArrayRange(const Array* array, int32_t off, int32_t len) {
  if (!array) {
    throwNew(ExceptionClass::kNullPointer, nullptr);
    return false;
  }
  // The sum is 64-bit, so off 2147483647 with len 1 does not wrap to a negative number and pass.
  if (off >= 0 && len >= 0 && int64_t{off} + len <= array->length) return true;
  // For a length of 10, off 12 reports 12, while off 8 with len 5 reports 13, the end of the
  // block.
  throwArrayIndexOutOfBounds(off < 0 || off > array->length ? off : java::iadd(off, len));
  return false;
}

void throwException(java_lang_Throwable* exception) {
  Application* app = getApplication();
  exception->stackTrace = app->buildStackTrace();
  // This replaces an exception that is already pending.
  app->pendingException = exception;
}

void throwNew(uint16_t classIndex, String* message) {
  java_lang_Throwable* exception = newObject<java_lang_Throwable>(classIndex, message);
  // A full heap refuses further requests without collecting; the failure being reported has
  // usually just let go of what filled it, and must not be lost for want of an object.
  if (!exception) {
    getObjectManager()->gc(0);
    exception = newObject<java_lang_Throwable>(classIndex, message);
  }
  if (exception) throwException(exception);
}

int checkPendingException(int label) {
  Application* app = getApplication();
  if (!app->pendingException) return 0;
  app->lastCheckLabel = label;
  return 1;
}

java_lang_Throwable* getPendingException() { return getApplication()->pendingException; }

bool exceptionPending() { return getApplication()->pendingException != nullptr; }

int findExceptionHandler(const int32_t* handlerTable) {
  Application* app = getApplication();
  if (!app->pendingException) return -1;
  // A class word of 0 ends the table, so Object itself cannot be a clause.
  for (int i = 0; handlerTable[i * 3] != 0; ++i) {
    const int32_t* clause = &handlerTable[i * 3];
    // The first match wins, so a clause for a subclass must stand before one for its superclass.
    if (app->lastCheckLabel >= clause[1] && app->lastCheckLabel < clause[2] &&
        instanceOf(app->pendingException, clause[0])) {
      app->pendingException = nullptr;
      return i;
    }
  }
  return -1;
}

// Labels play no part here. With nothing pending the result is null whichever way instanceOf
// answers.
java_lang_Throwable* catchException(uint16_t classIndex) {
  Application* app = getApplication();
  java_lang_Throwable* exception = app->pendingException;
  if (!instanceOf(exception, classIndex)) return nullptr;
  app->pendingException = nullptr;
  return exception;
}

namespace {
// The log is 8-bit: a unit beyond ISO-8859-1 shows as '?'.
std::string latin1Text(const String* text) {
  // A null text gives an empty string; 0xE9 stays one byte and 0x20AC becomes '?'.
  std::string out;
  for (int32_t i = 0; text && i < text->length(); ++i)
    out += text->chars[i] < 0x100 ? static_cast<char>(text->chars[i]) : '?';
  return out;
}
}  // namespace

void logException(java_lang_Throwable* exception) {
  const Class* record = Class::forIndex(exception->classIndex);
  logLine("%s: %s", record && record->name ? record->name : "exception", latin1Text(exception->message).c_str());
  if (exception->stackTrace) logLine("%s", latin1Text(exception->stackTrace).c_str());
}
