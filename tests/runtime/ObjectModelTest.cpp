// Class table, type tests, interface lookup and reference-field registration.

#include <gtest/gtest.h>

#include <cstring>

#include "runtime/Application.h"
#include "runtime/Class.h"
#include "runtime/Runnable.h"
#include "tests/support/TestApplication.h"

namespace {

class CommandListener {
 public:
  virtual void commandAction() = 0;

 protected:
  // A protected, non-virtual destructor stops outside code from deleting an object through this
  // interface; it is destroyed through its Object side instead.
  ~CommandListener() = default;
};

class Enumeration {
 public:
  virtual bool hasMoreElements() = 0;

 protected:
  ~Enumeration() = default;
};

// Shaped like the game canvas: class 109, a Runnable.
class CanvasLike : public Object, public java_lang_Runnable {
 public:
  CanvasLike() : Object(109) {}
  void run() override {}
  // The cast has to come before the conversion to void*. It moves the pointer to the
  // java_lang_Runnable part, which does not lie at the object's start, and a void* can no longer
  // be adjusted. A caller must therefore cast the result back to the very interface it asked for.
  void* getInterface(int index) override {
    return index == ClassIndex::kRunnable ? static_cast<java_lang_Runnable*>(this) : nullptr;
  }
};

// Shaped like the promotion screen: class 113, two interfaces.
class PromoLike : public Object, public java_lang_Runnable, public CommandListener {
 public:
  PromoLike() : Object(113) {}
  void run() override {}
  void commandAction() override {}
  // The two interfaces are separate base parts of the object, so the two indexes give different
  // addresses; an index outside these two gives null.
  void* getInterface(int index) override {
    if (index == ClassIndex::kRunnable) return static_cast<java_lang_Runnable*>(this);
    if (index == ClassIndex::kCommandListener) return static_cast<CommandListener*>(this);
    return nullptr;
  }
};

// Shaped like the table enumerator: class 55, an Enumeration.
class EnumeratorLike : public Object, public Enumeration {
 public:
  EnumeratorLike() : Object(55) {}
  bool hasMoreElements() override { return false; }
  void* getInterface(int index) override {
    return index == ClassIndex::kEnumeration ? static_cast<Enumeration*>(this) : nullptr;
  }
};

// An actor and a player actor, each with its own reference fields.
class ActorLike : public Object {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("cActor");
  // A derived class passes its own index through here, so owner and target are registered under
  // the class of the finished object and not under the actor's.
  explicit ActorLike(uint16_t index = kClassIndex) : Object(index), owner(nullptr), target(nullptr) {
    Class::registerRefFields(this, {&owner, &target});
  }
  Object* owner;
  Object* target;
};

class PlayerLike : public ActorLike {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("cOmbrist");
  // The base constructor runs first, so the offsets of owner and target go into the table ahead of
  // weapon.
  PlayerLike() : ActorLike(kClassIndex), weapon(nullptr) { Class::registerRefFields(this, {&weapon}); }
  Object* weapon;
};

TEST(ClassTable, LooksUpRecordsByIndex) {
  TestApplication app;
  EXPECT_EQ(Class::forIndex(Object::kDestroyedIndex), nullptr);
  ASSERT_NE(Class::forIndex(114), nullptr);
  EXPECT_STREQ(Class::forIndex(114)->name, "Waypoint");
  // Index 0 is the top of the hierarchy and has no superclass, which is where a walk up the chain
  // ends.
  EXPECT_EQ(Class::forIndex(0)->superclassIndex, Class::kNoSuperclass);
  EXPECT_EQ(Class::forIndex(27)->superclassIndex, 37);
}

// The relation runs one way, as 95 under 102 and not the reverse shows, and a class counts as a
// subclass of itself, as 0 under 0 does.
TEST(ClassTable, SubclassChains) {
  TestApplication app;
  struct Case {
    int cls, ancestor;
    bool expected;
  } cases[] = {
      {109, 74, true},  {109, 110, true}, {109, 0, true},   {109, 94, false}, {27, 45, true},
      {27, 33, true},   {27, 49, true},   {32, 33, false},  {95, 102, true},  {102, 95, false},
      {112, 94, true},  {0, 0, true},     {0, 1, false},    {60, 63, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cls << " < " << c.ancestor);
    EXPECT_EQ(Class::forIndex(c.cls)->isSubclassOf(Class::forIndex(c.ancestor)), c.expected);
  }
}

TEST(TypeTests, InterfacesAndSuperclasses) {
  TestApplication app;
  // Null is an instance of nothing, whichever index of the class table is asked for.
  for (int i = 0; i < Class::kCount; ++i) EXPECT_FALSE(instanceOf(nullptr, i));

  auto* canvas = newObject<CanvasLike>();
  EXPECT_TRUE(instanceOf(canvas, 43));
  // The C++ class CanvasLike derives directly from Object; the answer for 74 comes from the class
  // table, where 109 lies below 74.
  EXPECT_TRUE(instanceOf(canvas, 74));
  EXPECT_FALSE(instanceOf(canvas, 94));

  auto* promo = newObject<PromoLike>();
  EXPECT_EQ(promo->getInterface(76), static_cast<void*>(static_cast<CommandListener*>(promo)));
  // Equal addresses here would mean that one of the two casts to an interface had been lost.
  EXPECT_NE(promo->getInterface(76), promo->getInterface(43));
  EXPECT_EQ(promo->getInterface(54), nullptr);

  auto* enumerator = newObject<EnumeratorLike>();
  EXPECT_TRUE(instanceOf(enumerator, 54));
  EXPECT_FALSE(instanceOf(enumerator, 43));
  // The interface pointer steps back to the object.
  auto* asEnumeration = static_cast<Enumeration*>(enumerator->getInterface(54));
  EXPECT_EQ(dynamic_cast<EnumeratorLike*>(asEnumeration), enumerator);
}

// Byte distance from the Object part to the field, the same measure that the class table keeps for
// its reference fields.
int32_t offsetIn(const Object* object, const void* field) {
  return static_cast<int32_t>(static_cast<const char*>(field) - reinterpret_cast<const char*>(object));
}

TEST(RefFields, ATableIsTheBaseFieldsFollowedByTheClassesOwn) {
  TestApplication app;
  auto* player = newObject<PlayerLike>();
  const Class* playerClass = Class::forIndex(PlayerLike::kClassIndex);
  // Two fields from the actor level and one from the player level, in the order in which the
  // constructors ran.
  ASSERT_EQ(playerClass->refFieldCount, 3);
  EXPECT_EQ(playerClass->refFieldOffsets[0], offsetIn(player, &player->owner));
  EXPECT_EQ(playerClass->refFieldOffsets[1], offsetIn(player, &player->target));
  EXPECT_EQ(playerClass->refFieldOffsets[2], offsetIn(player, &player->weapon));
  EXPECT_EQ(Class::forIndex(ActorLike::kClassIndex)->refFieldOffsets, nullptr);  // the player registered under 108 only

  newObject<ActorLike>();
  EXPECT_EQ(Class::forIndex(ActorLike::kClassIndex)->refFieldCount, 2);
  // The table is built once per class: a second player must leave both the array and its count as
  // they were.
  const int32_t* before = playerClass->refFieldOffsets;
  newObject<PlayerLike>();
  EXPECT_EQ(playerClass->refFieldOffsets, before);
  EXPECT_EQ(playerClass->refFieldCount, 3);
}

TEST(RefFields, AClassWhoseOwnLevelRegistersNothingIsCompleteWhenTheNextObjectStarts) {
  TestApplication app;
  constexpr uint16_t kOtherClass = 113;  // no constructor of this chain names it
  // Raw stack storage for objects built with placement new. It does not own them, so the
  // destructor has to be called by hand before the place is used again.
  alignas(Object) unsigned char place[sizeof(ActorLike)];
  // Built twice at one address, as the collector's reuse of a block does: no offset twice.
  (::new (place) ActorLike(kOtherClass))->~ActorLike();
  (::new (place) ActorLike(kOtherClass))->~ActorLike();
  newObject<ActorLike>(kOtherClass);
  newObject<ActorLike>(kOtherClass);
  // Four objects of this class have now been built, and all of them registered owner and target.
  // The table still holds two offsets, not eight.
  EXPECT_EQ(Class::forIndex(kOtherClass)->refFieldCount, 2);
}

TEST(StackTrace, ListsMethodNamesNewestFirst) {
  TestApplication app;
  char text[Application::kStackTraceBytes];
  app.application()->formatStackTrace(text, sizeof text);
  // With no method on the stack the text is the heading alone.
  EXPECT_STREQ(text, "stacktrace:\n");

  app.application()->pushMethodName("outer");
  app.application()->pushMethodName("inner");
  app.application()->formatStackTrace(text, sizeof text);
  EXPECT_STREQ(text, "stacktrace:\ninner\nouter\n");

  // More names than the text holds: it is cut at a whole line, never past the buffer.
  for (int i = 0; i < Application::kMethodStackSize; ++i) app.application()->pushMethodName("ObjectManager::gc()");
  app.application()->formatStackTrace(text, sizeof text);
  // A length below the buffer's size means that the terminating zero was written inside it.
  EXPECT_LT(std::strlen(text), sizeof text);
  // A name cut in the middle would leave some other character at the end.
  EXPECT_EQ(text[std::strlen(text) - 1], '\n');
}

}  // namespace
