// The window's events as the game sees them (SDL's offscreen driver; skipped where no window can be
// made): mouse and finger as the pointer in pixels from the bottom left, pause on focus loss, the quit
// path on close, keys, and resolution requests.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <optional>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Window.h"
#include "engine/render/WindowEvents.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

class PauseProbe : public Component {
 public:
  std::vector<bool> heard;
  void OnApplicationPause(bool paused) override { heard.push_back(paused); }
};

class WindowEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver) savedDriver = driver;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string why;
    window = Window::Open(WindowOptions{"events test", ivec2(200, 300), false}, &why);
    if (!window) GTEST_SKIP() << why;
    events = engine.AddSystem(std::make_unique<WindowEvents>(engine, *window));
    probe = GameObject::Create("Probe")->AddComponent<PauseProbe>();
  }
  void push(SDL_Event e) {
    e.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
  }
  void windowEvent(Uint8 which) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    e.window.windowID = SDL_GetWindowID(window->sdl());
    push(e);
  }
  void TearDown() override {
    // Later tests (and the games they start) see the environment they had.
    if (savedDriver) setenv("SDL_VIDEODRIVER", savedDriver->c_str(), 1);
    else unsetenv("SDL_VIDEODRIVER");
  }
  void frame() { engine.RunFrame(1.0f / 60.0f); }

  std::optional<std::string> savedDriver;
  std::unique_ptr<Window> window;
  Engine engine;
  WindowEvents* events = nullptr;
  PauseProbe* probe = nullptr;
};

TEST_F(WindowEventsTest, MouseAndFingerArePixelsFromTheBottomLeft) {
  EXPECT_EQ(Screen::width, window->drawableSize().x);
  EXPECT_EQ(Screen::height, window->drawableSize().y);
  vec2 scale = vec2(window->drawableSize()) / vec2(window->size());

  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 20;
  e.button.y = 50;  // from the top
  push(e);
  frame();
  EXPECT_TRUE(Input::GetMouseButtonDown());
  EXPECT_EQ(Input::mousePosition(), vec2(20 * scale.x, Screen::height - 50 * scale.y));
  e.type = SDL_MOUSEBUTTONUP;
  push(e);
  frame();
  EXPECT_TRUE(Input::GetMouseButtonUp());

  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.fingerId = 7;
  f.tfinger.x = 0.25f;
  f.tfinger.y = 0.75f;
  push(f);
  SDL_Event other = f;
  other.tfinger.fingerId = 8;  // a second finger is not the pointer
  other.tfinger.x = 0.9f;
  push(other);
  frame();
  EXPECT_TRUE(Input::GetMouseButtonDown());
  EXPECT_EQ(Input::mousePosition(), vec2(0.25f * Screen::width, 0.25f * Screen::height));
  f.type = SDL_FINGERMOTION;
  f.tfinger.x = 0.5f;
  push(f);
  frame();
  EXPECT_TRUE(Input::GetMouseButton());
  EXPECT_EQ(Input::mousePosition().x, 0.5f * Screen::width);
  other.type = SDL_FINGERUP;
  push(other);
  frame();
  EXPECT_TRUE(Input::GetMouseButton()) << "lifting the other finger does not release the pointer";
  f.type = SDL_FINGERUP;
  push(f);
  frame();
  EXPECT_TRUE(Input::GetMouseButtonUp());
}

TEST_F(WindowEventsTest, FocusPausesAndResumesOnlyItsOwnPause) {
  windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  windowEvent(SDL_WINDOWEVENT_MINIMIZED);
  frame();
  EXPECT_TRUE(engine.paused());
  windowEvent(SDL_WINDOWEVENT_RESTORED);
  frame();
  EXPECT_FALSE(engine.paused());
  EXPECT_EQ(probe->heard, (std::vector<bool>{true, false})) << "one pause and one resume, not one per event";

  engine.SetPaused(true);  // the game's own pause
  windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  frame();
  EXPECT_TRUE(engine.paused());
}

TEST_F(WindowEventsTest, ClosingTakesTheQuitPathAndKeysReachTheApp) {
  std::vector<int> keys;
  events->onKeyDown = [&](int key) { keys.push_back(key); };
  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.keysym.sym = SDLK_F12;
  push(k);
  k.key.repeat = 1;  // held down: no second screenshot
  push(k);
  frame();
  EXPECT_EQ(keys, (std::vector<int>{SDLK_F12}));
  EXPECT_FALSE(engine.hasQuit());
  windowEvent(SDL_WINDOWEVENT_CLOSE);
  frame();
  EXPECT_TRUE(engine.hasQuit());
}

TEST_F(WindowEventsTest, ResolutionRequestsResizeTheWindow) {
  Screen::SetResolution(120, 180, false);
  frame();
  frame();  // the window may report its new size a frame later
  EXPECT_EQ(window->drawableSize(), ivec2(120, 180));
  EXPECT_EQ(ivec2(Screen::width, Screen::height), ivec2(120, 180));
}

// The game asks a phone for its whole screen at a capped height; a desktop window takes the size and
// stays a window, and the screen follows what it really draws.
TEST_F(WindowEventsTest, AFullScreenRequestKeepsTheWindowAndTakesItsSize) {
  Screen::SetResolution(100, 160, true);
  frame();
  frame();
  EXPECT_FALSE(window->fullscreen());
  EXPECT_EQ(window->drawableSize(), ivec2(100, 160));
  EXPECT_EQ(ivec2(Screen::width, Screen::height), ivec2(100, 160));
  EXPECT_FALSE(Screen::fullScreen);
}

}  // namespace
