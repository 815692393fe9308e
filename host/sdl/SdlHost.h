#pragma once
// The host a player uses: an SDL window whose logical size is the 800 x 480 frame (so mouse
// positions arrive in frame pixels), the RGB565 frame shown through a streaming texture, keys as
// the stand-in's virtual-key codes and the mouse as the stylus.
//
// The frame is drawn by SDL's software renderer: a 800 x 480 frame stretched once a frame costs
// little CPU, and it makes no OpenGL context, whose driver would take a tenth of a second to start,
// tens of megabytes of mappings and a thread for the whole run. KASTRELO_SDL_RENDERER=opengl
// draws with OpenGL instead.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/Host.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace host {

class SdlHost : public Host {
 public:
  static constexpr char kRendererVariable[] = "KASTRELO_SDL_RENDERER";
  static constexpr char kSoftwareRenderer[] = "software";
  static constexpr char kOpenGlRenderer[] = "opengl";

  // Null, after one line saying why, when SDL cannot be loaded or its video cannot start on a
  // display someone sees (none answers, or only SDL's offscreen driver started).
  static std::unique_ptr<SdlHost> create(std::filesystem::path deviceRoot);
  ~SdlHost() override;

  uint32_t tickCount() override;
  void sleep(uint32_t ms) override;
  bool pollEvent(Event& event) override;
  void present(const uint16_t* pixels, int width, int height, int pitch) override;
  int orientation() override { return orientation_; }
  void setOrientation(int degrees) override { orientation_ = degrees; }
  std::string language() override;
  std::filesystem::path deviceRoot() override { return deviceRoot_; }
  std::filesystem::path runtimeDir() override;
  bool openUrl(const std::string& url) override;
  // Minimised, the window comes back to the game when it is restored, shown, focused or clicked:
  // without a window manager nothing can restore it, and it stays on screen.
  void setMinimised(bool minimised) override;

  // Runs `step` once after the first frame is shown, in the time the game then sleeps (before the
  // second frame at the latest): for start-up work that can wait until the player sees the window,
  // and that then takes the frame's idle time instead of holding the frame up.
  void afterFirstPresent(std::function<void()> step) { afterFirstPresent_ = std::move(step); }

  // SDL's name of the renderer in use ("software", "opengl", ...).
  std::string rendererName() const;
  // The last presented frame as the renderer drew it, 0xRRGGBB per pixel of the logical frame.
  std::vector<uint32_t> readBack();

 private:
  SdlHost(std::filesystem::path deviceRoot, SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* texture);
  static SDL_Renderer* createRenderer(SDL_Window* window);
  void draw();
  void runAfterFirstPresent();
  // The event that brings a minimised window back, as a focus return; false for any other.
  bool restores(const SDL_Event& e);

  std::filesystem::path deviceRoot_;
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Texture* texture_;
  int orientation_ = 270;  // a desktop window never turns
  bool stylusDown_ = false;
  bool minimised_ = false;
  bool swallowRelease_ = false;  // the click that restored the window is no stylus touch
  bool presented_ = false;
  std::function<void()> afterFirstPresent_;
};

// The stand-in's virtual-key code of an SDL key, 0 for keys the device has no code for.
int virtualKeyOf(int sdlKey);

}  // namespace host
