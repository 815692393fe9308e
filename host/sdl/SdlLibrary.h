#pragma once
// SDL, loaded when the first window opens instead of before main: it and the X, Wayland and sound
// libraries it pulls in are most of what the program would otherwise load at start, and a
// headless run never needs them. The header gives the types and constants only.

#include <SDL.h>

namespace host {

#define KASTRELO_SDL_FUNCTIONS(X)                                                                          \
  X(SDL_InitSubSystem) X(SDL_QuitSubSystem) X(SDL_GetTicks) X(SDL_Delay) X(SDL_SetHint) X(SDL_free)          \
  X(SDL_GetPreferredLocales) X(SDL_PollEvent) X(SDL_CreateWindow) X(SDL_DestroyWindow) X(SDL_MinimizeWindow) \
  X(SDL_RestoreWindow) X(SDL_RaiseWindow) X(SDL_GetNumRenderDrivers) X(SDL_GetRenderDriverInfo)               \
  X(SDL_CreateRenderer) X(SDL_DestroyRenderer) X(SDL_GetRendererInfo) X(SDL_RenderSetLogicalSize)             \
  X(SDL_CreateTexture) X(SDL_DestroyTexture) X(SDL_UpdateTexture) X(SDL_SetRenderDrawColor)                   \
  X(SDL_RenderClear) X(SDL_RenderCopy) X(SDL_RenderPresent) X(SDL_RenderReadPixels) X(SDL_OpenAudioDevice)    \
  X(SDL_PauseAudioDevice) X(SDL_CloseAudioDevice) X(SDL_GetCurrentVideoDriver) X(SDL_GetError)

// The library's functions by their own names: `sdl->SDL_CreateWindow(...)`.
struct SdlLibrary {
#define KASTRELO_SDL_MEMBER(name) decltype(&::name) name = nullptr;
  KASTRELO_SDL_FUNCTIONS(KASTRELO_SDL_MEMBER)
#undef KASTRELO_SDL_MEMBER
};

// Loads the library at the first call; null, after the one line "no window: REASON" on standard
// error, when it or one of its functions cannot be had.
const SdlLibrary* sdlLibrary();

}  // namespace host
