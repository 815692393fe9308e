/*
 * Tests a small operand stack for ints and references, along with the Java-style integer
 * arithmetic that goes with it. Most tests run a table of cases: they push the operands, call the
 * operation through a member pointer, then pop and compare. The left operand is pushed first, so
 * the right one is on top when the operation runs. Tests that allocate arrays or may raise an
 * exception create a TestApplication first, while the plain stack tests do without one.
 */
#include "runtime/OperandFrame.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "runtime/Array.h"
#include "runtime/Exceptions.h"
#include "runtime/JavaInt.h"
#include "tests/support/TestApplication.h"

namespace {

// Pops fill the vector from the back, so it reads from the bottom of the stack to the top. The
// values are then pushed again in that order, which leaves the frame as it was found.
std::vector<int32_t> contents(OperandFrame& frame) {
  std::vector<int32_t> values(static_cast<size_t>(frame.depth()));
  for (size_t i = values.size(); i-- > 0;) values[i] = frame.popInt();
  for (int32_t v : values) frame.pushInt(v);
  return values;
}

struct DupCase {
  const char* name;
  void (OperandFrame::*operation)();
  // Both lists run from bottom to top. The 9 at the bottom takes no part in the operation and
  // shows that nothing below the operands was touched.
  std::vector<int32_t> before, after;
};

TEST(OperandFrame, DuplicationsReorderAsTheirNamesSay) {
  // The X forms slip the copy in below other values: dupX1 turns 9 1 2 into 9 2 1 2, and dup2X1
  // copies the pair 2 3 to below the 1.
  const DupCase cases[] = {
      {"dup2", &OperandFrame::dup2, {9, 1, 2}, {9, 1, 2, 1, 2}},
      {"dupX1", &OperandFrame::dupX1, {9, 1, 2}, {9, 2, 1, 2}},
      {"dupX2", &OperandFrame::dupX2, {9, 1, 2, 3}, {9, 3, 1, 2, 3}},
      {"dup2X1", &OperandFrame::dup2X1, {9, 1, 2, 3}, {9, 2, 3, 1, 2, 3}},
  };
  for (const DupCase& c : cases) {
    OperandStack<8> frame;
    for (int32_t v : c.before) frame.pushInt(v);
    (frame.*c.operation)();
    EXPECT_EQ(contents(frame), c.after) << c.name;
  }
}

TEST(OperandFrame, ReferencesKeepTheirPlaceThroughDuplication) {
  OperandStack<6> frame;
  // Made-up addresses that are compared and not followed, so this test needs no heap and no
  // application.
  Object* a = reinterpret_cast<Object*>(uintptr_t{0x1000});
  Object* b = reinterpret_cast<Object*>(uintptr_t{0x2000});
  frame.pushRef(a);
  frame.pushRef(b);
  frame.dupX1();
  EXPECT_EQ(frame.popRef(), b);
  EXPECT_EQ(frame.popRef(), a);
  EXPECT_EQ(frame.popRef(), b);
  frame.pushRefDup(a);
  // pushRefDup left two entries; popPushInt drops those 2 and pushes -5, hence a depth of 1.
  frame.popPushInt(-5, 2);
  EXPECT_EQ(frame.depth(), 1);
  EXPECT_EQ(frame.popInt(), -5);
}

struct DivisionCase {
  int32_t a, b, quotient, remainder;
};

TEST(OperandFrame, DivisionFollowsJava) {
  TestApplication app;
  // Quotients are cut towards zero and the remainder takes the sign of the dividend: -7 / 2 is -3
  // with -1 left, and -3 * 2 - 1 = -7. INT_MIN / -1 does not fit in 32 bits and is undefined in
  // C++, whereas Java wraps it to INT_MIN with remainder 0.
  const DivisionCase cases[] = {
      {-7, 2, -3, -1}, {7, -2, -3, 1}, {-7, -2, 3, -1}, {INT_MIN, -1, INT_MIN, 0}, {INT_MIN, 1, INT_MIN, 0}, {5, 7, 0, 5},
  };
  for (const DivisionCase& c : cases) {
    OperandStack<2> frame;
    frame.pushInt(c.a);
    frame.pushInt(c.b);
    frame.idiv();
    EXPECT_EQ(frame.popInt(), c.quotient) << c.a << " / " << c.b;
    frame.pushInt(c.a);
    frame.pushInt(c.b);
    frame.irem();
    EXPECT_EQ(frame.popInt(), c.remainder) << c.a << " % " << c.b;
    EXPECT_FALSE(exceptionPending());
  }
}

TEST(OperandFrame, ZeroDivisorLeavesAnArithmeticExceptionPending) {
  for (void (OperandFrame::*operation)() : {&OperandFrame::idiv, &OperandFrame::irem}) {
    // Created inside the loop, so that the second operation starts with no exception pending from
    // the first.
    TestApplication app;
    OperandStack<2> frame;
    frame.pushInt(7);
    frame.pushInt(0);
    testing::internal::CaptureStdout();
    (frame.*operation)();
    std::string log = testing::internal::GetCapturedStdout();
    // rfind with position 0 can match only at the very start, so this checks a prefix and leaves
    // the rest of the trace open.
    EXPECT_EQ(log.rfind("java_lang_ArithmeticException: / by zero\nstacktrace:\n", 0), 0u) << log;
    // Even a failed division leaves a result, 0, so the frame has the depth that the following
    // code counts on.
    EXPECT_EQ(frame.popInt(), 0);
    ASSERT_TRUE(thrown(1));
    EXPECT_EQ(getPendingException()->classIndex, ExceptionClass::kArithmetic);
    // An arithmetic exception is caught as a runtime exception, so the match goes by superclass
    // and not by equal index.
    EXPECT_NE(catchException(ExceptionClass::kRuntime), nullptr);
  }
}

TEST(OperandFrame, ComparisonsAndBooleanPops) {
  struct Case {
    int32_t a, b;
    bool ge, le, eq, ne;
  } cases[] = {{1, 2, false, true, false, true}, {2, 2, true, true, true, false}, {-1, -2, true, false, false, true}};
  for (const Case& c : cases) {
    OperandStack<2> frame;
    bool (OperandFrame::*tests[])() = {&OperandFrame::ifIcmpGe, &OperandFrame::ifIcmpLe, &OperandFrame::ifIcmpEq,
                                       &OperandFrame::ifIcmpNe};
    bool expected[] = {c.ge, c.le, c.eq, c.ne};
    for (int t = 0; t < 4; ++t) {
      frame.pushInt(c.a);
      frame.pushInt(c.b);
      // Tests a against b with b on top; both operands are gone afterwards, whatever the answer.
      EXPECT_EQ((frame.*tests[t])(), expected[t]) << c.a << " " << c.b << " test " << t;
      EXPECT_EQ(frame.depth(), 0);
    }
  }
  OperandStack<3> frame;
  uint8_t flag = 7;
  int32_t local = 0;
  frame.pushInt(1);
  // The low byte of 0x100 is zero, so cutting the int down to a uint8_t would give 0, yet flag
  // must become 1. It starts at 7 so that a missing store would show.
  frame.pushInt(0x100);
  frame.popBooleanAndDrop(flag);
  EXPECT_EQ(flag, 1);
  frame.pushInt(1);
  frame.pushInt(-9);
  frame.popToLocalAndDrop(local);
  EXPECT_EQ(local, -9);
  EXPECT_EQ(frame.depth(), 0);
}

TEST(OperandFrame, ArrayLoadsExtendAsTheirElementTypes) {
  TestApplication app;
  ObjectArray* objects = newObjectArray(0, 2);
  IntArray* ints = newIntArray(3);
  ByteArray* bytes = newByteArray(2);
  CharArray* chars = newCharArray(2);
  (*objects)[1] = ints;
  (*ints)[2] = -70000;
  (*bytes)[1] = -2;
  (*chars)[1] = 0xFFFE;
  // The stored values tell the widths apart: -70000 does not fit in 16 bits, the byte 0xFE must
  // come back as -2, and the char 0xFFFE as 65534.
  struct Case {
    const char* name;
    Object* array;
    int32_t index;
    void (OperandFrame::*load)();
    int32_t expected;
  } cases[] = {
      {"iaload", ints, 2, &OperandFrame::iaload, -70000},
      {"baload sign-extends", bytes, 1, &OperandFrame::baload, -2},
      {"caload zero-extends", chars, 1, &OperandFrame::caload, 0xFFFE},
  };
  for (const Case& c : cases) {
    OperandStack<2> frame;
    frame.pushRef(c.array);
    frame.pushInt(c.index);
    (frame.*c.load)();
    ASSERT_EQ(frame.depth(), 1) << c.name;
    EXPECT_EQ(frame.popInt(), c.expected) << c.name;
  }
  OperandStack<2> frame;
  frame.pushRef(objects);
  frame.pushInt(1);
  frame.aaload();
  // aaload has left the int array in place of the outer array and the index, so the length is 3
  // and not 2.
  frame.arrayLength();
  EXPECT_EQ(frame.popInt(), 3);
}

// Int shifts use the low five bits of the count, so 33 shifts by 1; long shifts use six, so 65
// does too. The product of -3 and 0x55555556 is -0x100000002, whose low 32 bits are -2.
// Conversions from floating point stop at the range's ends and turn NaN into 0.
TEST(JavaInt, WrapsAndSaturatesAsJavaDoes) {
  EXPECT_EQ(java::iadd(INT_MAX, 1), INT_MIN);
  EXPECT_EQ(java::imul(0x10000, 0x10000), 0);
  EXPECT_EQ(java::imul(-3, 0x55555556), -2);
  EXPECT_EQ(java::iabs(INT_MIN), INT_MIN);
  EXPECT_EQ(java::ineg(INT_MIN), INT_MIN);
  EXPECT_EQ(java::ishl(1, 33), 2);
  EXPECT_EQ(java::ishr(-8, 33), -4);
  EXPECT_EQ(java::iushr(-1, 28), 15);
  EXPECT_EQ(java::ldiv(INT64_MIN, -1), INT64_MIN);
  EXPECT_EQ(java::lrem(INT64_MIN, -1), 0);
  EXPECT_EQ(java::lshl(1, 65), 2);
  EXPECT_EQ(java::i2b(0x1FF), -1);
  EXPECT_EQ(java::i2c(-1), 0xFFFF);
  EXPECT_EQ(java::f2i(3e10f), INT_MAX);
  EXPECT_EQ(java::d2i(-3e10), INT_MIN);
  EXPECT_EQ(java::d2i(0.0 / 0.0), 0);
  EXPECT_EQ(java::d2l(-2.9), -2);
}

}  // namespace
