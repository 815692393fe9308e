#include "runtime/ArrayAccess.h"

// Stands until the array classes are linked in with their own definition; without them no array
// can exist.
[[gnu::weak]] ArrayElements arrayElements(const Object*) { return {nullptr, 0}; }
