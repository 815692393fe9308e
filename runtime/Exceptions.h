#pragma once
// Exceptions of the game and library classes are never C++ exceptions: throwing makes the
// exception object the application's pending exception; a method tests for it after each call
// that may throw, runs a matching catch clause or returns so that its caller tests in turn.
//
// A method without catch clauses:
//   int32_t n = stream->readInt();
//   if (thrown(1)) return 0;             // the result is meaningless; the caller tests in turn
//
// A method with catch clauses labels its check sites and lists the clauses in a HandlerTable:
//   static constexpr CatchClause kClauses[] = {{ExceptionClass::kIO, 0, 3}};
//   static constexpr HandlerTable kHandlers(kClauses);
//   ...
//   if (thrown(2)) goto dispatch;
//   ...
// dispatch:
//   switch (frame.dispatchException(kHandlers.words())) {
//     case 0: ... the clause, the exception on top of the frame ...
//     default: return 0;                  // still pending
//   }

#include <cstddef>
#include <cstdint>

#include "runtime/Object.h"

class Array;
class String;

// java_lang_Throwable and every exception class: one C++ class, the class index tells them apart.
class java_lang_Throwable : public Object {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("java_lang_Throwable");

  // message null means string-pool entry 1 (the empty text).
  java_lang_Throwable(uint16_t classIndex, String* message);

  String* toString() override { return message; }
  void printStackTrace();

  String* message;
  String* stackTrace;  // set when thrown
};

namespace ExceptionClass {
inline constexpr uint16_t kEOF = classIndexOf("java_io_EOFException");
inline constexpr uint16_t kIO = classIndexOf("java_io_IOException");
inline constexpr uint16_t kUTFDataFormat = classIndexOf("java_io_UTFDataFormatException");
inline constexpr uint16_t kArithmetic = classIndexOf("java_lang_ArithmeticException");
inline constexpr uint16_t kArrayIndexOutOfBounds = classIndexOf("java_lang_ArrayIndexOutOfBoundsException");
inline constexpr uint16_t kArrayStore = classIndexOf("java_lang_ArrayStoreException");
inline constexpr uint16_t kError = classIndexOf("java_lang_Error");
inline constexpr uint16_t kException = classIndexOf("java_lang_Exception");
inline constexpr uint16_t kIllegalArgument = classIndexOf("java_lang_IllegalArgumentException");
inline constexpr uint16_t kIllegalState = classIndexOf("java_lang_IllegalStateException");
inline constexpr uint16_t kIndexOutOfBounds = classIndexOf("java_lang_IndexOutOfBoundsException");
inline constexpr uint16_t kNullPointer = classIndexOf("java_lang_NullPointerException");
inline constexpr uint16_t kRuntime = classIndexOf("java_lang_RuntimeException");
inline constexpr uint16_t kNoSuchElement = classIndexOf("java_util_NoSuchElementException");
inline constexpr uint16_t kMedia = classIndexOf("javax_microedition_media_MediaException");
inline constexpr uint16_t kInvalidRecordID = classIndexOf("javax_microedition_rms_InvalidRecordIDException");
inline constexpr uint16_t kRecordStore = classIndexOf("javax_microedition_rms_RecordStoreException");
inline constexpr uint16_t kRecordStoreFull = classIndexOf("javax_microedition_rms_RecordStoreFullException");
inline constexpr uint16_t kRecordStoreNotFound = classIndexOf("javax_microedition_rms_RecordStoreNotFoundException");
inline constexpr uint16_t kRecordStoreNotOpen = classIndexOf("javax_microedition_rms_RecordStoreNotOpenException");
}  // namespace ExceptionClass

// One catch clause: it covers the check sites whose label l satisfies first <= l < end.
struct CatchClause {
  int32_t classIndex;
  int32_t first;
  int32_t end;
};

// A method's clauses in its order, as the 0-terminated triples findExceptionHandler walks.
template <size_t N>
class HandlerTable {
 public:
  constexpr explicit HandlerTable(const CatchClause (&clauses)[N]) : words_{} {
    for (size_t i = 0; i < N; ++i) {
      words_[3 * i] = clauses[i].classIndex;
      words_[3 * i + 1] = clauses[i].first;
      words_[3 * i + 2] = clauses[i].end;
    }
  }
  constexpr const int32_t* words() const { return words_; }

 private:
  int32_t words_[3 * N + 1];
};

// Stores a fresh stack trace in the exception and makes it pending.
void throwException(java_lang_Throwable* exception);
// java_lang_ArrayIndexOutOfBoundsException(int): string-pool entry 242 followed by the index.
void throwArrayIndexOutOfBounds(int32_t index);
// True when elements [off, off + len) lie inside the array; otherwise raises
// java_lang_ArrayIndexOutOfBoundsException (java_lang_NullPointerException for a null array) and
// answers false, so that a block write takes nothing from outside its array.
bool checkArrayRange(const Array* array, int32_t off, int32_t len);
// Creates an exception of the class with the message and throws it.
void throwNew(uint16_t classIndex, String* message);
// 1 (recording the label) when an exception is pending, else 0.
int checkPendingException(int label);
// The "call, then test" check: checkPendingException as a condition.
inline bool thrown(int label) { return checkPendingException(label) != 0; }
java_lang_Throwable* getPendingException();
bool exceptionPending();
// Index of the first clause {class, first label, end label} of the 0-terminated table whose
// range holds the recorded label and whose class takes the pending exception; that clears it.
// -1 leaves the exception pending.
int findExceptionHandler(const int32_t* handlerTable);
// Takes the pending exception when it is an instance of `classIndex` (a catch-all clause).
java_lang_Throwable* catchException(uint16_t classIndex);
// Logs the exception's class and message, then the stack trace stored when it was thrown.
void logException(java_lang_Throwable* exception);
