#include "engine/render/Window.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace engine {

namespace {

// A frame the driver has not finished in this long is left to finish on its own.
constexpr GLuint64 kFrameWaitLimitNs = 1000000000;

std::string noDisplay(const std::string& why) {
  return "game: no display available (" + why + "); run with --headless, or under xvfb-run";
}

bool hasEnv(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

// Under the address sanitizer only: the GL driver is unloaded when its display goes, and the leak report
// at exit could then no longer name it, so tests/asan/lsan.supp could not tell the driver's own leaks
// from ours. Pinning the loaded driver modules keeps them, and the libraries they use, until exit.
void pinGlDriverForLeakReports() {
#if defined(__SANITIZE_ADDRESS__)
  std::vector<std::string> drivers;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        std::string_view name = info->dlpi_name ? info->dlpi_name : "";
        if (name.ends_with("_dri.so") || name.find("libgallium") != std::string_view::npos)
          static_cast<std::vector<std::string>*>(out)->emplace_back(name);
        return 0;
      },
      &drivers);
  // Outside the iteration: it holds the loader's lock.
  for (const std::string& d : drivers) dlopen(d.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (!(asked && *asked) && !hasEnv("DISPLAY") && !hasEnv("WAYLAND_DISPLAY")) {
    *error = noDisplay("DISPLAY is not set");
    return nullptr;
  }
  // A finger is the game's pointer on its own; no mouse events made up from touches, or the reverse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    *error = noDisplay(SDL_GetError());
    return nullptr;
  }
  std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  bool offscreen = driver == "offscreen" || driver == "dummy";
  // SDL falls back to a driver without a screen; only take it when it was asked for.
  if (offscreen && !(asked && driver == asked)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    *error = noDisplay("no video driver could open the display");
    return nullptr;
  }

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  std::unique_ptr<Window> w(new Window());
  w->offscreen_ = offscreen;
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.size.x,
                                options.size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->window_) {
    *error = std::string("game: cannot open a window (") + SDL_GetError() + ")";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    *error = std::string("game: cannot make an OpenGL ES 3.0 context (") + SDL_GetError() + ")";
    SDL_DestroyWindow(w->window_);
    w->window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  if (options.vsync) SDL_GL_SetSwapInterval(1);
  pinGlDriverForLeakReports();
  current_ = w.get();
  return w;
}

Window::~Window() {
  if (current_ == this) current_ = nullptr;
  if (lastFrameDone_) glDeleteSync(static_cast<GLsync>(lastFrameDone_));
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

ivec2 Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return ivec2(w, h);
}

ivec2 Window::size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return ivec2(w, h);
}

bool Window::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void Window::Request(ivec2 pixels) {
  if (pixels.x <= 0 || pixels.y <= 0) return;
  // Pixels to points, then shrunk (keeping the shape) until the window fits on its display.
  ivec2 points = size(), drawable = drawableSize();
  vec2 scale = drawable.x > 0 && drawable.y > 0 ? vec2(points) / vec2(drawable) : vec2(1.0f);
  vec2 want = vec2(pixels) * scale;
  SDL_Rect usable;
  if (!offscreen_ && SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window_), &usable) == 0) {
    float fit = std::min({1.0f, static_cast<float>(usable.w) / want.x, static_cast<float>(usable.h) / want.y});
    want *= fit;
  }
  SDL_SetWindowSize(window_, std::max(1, static_cast<int>(want.x)), std::max(1, static_cast<int>(want.y)));
}

void Window::ShowPresented() {
  if (!unshown_) return;
  unshown_ = false;
  SDL_GL_SwapWindow(window_);
}

void Window::Present() {
  // Swapping an offscreen (pbuffer) surface flushes nothing, and the swap comes a frame later: without
  // this a software driver queues frame after frame until some call must wait for all of them, and
  // that frame takes a tenth of a second.
  glFlush();
  unshown_ = true;
  // Flushed frames still pile up when the driver draws slower than frames come (a loaded machine):
  // each holds its work and buffers until drawn. Wait for the one before this.
  if (lastFrameDone_) {
    glClientWaitSync(static_cast<GLsync>(lastFrameDone_), 0, kFrameWaitLimitNs);
    glDeleteSync(static_cast<GLsync>(lastFrameDone_));
  }
  lastFrameDone_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

}  // namespace engine
