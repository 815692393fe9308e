/*
 * Lays out the registered structs of class-wide fields in one memory block and brings that block
 * to its starting state. Each registration fixes an offset and keeps callbacks, which initialize
 * later runs against the block. The block is sized from the registrations made so far, so all of
 * them must come before create. An initialiser runs only if its class is in the fixed order;
 * structs of one class run in registration order.
 */
#include "runtime/StaticClass.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "runtime/Application.h"
#include "runtime/StringPool.h"

namespace {

struct FieldsEntry {
  size_t offset;
  size_t size;
  uint16_t classIndex;
  const char* typeName;
  StaticClass::RootsFn roots;
  StaticClass::ClinitFn clinit;
};

struct Layout {
  std::vector<FieldsEntry> entries;
  size_t size = 0;
};

// Built on first call, because registrations run during static initialisation, where a plain
// global might not be constructed yet.
Layout& layout() {
  static Layout instance;
  return instance;
}

// The fixed order of the class initialisers.
constexpr uint16_t kClinitOrder[] = {
    classIndexOf("java_lang_System"), classIndexOf("cOmbrist"), classIndexOf("java_lang_Boolean"),
    classIndexOf("Brevix"),           classIndexOf("Waypoint"), classIndexOf("cActor"),
    classIndexOf("KSLibPlayer"),      classIndexOf("cGame"),    classIndexOf("Promvex"),
    classIndexOf("KSLib"),            classIndexOf("java_lang_Runtime"),
};

constexpr size_t kMaxAlign = alignof(std::max_align_t);

// The field block's size: every reserved struct, rounded up to a whole alignment unit.
size_t fieldsBytes() { return (layout().size / kMaxAlign + 1) * kMaxAlign; }

}  // namespace

size_t StaticClass::reserve(size_t size, size_t align, uint16_t classIndex, const char* typeName, RootsFn roots,
                            ClinitFn clinit) {
  Layout& l = layout();
  // Rounds up to the struct's alignment: a size of 10 with align 8 gives offset 16.
  size_t offset = (l.size + align - 1) / align * align;
  l.size = offset + size;
  l.entries.push_back({offset, size, classIndex, typeName, roots, clinit});
  return offset;
}

std::vector<StaticClass::Region> StaticClass::regions() const {
  std::vector<Region> regions;
  for (const FieldsEntry& entry : layout().entries)
    regions.push_back({fields_ + entry.offset, entry.size, entry.classIndex, entry.typeName});
  return regions;
}

StaticClass* StaticClass::create() {
  auto* block = new StaticClass();
  // aligned_alloc wants a multiple of the alignment, which fieldsBytes provides; it is also never
  // zero. With 16-byte units, 40 bytes become 48 and 48 become 64.
  block->fields_ = static_cast<unsigned char*>(std::aligned_alloc(kMaxAlign, fieldsBytes()));
  return block;
}

void StaticClass::destroy(StaticClass* block) {
  if (!block) return;
  std::free(block->fields_);
  delete block;
}

bool StaticClass::initialize() {
  std::memset(fields_, 0, fieldsBytes());
  // Emptied first, or a repeated initialize would list each root twice.
  rootTable_.clear();
  stringPool_ = nullptr;
  Class::initTable(*this);

  // Loading the pool allocates, and so may collect: the archive index it reads into class-wide
  // fields must already be a root by then.
  const Layout& l = layout();
  for (const FieldsEntry& entry : l.entries) entry.roots(fields_ + entry.offset, rootTable_);

  if (!StringPool::load(*this)) return false;

  for (uint16_t classIndex : kClinitOrder)
    for (const FieldsEntry& entry : l.entries)
      if (entry.classIndex == classIndex && entry.clinit) entry.clinit(fields_ + entry.offset);
  return true;
}
