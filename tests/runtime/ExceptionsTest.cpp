/*
 * Checks how the runtime raises, finds and catches exceptions. throwNew leaves an exception
 * pending in the application, thrown supplies the label of the current check, and the dispatcher
 * compares label and class with a handler table. A match moves the exception to the operand stack;
 * otherwise it stays pending. Each test, and each dispatch case, has its own TestApplication so
 * that no pending exception carries over.
 */
#include "runtime/Exceptions.h"

#include <gtest/gtest.h>

#include <cstring>

#include "runtime/Application.h"
#include "runtime/OperandFrame.h"
#include "runtime/StringPool.h"
#include "runtime/StringPoolIndex.h"
#include "tests/runtime/TextHelpers.h"
#include "tests/support/TestApplication.h"

namespace {

// expectedClause is the position in kClauses, or -1 when no clause applies.
struct DispatchCase {
  const char* name;
  uint16_t thrownClass;
  int label;
  int expectedClause;
};

// A clause names a class, the first label it covers and the label at which it stops, the latter
// excluded: {kException, 0, 3} covers 0, 1 and 2. The order matters because the first match wins.
constexpr CatchClause kClauses[] = {
    {ExceptionClass::kInvalidRecordID, 0, 10},
    {ExceptionClass::kException, 0, 3},
    {ExceptionClass::kIO, 5, 8},
};
constexpr HandlerTable kHandlers(kClauses);

TEST(Exceptions, DispatchTakesTheFirstClauseCoveringTheLabelAndClass) {
  // EOF at label 5 passes over clause 0 because of its class and clause 1 because 5 is not below
  // 3, then matches clause 2, as EOF is a kind of IOException.
  const DispatchCase cases[] = {
      {"EOF at label 2: Exception clause", ExceptionClass::kEOF, 2, 1},
      {"EOF at label 3: end label is outside", ExceptionClass::kEOF, 3, -1},
      {"EOF at label 5: IOException through 20 -> 22", ExceptionClass::kEOF, 5, 2},
      {"record id at label 5: first clause first", ExceptionClass::kInvalidRecordID, 5, 0},
      {"Error is no Exception", ExceptionClass::kError, 1, -1},
      {"null pointer at 7: no IO", ExceptionClass::kNullPointer, 7, -1},
  };
  for (const DispatchCase& c : cases) {
    TestApplication app;
    throwNew(c.thrownClass, nullptr);
    java_lang_Throwable* exception = getPendingException();
    ASSERT_NE(exception, nullptr) << c.name;
    // Must come before the dispatch, which receives just the table and no label.
    ASSERT_TRUE(thrown(c.label)) << c.name;
    OperandStack<2> frame;
    EXPECT_EQ(frame.dispatchException(kHandlers.words()), c.expectedClause) << c.name;
    if (c.expectedClause >= 0) {
      EXPECT_FALSE(exceptionPending()) << c.name;
      ASSERT_EQ(frame.depth(), 1) << c.name;
      EXPECT_EQ(frame.popRef(), exception) << c.name;
    } else {
      // Without a matching clause the same exception remains pending for an outer handler, and
      // nothing is pushed.
      EXPECT_EQ(getPendingException(), exception) << c.name;
      EXPECT_EQ(frame.depth(), 0) << c.name;
    }
  }
}

TEST(Exceptions, NothingPendingChangesNothing) {
  TestApplication app;
  // A value other than 9 makes it visible if thrown records its label with nothing pending.
  app.application()->lastCheckLabel = 4;
  EXPECT_FALSE(thrown(9));
  EXPECT_EQ(app.application()->lastCheckLabel, 4);
  EXPECT_EQ(findExceptionHandler(kHandlers.words()), -1);
  EXPECT_EQ(catchException(ExceptionClass::kException), nullptr);
}

TEST(Exceptions, ThrownExceptionCarriesTheStackTraceOfTheMoment) {
  TestApplication app;
  char text[Application::kStackTraceBytes];
  app.application()->formatStackTrace(text, sizeof text);
  EXPECT_STREQ(text, "stacktrace:\n");
  app.application()->pushMethodName("ObjectManager::gc()");
  app.application()->formatStackTrace(text, sizeof text);
  EXPECT_STREQ(text, "stacktrace:\nObjectManager::gc()\n");
  app.application()->popMethodName();

  throwNew(ExceptionClass::kIO, nullptr);
  ASSERT_TRUE(exceptionPending());
  java_lang_Throwable* exception = getPendingException();
  EXPECT_NE(exception->stackTrace, nullptr);
  // A class that does not match answers null and leaves the exception pending, so the next call
  // can still catch it through its superclass.
  EXPECT_EQ(catchException(ExceptionClass::kRuntime), nullptr);
  EXPECT_EQ(catchException(ExceptionClass::kException), exception);
  EXPECT_FALSE(exceptionPending());
}

TEST(Exceptions, PrintingAThrownStackTraceShowsAndRaisesNothing) {
  TestApplication app;
  ASSERT_TRUE(app.started());
  throwNew(ExceptionClass::kEOF, nullptr);
  java_lang_Throwable* exception = catchException(ExceptionClass::kException);
  ASSERT_NE(exception, nullptr);
  testing::internal::CaptureStdout();
  exception->printStackTrace();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_FALSE(exceptionPending());
}

TEST(Exceptions, BadArrayIndexMessageIsThePoolPrefixAndTheIndex) {
  TestApplication app;
  ASSERT_TRUE(app.started());
  throwArrayIndexOutOfBounds(-12);
  // Caught through the superclass, while the object keeps its more specific class index.
  java_lang_Throwable* exception = catchException(ExceptionClass::kIndexOutOfBounds);
  ASSERT_NE(exception, nullptr);
  EXPECT_EQ(exception->classIndex, ExceptionClass::kArrayIndexOutOfBounds);
  EXPECT_EQ(unitsOf(exception->message), unitsOf(StringPool::get(StringPoolIndex::kStrArrayIndex)) + u"-12");
}

}  // namespace
