/*
 * Looks for object references the collector has not been told of, by testing each aligned word of
 * marked objects and class-wide structs against the object list. A word that leads to an object
 * must be declared, either in the holder's class record or in the root table. Each miss is printed
 * and counted, and one assertion at the end fails on the total, so a single run names them all.
 * The object walk relies on mark bits, so it must run after marking and before they are cleared.
 */
#include "runtime/ReferenceAudit.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "runtime/Application.h"
#include "runtime/Class.h"
#include "runtime/HeapPoisoning.h"
#include "runtime/ObjectManager.h"
#include "runtime/StaticClass.h"
#include "runtime/VirtualMemoryManager.h"

namespace {

// Unset: decided by the environment on first use.
enum class Switch { Unset, Off, On };
Switch auditSwitch = Switch::Unset;

constexpr size_t kWord = sizeof(void*);

const char* className(uint16_t classIndex) {
  const Class* record = Class::forIndex(classIndex);
  return record ? record->name : "(no class)";
}

void report(const char* holder, size_t offset, const Object* target) {
  std::fprintf(stderr, "reference audit: %s holds an unregistered reference at offset %zu (to a %s)\n", holder,
               offset, className(target->classIndex));
}

// Words that point into a listed object: each must be a registered reference. A word that points into its own object keeps nothing alive that is not, so it
// may stay unregistered. Under the sanitizer the scan stops where the request did: the heap
// zeroes the rest of a block.
class Audit {
 public:
  explicit Audit(const Application& application) : app_(application) {}

  void checkObject(const Object* object) {
    const VirtualMemoryManager& heap = *app_.objectHeap;
    // An unmarked object is garbage whose words no longer matter, and blockSize is asked only
    // about objects inside this heap.
    if (!object->marked || !heap.contains(object)) return;
    const Class* record = Class::forIndex(object->classIndex);
    auto* bytes = reinterpret_cast<const unsigned char*>(object);
    size_t size = poisoning::touchableBytes(object, heap.blockSize(object));
    // A tail shorter than a word is not read: with 8-byte words, 20 bytes give offsets 0 and 8.
    for (size_t offset = 0; offset + kWord <= size; offset += kWord) {
      const void* word = *reinterpret_cast<const void* const*>(bytes + offset);
      const Object* target = app_.objectManager->findObject(word);
      if (!target || target == object) continue;
      // Without a class record no field counts as registered, so each word that leads to another
      // object is reported.
      if (record && record->hasRefField(static_cast<int32_t>(offset))) continue;
      report(className(object->classIndex), offset, target);
      ++failures_;
    }
  }

  // The roots must be sorted by address, since each lookup is a binary search.
  void checkStruct(const StaticClass::Region& region, const std::vector<Object**>& roots) {
    int status = 0;
    char* typeName = abi::__cxa_demangle(region.typeName, nullptr, nullptr, &status);
    char holder[160];
    std::snprintf(holder, sizeof holder, "%s (class %s)", status == 0 ? typeName : region.typeName,
                  className(region.classIndex));
    // The demangler allocates its result with malloc; on failure it is null, which free accepts.
    std::free(typeName);
    for (size_t offset = 0; offset + kWord <= region.size; offset += kWord) {
      auto* field = reinterpret_cast<Object**>(const_cast<unsigned char*>(region.begin + offset));
      const Object* target = app_.objectManager->findObject(*field);
      if (!target) continue;
      // Roots are matched by the address of the field, not by the object it holds, so a second,
      // unlisted field with the same reference is still reported.
      if (std::binary_search(roots.begin(), roots.end(), field)) continue;
      report(holder, offset, target);
      ++failures_;
    }
  }

  int failures() const { return failures_; }

 private:
  const Application& app_;
  int failures_ = 0;
};

}  // namespace

bool ReferenceAudit::switchedOn() {
  // Only the exact value "1" switches the audit on. The answer is kept, so later changes to the
  // environment have no effect, and an earlier setEnabled call wins over it.
  if (auditSwitch == Switch::Unset) {
    const char* value = std::getenv("KASTRELO_AUDIT");
    auditSwitch = value && std::strcmp(value, "1") == 0 ? Switch::On : Switch::Off;
  }
  return auditSwitch == Switch::On;
}

void ReferenceAudit::setEnabled(bool on) { auditSwitch = on ? Switch::On : Switch::Off; }

void ReferenceAudit::checkReferences(const Application& application) {
  if (!application.objectHeap || !application.staticClass) return;
  Audit audit(application);
  const ObjectManager& objects = *application.objectManager;
  for (size_t i = 0; i < objects.objectCount(); ++i) audit.checkObject(objects.objectAt(i));

  // A copy, so that sorting leaves the root table in its own order.
  std::vector<Object**> roots = application.staticClass->rootTable().entries();
  std::sort(roots.begin(), roots.end());
  for (const StaticClass::Region& region : application.staticClass->regions()) audit.checkStruct(region, roots);
  KASTRELO_ASSERT(audit.failures() == 0);  // the lines above name each reference
}

void ReferenceAudit::checkHeaps(const Application& application) {
  // A heap that does not exist passes.
  KASTRELO_ASSERT(!application.objectHeap || application.objectHeap->isConsistent());
  KASTRELO_ASSERT(!application.libraryHeap || application.libraryHeap->isConsistent());
}
