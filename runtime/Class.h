#pragma once
// The class records: one per class index, with the superclass and the offsets of the class's
// reference fields, which the collector follows.

#include <cstdint>
#include <initializer_list>

#include "runtime/ClassIdentities.h"
#include "runtime/Object.h"

class StaticClass;
class String;
class java_io_InputStream;

class Class : public Object {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("Class");
  static constexpr int kCount = kClassCount;
  static constexpr int32_t kNoSuperclass = 0xFEEE;

  Class() : Object(kClassIndex) {}

  // Fills the class table of `statics` from the constant name and superclass tables.
  static void initTable(StaticClass& statics);
  // The record of the class index, or null (0xFEEE is never found).
  static Class* forIndex(int classIndex);
  // Every constructor that declares reference fields calls this with the addresses of its OWN
  // fields only. The first constructed object of a class builds the class's table: C++ runs the
  // base constructors first, so the table is the base's fields followed by each level's own.
  // Later objects change nothing. The constructing level is `T` (the type of `this`): when it is
  // the object's own class, no level follows and the table is complete.
  template <class T>
  static void registerRefFields(T* object, std::initializer_list<const void*> fields) {
    addRefFields(object, fields, T::kClassIndex == object->classIndex);
  }
  static void freeRefFieldTables(StaticClass& statics);

  bool isSubclassOf(const Class* ancestor) const;
  // True when the byte offset is one of the class's reference fields.
  bool hasRefField(int32_t offset) const;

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

 private:
  static void addRefFields(Object* object, std::initializer_list<const void*> fields, bool lastLevel);
  static int32_t offsetOf(const Object* object, const void* field);
  void appendRefField(int32_t offset);

  // While the table is being built: the object whose constructors are adding to it.
  const void* refFieldsBuilder_ = nullptr;
  bool refFieldsComplete_ = false;
  int32_t refFieldCapacity_ = 0;
};

// Class indexes the runtime refers to where the class itself is not declared.
namespace ClassIndex {
inline constexpr uint16_t kObjectArray = classIndexOf("ObjectArray");
inline constexpr uint16_t kRunnable = classIndexOf("java_lang_Runnable");
inline constexpr uint16_t kEnumeration = classIndexOf("java_util_Enumeration");
inline constexpr uint16_t kCommandListener = classIndexOf("javax_microedition_lcdui_CommandListener");
}  // namespace ClassIndex
