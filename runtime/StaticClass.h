#pragma once
// The block of all class-wide (static) fields, the collector's root table, the string pool
// reference and the class table. One block per `Application`, cleared before initialisation.
//
// Each class keeps its class-wide fields in one trivial struct of its own, or one per group of
// its fields, named `<Class>Statics` or `<Class><Group>Statics`, and reached only through
// `statics<T>()` (a routine may bind `auto& s = statics<KSLibLoopStatics>();`). The struct names
// the class whose static initialiser fills it and lists its reference fields, which is how the
// root table is built:
//
//   struct KSLibLoopStatics {
//     static constexpr uint16_t kClassIndex = classIndexOf("KSLib");
//     javax_microedition_lcdui_Graphics* graphics;
//     int gameState;
//     void roots(RootTable& table) { table.add(graphics); }
//     void clinit();   // optional: the class's static initialiser
//   };

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "runtime/Application.h"
#include "runtime/Class.h"

class ObjectArray;

// The addresses of every class-wide field that holds an object reference.
class RootTable {
 public:
  // Each field holds the address of an object's start (or null).
  template <class... Refs>
  void add(Refs*&... fields) {
    (entries_.push_back(reinterpret_cast<Object**>(&fields)), ...);
  }
  const std::vector<Object**>& entries() const { return entries_; }
  void clear() { entries_.clear(); }

 private:
  std::vector<Object**> entries_;
};

class StaticClass {
 public:
  // Registers a struct of class-wide fields; its offset in every block. Called once per struct.
  using RootsFn = void (*)(void* fields, RootTable& table);
  using ClinitFn = void (*)(void* fields);
  static size_t reserve(size_t size, size_t align, uint16_t classIndex, const char* typeName, RootsFn roots,
                        ClinitFn clinit);

  // Where one registered struct lies in this block, for the reference audit.
  struct Region {
    const unsigned char* begin;
    size_t size;
    uint16_t classIndex;
    const char* typeName;  // as the compiler names the type
  };
  std::vector<Region> regions() const;

  // The field block is cleared by initialize, not here.
  static StaticClass* create();
  static void destroy(StaticClass* block);

  // Clears the block, builds the class table, loads the string pool, builds the root table and
  // runs the class initialisers in their fixed order. False, before any initialiser runs, when
  // the string pool cannot be loaded.
  bool initialize();

  Class* classTable() { return classTable_; }
  const RootTable& rootTable() const { return rootTable_; }
  ObjectArray*& stringPool() { return stringPool_; }

 private:
  template <class T>
  friend T& statics();
  template <class T>
  static size_t offsetOf();

  unsigned char* fields_ = nullptr;  // every registered struct
  RootTable rootTable_;
  ObjectArray* stringPool_ = nullptr;
  Class classTable_[Class::kCount];
};

// The current application's block.
inline StaticClass* getStaticClass() { return getApplication()->staticClass; }

template <class T>
T& statics() {
  return *std::launder(reinterpret_cast<T*>(getStaticClass()->fields_ + StaticClass::offsetOf<T>()));
}

namespace detail {
template <class Fields>
concept HasClinit = requires(Fields& f) { f.clinit(); };

template <class Fields>
inline const size_t staticsOffset = StaticClass::reserve(
    sizeof(Fields), alignof(Fields), Fields::kClassIndex, typeid(Fields).name(),
    [](void* fields, RootTable& table) { static_cast<Fields*>(fields)->roots(table); },
    HasClinit<Fields> ? [](void* fields) {
      if constexpr (HasClinit<Fields>) static_cast<Fields*>(fields)->clinit();
    } : StaticClass::ClinitFn{nullptr});
}  // namespace detail

template <class T>
size_t StaticClass::offsetOf() {
  static_assert(std::is_trivially_default_constructible_v<T> && std::is_trivially_destructible_v<T>,
                "class-wide fields live in a zero-filled block");
  return detail::staticsOffset<T>;
}
