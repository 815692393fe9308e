/*
 * Fills a table of SDL's functions from the shared library at run time, through which the SDL host
 * and its sound make their calls.
 */
#include "host/sdl/SdlLibrary.h"

#include "host/SharedLibrary.h"

namespace host {

namespace {

constexpr char kWhat[] = "no window";

const SdlLibrary* load() {
  void* library = openSharedLibrary(KASTRELO_SDL2_SONAME, kWhat);
  if (!library) return nullptr;
  // Static, so the pointer handed out stays valid after load() returns.
  static SdlLibrary functions;
  bool complete = true;
  // The first missing function is reason enough: one line says why there is no window.
#define KASTRELO_SDL_RESOLVE(name)                                                                 \
  if (complete) {                                                                                  \
    void* function = sharedLibraryFunction(library, #name, KASTRELO_SDL2_SONAME, kWhat);            \
    functions.name = reinterpret_cast<decltype(&::name)>(function);                                \
    complete = function != nullptr;                                                                \
  }
  KASTRELO_SDL_FUNCTIONS(KASTRELO_SDL_RESOLVE)
#undef KASTRELO_SDL_RESOLVE
  return complete ? &functions : nullptr;
}

}  // namespace

const SdlLibrary* sdlLibrary() {
  // load() runs once, even with several threads calling; a failure is remembered too, so null
  // stays null and is not tried again.
  static const SdlLibrary* library = load();
  return library;
}

}  // namespace host
