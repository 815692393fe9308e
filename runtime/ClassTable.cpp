#include <array>
#include <cstdlib>
#include <cstring>

#include "runtime/Assert.h"
#include "runtime/Class.h"
#include "runtime/StaticClass.h"
#include "runtime/StackTrace.h"

namespace {

// Each class's superclass index, looked up once at compile time.
constexpr auto kSuperclassIndexes = [] {
  std::array<int32_t, kClassCount> indexes{};
  for (const ClassIdentity& identity : kClassIdentities)
    indexes[identity.index] = identity.superclass ? findClassIndex(identity.superclass) : Class::kNoSuperclass;
  return indexes;
}();

}  // namespace

void Class::initTable(StaticClass& statics) {
  Class* table = statics.classTable();
  for (int i = 0; i < kCount; ++i) {
    Class* record = ::new (&table[i]) Class();
    record->index = i;
    record->name = kClassIdentities[i].name;
    record->superclassIndex = kSuperclassIndexes[i];
  }
}

// initTable puts each record at its own index, so the lookup is a bounds check.
Class* Class::forIndex(int classIndex) {
  if (classIndex < 0 || classIndex >= kCount) return nullptr;
  return &getStaticClass()->classTable()[classIndex];
}

void Class::addRefFields(Object* object, std::initializer_list<const void*> fields, bool lastLevel) {
  Class& record = getStaticClass()->classTable()[object->classIndex];
  if (record.refFieldsComplete_) {
    // A level that registers after the table was complete (a subclass sharing its base's class
    // index) would go untraced.
    if constexpr (kAssertsOn)
      for (const void* field : fields) KASTRELO_ASSERT(record.hasRefField(record.offsetOf(object, field)));
    return;
  }
  // A class whose own constructor registers nothing is complete once another object starts.
  if (record.refFieldsBuilder_ && record.refFieldsBuilder_ != object) {
    record.refFieldsComplete_ = true;
    return;
  }
  record.refFieldsBuilder_ = object;
  for (const void* field : fields) record.appendRefField(offsetOf(object, field));
  if (lastLevel) {
    record.refFieldsComplete_ = true;
    record.refFieldsBuilder_ = nullptr;
  }
}

// A later object built at the address of the builder registers the same levels again: those
// offsets are in the table already.
void Class::appendRefField(int32_t offset) {
  if (hasRefField(offset)) return;
  if (refFieldCount == refFieldCapacity_) {
    refFieldCapacity_ = refFieldCapacity_ ? refFieldCapacity_ * 2 : 8;
    refFieldOffsets = static_cast<int32_t*>(std::realloc(refFieldOffsets, sizeof(int32_t) * refFieldCapacity_));
  }
  refFieldOffsets[refFieldCount++] = offset;
}

int32_t Class::offsetOf(const Object* object, const void* field) {
  return static_cast<int32_t>(static_cast<const char*>(field) - reinterpret_cast<const char*>(object));
}

bool Class::hasRefField(int32_t offset) const {
  for (int32_t i = 0; i < refFieldCount; ++i)
    if (refFieldOffsets[i] == offset) return true;
  return false;
}

void Class::freeRefFieldTables(StaticClass& statics) {
  Class* table = statics.classTable();
  for (int i = 0; i < kCount; ++i) {
    std::free(table[i].refFieldOffsets);
    table[i].refFieldOffsets = nullptr;
    table[i].refFieldCount = table[i].refFieldCapacity_ = 0;
    table[i].refFieldsBuilder_ = nullptr;
    table[i].refFieldsComplete_ = false;
  }
}

bool Class::isSubclassOf(const Class* ancestor) const {
  if (index == ancestor->index) return true;
  for (int32_t super = superclassIndex; super != kNoSuperclass;) {
    if (super == ancestor->index) return true;
    const Class* record = forIndex(super);
    if (!record) {
      logWithStackTrace("superClass not found");
      return false;
    }
    super = record->superclassIndex;
  }
  return false;
}
