/*
 * Runs the game in an SDL window and turns SDL's events into the game's own. create() makes
 * window, renderer and texture, each needing the one before, and the host it returns owns them and
 * the video subsystem until its destructor. present() fills the texture, draw() paints it, and the
 * first frame shown sets presented_, which lets the deferred step run at the next sleep() or
 * present(). setMinimised() and pollEvent() share the minimised state. SDL is called through
 * sdl(), which dereferences the library pointer, so create() checks that pointer first.
 */
#include "host/sdl/SdlHost.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "host/BrowserUrl.h"
#include "host/VirtualKeys.h"
#include "host/sdl/SdlLibrary.h"
#include "host/sdl/VideoStartSettings.h"

namespace host {

namespace {
// Loaded by SdlHost::create: a host exists only once the library does.
const SdlLibrary& sdl() { return *sdlLibrary(); }

constexpr char kTitle[] = "Kastrelo - Ombrevant 2";
constexpr char kDefaultOpener[] = "xdg-open";

struct KeyPair {
  SDL_Keycode sdl;
  int virtualKey;
};

// Keys outside the runs that virtualKeyOf computes by offset. Both Enter keys share one code, so
// the game cannot tell them apart.
constexpr KeyPair kKeys[] = {
    {SDLK_RETURN, vk::kEnter},        {SDLK_KP_ENTER, vk::kEnter},     {SDLK_BACKSPACE, vk::kBack},
    {SDLK_TAB, vk::kTab},             {SDLK_ESCAPE, vk::kEscape},      {SDLK_SPACE, vk::kSpace},
    {SDLK_PAGEUP, vk::kPageUp},       {SDLK_PAGEDOWN, vk::kPageDown},  {SDLK_END, vk::kEnd},
    {SDLK_HOME, vk::kHome},           {SDLK_LEFT, vk::kLeft},          {SDLK_UP, vk::kUp},
    {SDLK_RIGHT, vk::kRight},         {SDLK_DOWN, vk::kDown},          {SDLK_INSERT, vk::kInsert},
    {SDLK_DELETE, vk::kDelete},       {SDLK_LGUI, vk::kLeftWindows},   {SDLK_RGUI, vk::kRightWindows},
    {SDLK_KP_MULTIPLY, vk::kMultiply}, {SDLK_KP_PLUS, vk::kAdd},       {SDLK_KP_MINUS, vk::kSubtract},
    {SDLK_KP_PERIOD, vk::kDecimal},   {SDLK_KP_DIVIDE, vk::kDivide},
};
}  // namespace

int virtualKeyOf(int sdlKey) {
  // SDL's letter keys are the lowercase characters and the virtual-key codes the uppercase ones:
  // SDLK_c is SDLK_a + 2 and gives 'C'.
  if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) return 'A' + (sdlKey - SDLK_a);
  if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9) return sdlKey;
  if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12) return vk::kF1 + (sdlKey - SDLK_F1);
  if (sdlKey >= SDLK_KP_1 && sdlKey <= SDLK_KP_9) return vk::kNumPad1 + (sdlKey - SDLK_KP_1);
  // SDL numbers keypad 0 after keypad 9, so the run from 1 to 9 above does not cover it.
  if (sdlKey == SDLK_KP_0) return vk::kNumPad0;
  for (const KeyPair& pair : kKeys)
    if (pair.sdl == sdlKey) return pair.virtualKey;
  return 0;
}

namespace {

// SDL's software renderer drawing straight into the window's X image. By default SDL would back
// the window's surface with an OpenGL texture, which on a software OpenGL costs what the
// software renderer saves.
SDL_Renderer* createSoftwareRenderer(SDL_Window* window) {
  sdl().SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return sdl().SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// The driver's index in SDL's list is also what SDL_CreateRenderer takes. Null when this SDL has
// no driver of that name; create() then fails and does not fall back to software.
SDL_Renderer* createNamedRenderer(SDL_Window* window, const std::string& name) {
  for (int i = 0; i < sdl().SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info;
    if (sdl().SDL_GetRenderDriverInfo(i, &info) == 0 && name == info.name) return sdl().SDL_CreateRenderer(window, i, 0);
  }
  return nullptr;
}

// SDL's drivers that draw where nobody sees. SDL takes one when no display answers (a DISPLAY
// whose server is gone), and the game would then run unseen, with no way to close it.
constexpr const char* kUnseenDrivers[] = {"offscreen", "dummy"};

// A driver the player named in SDL_VIDEODRIVER is accepted even if it is an unseen one. The name
// is searched for within the variable, so a list such as "x11,dummy" counts as asking for dummy.
bool drawsUnseen() {
  const char* driver = sdl().SDL_GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  for (const char* unseen : kUnseenDrivers)
    if (driver && std::strcmp(driver, unseen) == 0 && !(asked && std::strstr(asked, unseen))) return true;
  return false;
}

bool initVideo() {
  // With what the start reads and the game does not need left out.
  VideoStartSettings settings;
  // The result is computed before `settings` is destroyed, so its variables stand for the whole
  // init call and are gone when this returns.
  return sdl().SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
}

// After true, the caller holds the video subsystem and must quit it; after false, nothing is left
// to undo.
bool startVideo() {
  if (!initVideo()) {
    std::fprintf(stderr, "no window: %s\n", sdl().SDL_GetError());
    return false;
  }
  if (drawsUnseen()) {
    std::fprintf(stderr, "no window: no display answers\n");
    sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  return true;
}

}  // namespace

SDL_Renderer* SdlHost::createRenderer(SDL_Window* window) {
  const char* forced = std::getenv(kRendererVariable);
  // Any other value, like an unset variable, gives the software renderer.
  if (forced && std::string(forced) == kOpenGlRenderer) return createNamedRenderer(window, kOpenGlRenderer);
  return createSoftwareRenderer(window);
}

std::string SdlHost::rendererName() const {
  SDL_RendererInfo info;
  return sdl().SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "";
}

std::unique_ptr<SdlHost> SdlHost::create(std::filesystem::path deviceRoot) {
  if (!sdlLibrary() || !startVideo()) return nullptr;
  SDL_Window* window = sdl().SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kFrameWidth,
                                        kFrameHeight, SDL_WINDOW_RESIZABLE);
  SDL_Renderer* renderer = window ? createRenderer(window) : nullptr;
  SDL_Texture* texture = renderer ? sdl().SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                                      kFrameWidth, kFrameHeight)
                                  : nullptr;
  // The texture is null if any step before it failed, so this one test covers them all. What was
  // made is destroyed in reverse order, and the subsystem that startVideo() began is ended last.
  if (!texture || sdl().SDL_RenderSetLogicalSize(renderer, kFrameWidth, kFrameHeight) != 0) {
    if (texture) sdl().SDL_DestroyTexture(texture);
    if (renderer) sdl().SDL_DestroyRenderer(renderer);
    if (window) sdl().SDL_DestroyWindow(window);
    sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  return std::unique_ptr<SdlHost>(new SdlHost(std::move(deviceRoot), window, renderer, texture));
}

SdlHost::SdlHost(std::filesystem::path deviceRoot, SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* texture)
    : deviceRoot_(std::move(deviceRoot)), window_(window), renderer_(renderer), texture_(texture) {}

SdlHost::~SdlHost() {
  // The texture goes first because destroying a renderer also frees its textures.
  sdl().SDL_DestroyTexture(texture_);
  sdl().SDL_DestroyRenderer(renderer_);
  sdl().SDL_DestroyWindow(window_);
  sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

uint32_t SdlHost::tickCount() { return sdl().SDL_GetTicks(); }

// The deferred step's time is taken out of the sleep: for 30 ms with a step of 12 the delay is 18,
// and with a step of 45 it is 0, not a wrapped huge number.
void SdlHost::sleep(uint32_t ms) {
  uint32_t start = tickCount();
  runAfterFirstPresent();
  uint32_t spent = tickCount() - start;
  sdl().SDL_Delay(ms > spent ? ms - spent : 0);
}

void SdlHost::runAfterFirstPresent() {
  // The member is emptied before the step runs, so a step that itself sleeps or presents does not
  // start itself again.
  if (presented_ && afterFirstPresent_) std::exchange(afterFirstPresent_, nullptr)();
}

void SdlHost::setMinimised(bool minimised) {
  // restores() clears minimised_ when the player brings the window back, so a later
  // setMinimised(false) does nothing here.
  if (minimised == minimised_) return;
  minimised_ = minimised;
  if (minimised) {
    sdl().SDL_MinimizeWindow(window_);
  } else {
    sdl().SDL_RestoreWindow(window_);
    sdl().SDL_RaiseWindow(window_);
  }
}

bool SdlHost::restores(const SDL_Event& e) {
  if (!minimised_) return false;
  bool back = e.type == SDL_MOUSEBUTTONDOWN ||
              (e.type == SDL_WINDOWEVENT &&
               (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED));
  if (!back) return false;
  minimised_ = false;
  // Only a left button's release would reach the game as StylusUp, so a restoring click of another
  // button leaves nothing to swallow.
  swallowRelease_ = e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT;
  return true;
}

// Skips SDL events that mean nothing to the game, so false means SDL's queue is empty, not that
// one event was ignored. A `break` below leaves the switch and goes on to the next event.
bool SdlHost::pollEvent(Event& event) {
  SDL_Event e;
  while (sdl().SDL_PollEvent(&e)) {
    // Asked before the switch, so the click that restores the window arrives as a focus return and
    // not as a stylus touch as well.
    if (restores(e)) {
      event.type = Event::Type::FocusGained;
      return true;
    }
    switch (e.type) {
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        event.key = virtualKeyOf(e.key.keysym.sym);
        if (event.key == 0) break;
        event.type = e.type == SDL_KEYDOWN ? Event::Type::KeyDown : Event::Type::KeyUp;
        return true;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT) break;
        // The exchange clears the flag, so one release is swallowed and the next click works
        // normally.
        if (e.type == SDL_MOUSEBUTTONUP && std::exchange(swallowRelease_, false)) break;
        stylusDown_ = e.type == SDL_MOUSEBUTTONDOWN;
        event.type = stylusDown_ ? Event::Type::StylusDown : Event::Type::StylusUp;
        event.x = e.button.x, event.y = e.button.y;
        return true;
      case SDL_MOUSEMOTION:
        // The stylus moves only while it touches the screen.
        if (!stylusDown_) break;
        event.type = Event::Type::StylusMove;
        event.x = e.motion.x, event.y = e.motion.y;
        return true;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) event.type = Event::Type::FocusGained;
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) event.type = Event::Type::FocusLost;
        else if (e.window.event == SDL_WINDOWEVENT_CLOSE) event.type = Event::Type::Close;
        else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) draw();
        else break;
        if (e.window.event != SDL_WINDOWEVENT_EXPOSED) return true;
        break;
      case SDL_QUIT:
        event.type = Event::Type::Close;
        return true;
      default: break;
    }
  }
  return false;
}

void SdlHost::present(const uint16_t* pixels, int width, int height, int pitch) {
  // A frame of another size is dropped without a report and does not count as the first one shown.
  if (width != kFrameWidth || height != kFrameHeight) return;
  // A game that never sleeps still gets its start-up work done before its second frame.
  runAfterFirstPresent();
  // `pitch` counts pixels but SDL wants bytes, two for each RGB565 pixel: 800 becomes 1600.
  sdl().SDL_UpdateTexture(texture_, nullptr, pixels, pitch * 2);
  draw();
  sdl().SDL_RenderPresent(renderer_);
  // Set after the frame is shown, so the call at the top of the first present() does not yet run
  // the deferred step.
  presented_ = true;
}

// Clearing to black first paints the bars left where the window's shape differs from the frame's.
// Nothing appears until SDL_RenderPresent.
void SdlHost::draw() {
  sdl().SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  sdl().SDL_RenderClear(renderer_);
  sdl().SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
}

std::vector<uint32_t> SdlHost::readBack() {
  // Drawn again because the back buffer's content is not dependable after SDL_RenderPresent.
  draw();
  std::vector<uint32_t> pixels(static_cast<size_t>(kFrameWidth) * kFrameHeight);
  SDL_Rect frame{0, 0, kFrameWidth, kFrameHeight};
  if (sdl().SDL_RenderReadPixels(renderer_, &frame, SDL_PIXELFORMAT_RGB888, pixels.data(), kFrameWidth * 4) != 0)
    pixels.clear();
  // SDL's RGB888 has four bytes a pixel with an unused top byte; it is cleared so values compare
  // as 0xRRGGBB. After a failed read the vector is empty.
  for (uint32_t& pixel : pixels) pixel &= 0xFFFFFF;
  return pixels;
}

std::string SdlHost::language() {
  std::string code = "en";
  if (SDL_Locale* locales = sdl().SDL_GetPreferredLocales()) {
    // SDL lists locales by preference and ends the list with a null language, so an empty list
    // keeps "en". The string is copied before the list is freed.
    if (locales[0].language) code = locales[0].language;
    sdl().SDL_free(locales);
  }
  return code;
}

std::filesystem::path SdlHost::runtimeDir() { return userRuntimeDir(deviceRoot_); }

bool SdlHost::openUrl(const std::string& url) {
  const char* opener = std::getenv("KASTRELO_URL_OPENER");
  // The address is checked before anything is started, and an empty variable counts as unset.
  return isBrowserUrl(url) && spawnOpener(opener && *opener ? opener : kDefaultOpener, url);
}

}  // namespace host
