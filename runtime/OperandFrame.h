#pragma once
// A method's operand frame: a mirror of its operand stack kept in the method's own native stack
// frame, so every reference it holds is a word the collector's stack scan finds. Entries are
// pointer-sized words (a reference or an int), each with a tag byte that says whether it holds
// a non-null reference; only the frame operations copy the tags. Loads from arrays test neither
// the array nor the index.
//
//   OperandStack<4> frame;
//   frame.pushRef(array);
//   frame.pushInt(i);
//   frame.iaload();
//   int32_t value = frame.popInt();

#include <cstddef>
#include <cstdint>

class Object;

class OperandFrame {
 public:
  using Word = intptr_t;

  // The value area and its tag bytes, both with room for the method's deepest stack.
  void init(Word* valueArea, uint8_t* tagArea);

  void pushInt(int32_t v) { push(v, 0); }
  void pushRef(Object* r) { push(reinterpret_cast<Word>(r), r != nullptr); }
  // String-pool entry n.
  void pushConstant(int n);
  // The new-object idiom: allocate, push twice, construct on the top copy.
  void pushRefDup(Object* r) {
    pushRef(r);
    pushRef(r);
  }
  void pushIntDup(int32_t v) {
    pushInt(v);
    pushInt(v);
  }
  // The result of a call that consumed n arguments.
  void popPushRef(Object* r, int n) {
    drop(n);
    pushRef(r);
  }
  void popPushInt(int32_t v, int n) {
    drop(n);
    pushInt(v);
  }

  int32_t popInt() { return static_cast<int32_t>(pop()); }
  Object* popRef() { return reinterpret_cast<Object*>(pop()); }
  // Entry k below the top (0 = the top).
  int32_t peekInt(int k = 0) const { return static_cast<int32_t>(valueTop_[-1 - k]); }
  Object* peekRef(int k = 0) const { return reinterpret_cast<Object*>(valueTop_[-1 - k]); }
  void drop(int n) {
    valueTop_ -= n;
    tagTop_ -= n;
  }
  int depth() const { return static_cast<int>(valueTop_ - slotBase_); }

  void dup2();    // a, b -> a, b, a, b
  void dupX1();   // a, b -> b, a, b
  void dupX2();   // a, b, c -> c, a, b, c
  void dup2X1();  // a, b, c -> b, c, a, b, c

  // a, b -> a / b, a % b, Java's results; a zero divisor leaves an ArithmeticException pending.
  void idiv();
  void irem();

  // array, index -> element
  void aaload();
  void iaload();
  void baload();  // sign-extended
  void caload();  // zero-extended
  void arrayLength();

  // Pop a, b; answer the comparison of a with b.
  bool ifIcmpGe();
  bool ifIcmpLe();
  bool ifIcmpEq();
  bool ifIcmpNe();

  // Pop into a local: a boolean byte (1 for any non-zero value) or a word; the "AndDrop" forms
  // then drop one more entry.
  void popBoolean(uint8_t& local) { local = popInt() != 0; }
  void popBooleanAndDrop(uint8_t& local) {
    popBoolean(local);
    drop(1);
  }
  void popToLocalAndDrop(int32_t& local) {
    local = popInt();
    drop(1);
  }
  void popToLocalAndDrop(Object*& local) {
    local = popRef();
    drop(1);
  }

  // The dispatch of a method with catch clauses: pushes the pending exception and answers the
  // index of the clause that takes it (the exception no longer pending), else -1 with the
  // exception still pending and nothing pushed.
  int dispatchException(const int32_t* handlerTable);

 private:
  void push(Word v, uint8_t tag) {
    *valueTop_++ = v;
    *tagTop_++ = tag;
  }
  Word pop() {
    --tagTop_;
    return *--valueTop_;
  }
  // Pushes copies of the entries `count` deep, `from` entries below the top.
  void pushCopy(int from, int count);
  // Moves the top `count` entries down by `by` and fills the gap with copies of them.
  void insertCopyBelow(int count, int by);
  template <class Element>
  Element elementAt();

  Word* slotBase_ = nullptr;
  Word* valueTop_ = nullptr;
  uint8_t* tagTop_ = nullptr;
};

// A frame with room for `Depth` entries, ready to use: declare it as a local of the method.
template <int Depth>
class OperandStack : public OperandFrame {
 public:
  OperandStack() { init(values_, tags_); }

 private:
  Word values_[Depth];
  uint8_t tags_[Depth];
};
