/*
 * Works a stack of words and a parallel stack of tag bytes whose tops move by the same count, so
 * an entry and its tag stay at the same depth. The shuffles copy both arrays through two helpers;
 * arithmetic, loads and comparisons pop their operands and push results with fresh tags. No
 * operation tests for room or emptiness, so the calling method must keep its depth within the
 * arrays.
 */
#include "runtime/OperandFrame.h"

#include <cstring>

#include "runtime/ArrayAccess.h"
#include "runtime/Exceptions.h"
#include "runtime/JavaInt.h"
#include "runtime/StringPool.h"

void OperandFrame::init(Word* valueArea, uint8_t* tagArea) {
  slotBase_ = valueTop_ = valueArea;
  tagTop_ = tagArea;
}

void OperandFrame::pushConstant(int n) { push(reinterpret_cast<Word>(StringPool::get(n)), 1); }

// The copied range must end at or below the top, so count may not exceed from: memcpy allows no
// overlap.
void OperandFrame::pushCopy(int from, int count) {
  std::memcpy(valueTop_, valueTop_ - from, sizeof(Word) * static_cast<size_t>(count));
  std::memcpy(tagTop_, tagTop_ - from, static_cast<size_t>(count));
  valueTop_ += count;
  tagTop_ += count;
}

namespace {
// [below..., top...] -> [top..., below..., top...] for `count` top entries over `by` below them.
template <class T>
void insertCopy(T* end, int count, int by) {
  // For dupX2 on a, b, c the count is 1 and by is 2: the move gives a, a, b, c, then the last
  // entry is copied to the front, giving c, a, b, c. The move overlaps itself, hence memmove.
  T* start = end - count - by;
  std::memmove(start + count, start, sizeof(T) * static_cast<size_t>(count + by));
  std::memcpy(start, start + count + by, sizeof(T) * static_cast<size_t>(count));
}
}  // namespace

void OperandFrame::insertCopyBelow(int count, int by) {
  insertCopy(valueTop_, count, by);
  insertCopy(tagTop_, count, by);
  valueTop_ += count;
  tagTop_ += count;
}

void OperandFrame::dup2() { pushCopy(2, 2); }
void OperandFrame::dupX1() { insertCopyBelow(1, 1); }
void OperandFrame::dupX2() { insertCopyBelow(1, 2); }
void OperandFrame::dup2X1() { insertCopyBelow(2, 1); }

void OperandFrame::idiv() {
  int32_t b = popInt();
  int32_t a = popInt();
  pushInt(java::idiv(a, b));
}

void OperandFrame::irem() {
  int32_t b = popInt();
  int32_t a = popInt();
  pushInt(java::irem(a, b));
}

template <class Element>
Element OperandFrame::elementAt() {
  int32_t index = popInt();
  Object* array = popRef();
  return static_cast<const Element*>(arrayElements(array).elements)[index];
}

void OperandFrame::aaload() { pushRef(elementAt<Object*>()); }
void OperandFrame::iaload() { pushInt(elementAt<int32_t>()); }
void OperandFrame::baload() { pushInt(elementAt<int8_t>()); }
void OperandFrame::caload() { pushInt(elementAt<uint16_t>()); }
void OperandFrame::arrayLength() { pushInt(arrayElements(popRef()).length); }

bool OperandFrame::ifIcmpGe() {
  int32_t b = popInt();
  return popInt() >= b;
}

bool OperandFrame::ifIcmpLe() {
  int32_t b = popInt();
  return popInt() <= b;
}

bool OperandFrame::ifIcmpEq() {
  int32_t b = popInt();
  return popInt() == b;
}

bool OperandFrame::ifIcmpNe() {
  int32_t b = popInt();
  return popInt() != b;
}

int OperandFrame::dispatchException(const int32_t* handlerTable) {
  // Pushed before the search, because a clause that takes the exception leaves it no longer
  // pending.
  pushRef(getPendingException());
  int clause = findExceptionHandler(handlerTable);
  if (clause < 0) drop(1);
  return clause;
}
