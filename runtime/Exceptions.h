#pragma once
// Exceptions of the game and library classes are never C++ exceptions: throwing makes the
// exception object the application's pending exception; a method tests for it after each call
// that may throw, runs a matching catch clause or returns so that its caller tests in turn.
//
//   stream->readInt();
//   if (exceptionPending()) return 0;

#include <cstdint>

#include "runtime/Object.h"

class String;

// java_lang_Throwable and every exception class: one C++ class, the class index tells them apart.
class java_lang_Throwable : public Object {
 public:
  static constexpr uint16_t kClassIndex = 49;

  // message null means string-pool entry 1 (the empty text).
  java_lang_Throwable(uint16_t classIndex, String* message);

  String* toString() override { return message; }
  void printStackTrace();

  String* message;
  String* stackTrace;  // set when thrown
};

namespace ExceptionClass {
inline constexpr uint16_t kEOF = 20;
inline constexpr uint16_t kIO = 22;
inline constexpr uint16_t kUTFDataFormat = 25;
inline constexpr uint16_t kArithmetic = 26;
inline constexpr uint16_t kArrayIndexOutOfBounds = 27;
inline constexpr uint16_t kArrayStore = 28;
inline constexpr uint16_t kError = 32;
inline constexpr uint16_t kException = 33;
inline constexpr uint16_t kIllegalArgument = 35;
inline constexpr uint16_t kIllegalState = 36;
inline constexpr uint16_t kIndexOutOfBounds = 37;
inline constexpr uint16_t kNullPointer = 42;
inline constexpr uint16_t kRuntime = 45;
inline constexpr uint16_t kNoSuchElement = 58;
inline constexpr uint16_t kMedia = 87;
inline constexpr uint16_t kInvalidRecordID = 95;
inline constexpr uint16_t kRecordStore = 102;
inline constexpr uint16_t kRecordStoreFull = 103;
inline constexpr uint16_t kRecordStoreNotFound = 104;
inline constexpr uint16_t kRecordStoreNotOpen = 105;
}  // namespace ExceptionClass

// Stores a fresh stack trace in the exception and makes it pending.
void throwException(java_lang_Throwable* exception);
// Creates an exception of the class with the message and throws it.
void throwNew(uint16_t classIndex, String* message);
// 1 (recording the label) when an exception is pending, else 0.
int checkPendingException(int label);
java_lang_Throwable* getPendingException();
bool exceptionPending();
// Index of the first clause {class, first label, end label} of the 0-terminated table whose
// range holds the recorded label and whose class takes the pending exception; that clears it.
// -1 leaves the exception pending.
int findExceptionHandler(const int32_t* handlerTable);
// Takes the pending exception when it is an instance of `classIndex` (a catch-all clause).
java_lang_Throwable* catchException(uint16_t classIndex);
