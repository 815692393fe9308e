#pragma once
// The class records: one per class index, with the superclass and the offsets of the class's
// reference fields, which the collector follows.

#include <cstdint>
#include <initializer_list>

#include "runtime/Object.h"

class StaticClass;
class String;
class java_io_InputStream;

class Class : public Object {
 public:
  static constexpr uint16_t kClassIndex = 1;
  static constexpr int kCount = 115;
  static constexpr int32_t kNoSuperclass = 0xFEEE;

  Class() : Object(kClassIndex) {}

  // Fills the class table of `statics` from the constant name and superclass tables.
  static void initTable(StaticClass& statics);
  // The record of the class index, or null (0xFEEE is never found).
  static Class* forIndex(int classIndex);
  // Builds the class's reference-field table from its first constructed object; later objects
  // change nothing. `fields` are the addresses of all reference fields of `object`, those of its
  // superclasses included; every constructor along the chain calls it with its own list.
  static void registerRefFields(Object* object, std::initializer_list<const void*> fields);
  static void freeRefFieldTables(StaticClass& statics);

  bool isSubclassOf(const Class* ancestor) const;

  // Resources (runtime/classlib/ResourceArchive.cpp): a name ending in ".bar" that names a file
  // is that file; every other name is an entry of the archive "data.bar". Null when missing.
  static java_io_InputStream* getResourceAsStream(String* name);
  // Reads the archive's index once; an unreadable archive leaves what could be read.
  static void loadArchiveIndex();
  // A stream over the archive entry of that name (a leading '/' dropped, ASCII case ignored,
  // the first match taken), or null.
  static java_io_InputStream* openArchiveResource(String* name);

  const char* name = nullptr;
  int32_t index = 0;
  int32_t superclassIndex = 0;
  int32_t* refFieldOffsets = nullptr;  // byte offsets from the object's start
  int32_t refFieldCount = 0;
};

// Class indexes the runtime itself refers to by number.
namespace ClassIndex {
inline constexpr uint16_t kObject = 0;
inline constexpr uint16_t kClass = 1;
inline constexpr uint16_t kString = 2;
inline constexpr uint16_t kStringBuffer = 3;
inline constexpr uint16_t kObjectArray = 4;
inline constexpr uint16_t kRunnable = 43;
inline constexpr uint16_t kEnumeration = 54;
inline constexpr uint16_t kCommandListener = 76;
}  // namespace ClassIndex
