#include "host/FluidSynthLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace host {

namespace {

bool resolve(void* library, const char* name, void*& function) {
  function = dlsym(library, name);
  if (!function) std::fprintf(stderr, "synthesiser: %s missing from %s\n", name, KASTRELO_FLUIDSYNTH_SONAME);
  return function != nullptr;
}

const FluidSynthLibrary* load() {
  // Read by the OpenMP runtime the library pulls in, once, as it loads.
  setenv("OMP_NUM_THREADS", "1", 0);
  setenv("OMP_WAIT_POLICY", "PASSIVE", 0);
  void* library = dlopen(KASTRELO_FLUIDSYNTH_SONAME, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    std::fprintf(stderr, "synthesiser: %s\n", dlerror());
    return nullptr;
  }
  static FluidSynthLibrary functions;
  bool complete = true;
#define KASTRELO_FLUIDSYNTH_RESOLVE(name)                          \
  {                                                                \
    void* function = nullptr;                                      \
    complete = resolve(library, #name, function) && complete;      \
    functions.name = reinterpret_cast<decltype(&::name)>(function); \
  }
  KASTRELO_FLUIDSYNTH_FUNCTIONS(KASTRELO_FLUIDSYNTH_RESOLVE)
#undef KASTRELO_FLUIDSYNTH_RESOLVE
  return complete ? &functions : nullptr;
}

}  // namespace

const FluidSynthLibrary* fluidSynth() {
  static const FluidSynthLibrary* library = load();
  return library;
}

}  // namespace host
