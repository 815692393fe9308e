/*
 * Wraps dlopen and dlsym so that a failure leaves one line on standard error and a null result.
 */
#include "host/SharedLibrary.h"

#include <dlfcn.h>

#include <cstdio>

namespace host {

void* openSharedLibrary(const char* soname, const char* what) {
  // RTLD_NOW makes unresolved functions fail here instead of at a later call.
  void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!library) std::fprintf(stderr, "%s: %s\n", what, dlerror());
  return library;
}

void* sharedLibraryFunction(void* library, const char* name, const char* soname, const char* what) {
  void* function = dlsym(library, name);
  if (!function) std::fprintf(stderr, "%s: %s missing from %s\n", what, name, soname);
  return function;
}

}  // namespace host
