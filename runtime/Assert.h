#pragma once
// KASTRELO_ASSERT(condition): an invariant the code relies on, stated in one line where it must
// hold. A failed check prints the condition and its place on standard error and aborts.
//
// The checks are on wherever the build defines KASTRELO_ASSERTS=1: the CMake option of that name
// is on by default, so the test, sanitizer and fuzz builds check; scripts/play.sh builds with it
// off, and there a check compiles to nothing and its condition is never evaluated.

#if KASTRELO_ASSERTS
#define KASTRELO_ASSERT(condition) \
  ((condition) ? static_cast<void>(0) : kastreloAssertFailed(#condition, __FILE__, __LINE__))
inline constexpr bool kAssertsOn = true;
#else
// sizeof keeps the condition's names used without evaluating it.
#define KASTRELO_ASSERT(condition) static_cast<void>(sizeof(!(condition)))
inline constexpr bool kAssertsOn = false;
#endif

[[noreturn]] void kastreloAssertFailed(const char* condition, const char* file, int line);
