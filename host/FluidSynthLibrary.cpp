/*
 * Loads the synthesiser library at run time and fills a table of its functions, which callers get
 * whole or not at all.
 */
#include "host/FluidSynthLibrary.h"

#include <cstdlib>

#include "host/SharedLibrary.h"

namespace host {

namespace {

constexpr char kWhat[] = "synthesiser";

const FluidSynthLibrary* load() {
  // Read by the OpenMP runtime the library pulls in, once, as it loads.
  setenv("OMP_NUM_THREADS", "1", 0);
  setenv("OMP_WAIT_POLICY", "PASSIVE", 0);
  void* library = openSharedLibrary(KASTRELO_FLUIDSYNTH_SONAME, kWhat);
  if (!library) return nullptr;
  static FluidSynthLibrary functions;
  bool complete = true;
#define KASTRELO_FLUIDSYNTH_RESOLVE(name)                                                              \
  functions.name = reinterpret_cast<decltype(&::name)>(                                                \
      sharedLibraryFunction(library, #name, KASTRELO_FLUIDSYNTH_SONAME, kWhat));                        \
  complete = complete && functions.name;
  // Each name is looked up before the flag is tested, so every missing function gets its own line,
  // not just the first.
  KASTRELO_FLUIDSYNTH_FUNCTIONS(KASTRELO_FLUIDSYNTH_RESOLVE)
#undef KASTRELO_FLUIDSYNTH_RESOLVE
  return complete ? &functions : nullptr;
}

}  // namespace

const FluidSynthLibrary* fluidSynth() {
  // A failed load is kept too: later calls return null without another try.
  static const FluidSynthLibrary* library = load();
  return library;
}

}  // namespace host
