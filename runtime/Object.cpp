/*
 * Supplies identity-based defaults for classes that override nothing, and the instance test, which
 * combines an object's own interface lookup with its class chain.
 */
#include "runtime/Object.h"

#include <cstdio>

#include "runtime/Class.h"
#include "runtime/StackTrace.h"
#include "runtime/String.h"

bool Object::equals(Object* other) { return this == other; }

Object* Object::clone() {
  logWithStackTrace("clone");
  return nullptr;
}

String* Object::toString() {
  char text[64];
  std::snprintf(text, sizeof text, "Object_id=%d @0x%x", static_cast<int>(classIndex),
                static_cast<unsigned>(reinterpret_cast<uintptr_t>(this)));
  return String::create(text);
}

// The collector never moves objects, so the value holds for the object's lifetime; a 64-bit
// address keeps only its low 32 bits.
int32_t Object::hashCode() { return static_cast<int32_t>(reinterpret_cast<uintptr_t>(this)); }

void* Object::getInterface(int) { return nullptr; }

Class* Object::getClass() const { return Class::forIndex(classIndex); }

bool instanceOf(const Object* object, int classIndex) {
  // Null is an instance of nothing.
  if (!object) return false;
  if (const_cast<Object*>(object)->getInterface(classIndex)) return true;
  Class* own = object->getClass();
  Class* wanted = Class::forIndex(classIndex);
  return own && wanted && own->isSubclassOf(wanted);
}
