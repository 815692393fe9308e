#pragma once
// Under AddressSanitizer our heaps tell it which of their bytes the program may touch: the bytes
// a used block was asked for. Fragment headers, the slack after a request and free fragments stay
// poisoned, so a read or write past a buffer, or into a freed object, is reported where it
// happens. The heap's own code (VirtualMemoryManager.cpp) is built without the sanitizer's checks
// (runtime/CMakeLists.txt): it reads its headers and free links while they stay poisoned to
// everyone else, and unpoisons only what it copies or clears. Without the sanitizer these calls
// compile to nothing.

#include <cstddef>

// The build defines KASTRELO_ASAN in every file when it links AddressSanitizer, the heap's
// uninstrumented file included; the calls below are what ASAN_POISON_MEMORY_REGION and
// ASAN_UNPOISON_MEMORY_REGION expand to in an instrumented file.
#if KASTRELO_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace poisoning {

#if KASTRELO_ASAN
inline constexpr bool kOn = true;
#else
inline constexpr bool kOn = false;
#endif

// Bytes the program must not touch.
inline void poison(const void* bytes, size_t n) {
#if KASTRELO_ASAN
  __asan_poison_memory_region(bytes, n);
#else
  static_cast<void>(bytes), static_cast<void>(n);
#endif
}

inline void unpoison(const void* bytes, size_t n) {
#if KASTRELO_ASAN
  __asan_unpoison_memory_region(bytes, n);
#else
  static_cast<void>(bytes), static_cast<void>(n);
#endif
}

// How many bytes from `bytes` on the program may touch, up to n: where the first poisoned one is.
inline size_t touchableBytes(const void* bytes, size_t n) {
#if KASTRELO_ASAN
  const void* first = __asan_region_is_poisoned(const_cast<void*>(bytes), n);
  return first ? static_cast<size_t>(static_cast<const char*>(first) - static_cast<const char*>(bytes)) : n;
#else
  static_cast<void>(bytes);
  return n;
#endif
}

}  // namespace poisoning
