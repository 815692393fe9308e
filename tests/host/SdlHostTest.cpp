// The SDL host on a virtual X server: the presented frame is what the window shows, and SDL's
// events arrive as the stand-in's keys, stylus, focus and close. Skipped without Xvfb.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "host/sdl/SdlHost.h"
#include "tests/host/ProcessState.h"
#include "tests/support/VirtualDisplay.h"

namespace {

class SdlHostTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { display = new VirtualDisplay(); }
  static void TearDownTestSuite() {
    SDL_Quit();
    delete display;
    display = nullptr;
  }
  void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
    // The system's X, GL and session-bus libraries keep allocations past exit, which the leak
    // checker would blame on this program.
    GTEST_SKIP() << "the X client libraries are not leak-clean";
#endif
    if (display->name().empty()) GTEST_SKIP() << "no Xvfb";
    ::setenv("DISPLAY", display->name().c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    ::setenv("SDL_RENDER_DRIVER", "software", 1);
    window = openWindow();
    if (!window) GTEST_SKIP() << "SDL video did not start on " << display->name() << ": " << SDL_GetError();
    SDL_Delay(50);
    host::Event ignored;
    while (window->pollEvent(ignored)) {
    }
  }

  // The server names its display a moment before it takes connections.
  static std::unique_ptr<host::SdlHost> openWindow() {
    std::unique_ptr<host::SdlHost> opened;
    for (int attempt = 0; attempt < 40 && !opened; ++attempt) {
      opened = host::SdlHost::create(::testing::TempDir());
      if (!opened) SDL_Delay(25);
    }
    return opened;
  }

  // Takes events until none came for 300 ms: the X server's own events of a new or changed
  // window can come late on a busy machine. True when one of them was a focus return.
  bool settle() {
    bool focused = false;
    host::Event event;
    for (uint32_t quietSince = SDL_GetTicks(), start = quietSince;
         SDL_GetTicks() - quietSince < 300 && SDL_GetTicks() - start < 5000;) {
      if (window->pollEvent(event)) {
        quietSince = SDL_GetTicks();
        focused = focused || event.type == host::Event::Type::FocusGained;
      }
      SDL_Delay(10);
    }
    return focused;
  }

  static VirtualDisplay* display;
  std::unique_ptr<host::SdlHost> window;
};
VirtualDisplay* SdlHostTest::display = nullptr;

void push(SDL_Event event) { SDL_PushEvent(&event); }

SDL_Event key(uint32_t type, SDL_Keycode sym) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  return e;
}

SDL_Event button(uint32_t type, uint8_t which, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = which;
  e.button.x = x, e.button.y = y;
  return e;
}

SDL_Event motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x, e.motion.y = y;
  return e;
}

SDL_Event windowEvent(uint8_t which) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = which;
  return e;
}

std::string describe(const host::Event& e) {
  switch (e.type) {
    case host::Event::Type::KeyDown: return "down " + std::to_string(e.key);
    case host::Event::Type::KeyUp: return "up " + std::to_string(e.key);
    case host::Event::Type::StylusDown: return "press " + std::to_string(e.x) + "," + std::to_string(e.y);
    case host::Event::Type::StylusMove: return "move " + std::to_string(e.x) + "," + std::to_string(e.y);
    case host::Event::Type::StylusUp: return "release " + std::to_string(e.x) + "," + std::to_string(e.y);
    case host::Event::Type::FocusGained: return "focus";
    case host::Event::Type::FocusLost: return "blur";
    case host::Event::Type::Close: return "close";
  }
  return "?";
}

}  // namespace

TEST_F(SdlHostTest, PresentedFrameIsWhatTheWindowShows) {
  std::vector<uint16_t> frame(800 * 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 800; ++x) frame[y * 800 + x] = y < 240 ? (x < 400 ? 0xF800 : 0x07E0) : (x < 400 ? 0x001F : 0xFFFF);
  window->present(frame.data(), 800, 480, 800);

  std::vector<uint32_t> shown = window->readBack();
  ASSERT_EQ(shown.size(), 800u * 480u);
  const struct {
    int x, y;
    uint32_t rgb;
  } samples[] = {{0, 0, 0xFF0000}, {399, 239, 0xFF0000}, {400, 0, 0x00FF00}, {799, 239, 0x00FF00},
                 {0, 240, 0x0000FF}, {399, 479, 0x0000FF}, {400, 240, 0xFFFFFF}, {799, 479, 0xFFFFFF}};
  for (auto s : samples) {
    uint32_t pixel = shown[s.y * 800 + s.x];
    for (int shift : {0, 8, 16}) {
      uint32_t want = (s.rgb >> shift) & 0xFF, got = (pixel >> shift) & 0xFF;
      EXPECT_LE(want > got ? want - got : got - want, 8u) << s.x << "," << s.y << " shows " << std::hex << pixel;
    }
  }
}

TEST_F(SdlHostTest, EventsArriveAsVirtualKeysStylusFocusAndClose) {
  push(key(SDL_KEYDOWN, SDLK_RETURN));
  push(key(SDL_KEYUP, SDLK_KP_5));
  push(key(SDL_KEYDOWN, SDLK_F9));
  push(key(SDL_KEYDOWN, SDLK_a));
  push(key(SDL_KEYDOWN, SDLK_CAPSLOCK));  // no device key: dropped
  push(key(SDL_KEYDOWN, SDLK_ESCAPE));
  push(key(SDL_KEYDOWN, SDLK_UP));
  push(motion(5, 5));  // no button held: not a stylus move
  push(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1));
  push(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 470));
  push(motion(799, 0));
  push(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 798, 1));
  push(motion(6, 6));
  push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  push(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  push(windowEvent(SDL_WINDOWEVENT_CLOSE));

  std::vector<std::string> seen;
  host::Event event;
  while (window->pollEvent(event)) seen.push_back(describe(event));
  EXPECT_EQ(seen, (std::vector<std::string>{"down 13", "up 101", "down 120", "down 65", "down 27", "down 38",
                                            "press 10,470", "move 799,0", "release 798,1", "blur", "focus",
                                            "close"}));
}

// Minimised, the window comes back to the game by the window manager's restore, by being shown or
// focused, or (where no window manager could restore it) by a click, which touches nothing.
TEST_F(SdlHostTest, AMinimisedWindowComesBackAsAFocusReturn) {
  const struct {
    const char* how;
    std::vector<SDL_Event> events;
  } cases[] = {
      {"restored", {windowEvent(SDL_WINDOWEVENT_RESTORED)}},
      {"shown", {windowEvent(SDL_WINDOWEVENT_SHOWN)}},
      {"focused", {windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}},
      {"clicked",
       {button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5), button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 5, 5)}},
  };
  settle();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    // Where the server itself answers the minimise with a focus return, the window is shown again.
    window->setMinimised(true);
    for (int again = 0; settle() && again < 5; ++again) window->setMinimised(true);
    host::Event event;
    for (const SDL_Event& e : c.events) push(e);
    push(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 7, 8));
    std::vector<std::string> seen;
    while (window->pollEvent(event)) seen.push_back(describe(event));
    EXPECT_EQ(seen, (std::vector<std::string>{"focus", "press 7,8"}));
    push(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 7, 8));
    while (window->pollEvent(event)) {
    }
  }
}

// Shown and not minimised, the same events are no focus return.
TEST_F(SdlHostTest, AShownWindowTakesRestoreAndShowEventsAsNothing) {
  settle();
  push(windowEvent(SDL_WINDOWEVENT_RESTORED));
  push(windowEvent(SDL_WINDOWEVENT_SHOWN));
  host::Event event;
  EXPECT_FALSE(window->pollEvent(event));
}

// True when an OpenGL driver library is mapped into this process.
bool openGlLoaded() {
  for (const char* library : {"libGLX", "libEGL", "libGL.so", "_dri.so", "libgallium"})
    if (libraryMapped(library)) return true;
  return false;
}

// By default the window draws with SDL's software renderer and never loads an OpenGL driver (nor
// starts its threads); the variable asks for OpenGL.
TEST_F(SdlHostTest, TheSoftwareRendererDrawsUnlessOpenGlIsAskedFor) {
  window.reset();
  ::unsetenv("SDL_RENDER_DRIVER");
  const struct {
    const char* forced;
    const char* renderer;
  } cases[] = {{nullptr, "software"}, {host::SdlHost::kSoftwareRenderer, "software"}, {"opengl", "opengl"}};
  for (auto c : cases) {
    SCOPED_TRACE(c.forced ? c.forced : "by default");
    if (c.forced)
      ::setenv(host::SdlHost::kRendererVariable, c.forced, 1);
    else
      ::unsetenv(host::SdlHost::kRendererVariable);
    int threadsBefore = threadCount();
    std::unique_ptr<host::SdlHost> host = openWindow();
    ASSERT_TRUE(host) << SDL_GetError();
    EXPECT_EQ(host->rendererName(), c.renderer);
    if (std::string(c.renderer) == "software") {
      EXPECT_FALSE(openGlLoaded());
      EXPECT_LE(threadCount(), threadsBefore + 1);
    }
  }
  ::unsetenv(host::SdlHost::kRendererVariable);
}

// The audio device opens this way: it must not hold up the first frame, nor wait past the second.
TEST_F(SdlHostTest, StartUpWorkRunsInTheSleepAfterTheFirstFrame) {
  std::vector<uint16_t> frame(800 * 480);
  struct Step {
    const char* what;
    bool present;  // else sleep
    int runsAfter;
  };
  const struct {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"sleeping",
       {{"sleep before any frame", false, 0}, {"first frame", true, 0}, {"its sleep", false, 1},
        {"second frame", true, 1}, {"its sleep", false, 1}}},
      {"never sleeping", {{"first frame", true, 0}, {"second frame", true, 1}, {"third frame", true, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A window that has shown no frame yet: the one set up for the test serves the first case.
    if (&c != &cases[0]) {
      window.reset();
      window = openWindow();
    }
    ASSERT_TRUE(window);
    int runs = 0;
    window->afterFirstPresent([&runs] { ++runs; });
    for (const Step& step : c.steps) {
      if (step.present) window->present(frame.data(), 800, 480, 800);
      else window->sleep(1);
      EXPECT_EQ(runs, step.runsAfter) << step.what;
    }
  }
}

// The window's start reads an empty compose table, and no session bus where there is none,
// unless the player's environment says otherwise; either way what the program starts later (a
// browser) sees the settings the player made.
TEST_F(SdlHostTest, OpeningAWindowLeavesTheSettingsOfItsStartAsTheyWere) {
  const struct {
    const char* variable;
    const char* playersOwn;
  } cases[] = {{"XCOMPOSEFILE", "/usr/share/X11/locale/C/Compose"},
               {"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus"}};
  for (const auto& c : cases) {
    for (const char* setting : {static_cast<const char*>(nullptr), c.playersOwn}) {
      SCOPED_TRACE(std::string(c.variable) + "=" + (setting ? setting : "(unset)"));
      window.reset();
      if (setting) ::setenv(c.variable, setting, 1);
      else ::unsetenv(c.variable);
      window = openWindow();
      ASSERT_TRUE(window);
      const char* after = std::getenv(c.variable);
      if (setting) EXPECT_STREQ(after, setting);
      else EXPECT_EQ(after, nullptr) << after;
    }
    ::unsetenv(c.variable);
  }
}

TEST(SdlKeys, VirtualKeysOfTheKeysTheDeviceHas) {
  const struct {
    int sdl, virtualKey;
  } cases[] = {{SDLK_0, '0'}, {SDLK_9, '9'}, {SDLK_z, 'Z'}, {SDLK_KP_0, 96}, {SDLK_KP_9, 105}, {SDLK_F1, 112},
               {SDLK_F12, 123}, {SDLK_LEFT, 37}, {SDLK_RIGHT, 39}, {SDLK_DOWN, 40}, {SDLK_HOME, 0x24},
               {SDLK_LGUI, 0x5B}, {SDLK_RGUI, 0x5C}, {SDLK_KP_ENTER, 13}, {SDLK_CAPSLOCK, 0}};
  for (auto c : cases) EXPECT_EQ(host::virtualKeyOf(c.sdl), c.virtualKey) << c.sdl;
}
