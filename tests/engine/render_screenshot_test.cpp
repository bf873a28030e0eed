// The game's window side from the outside: screenshots of the demo under the offscreen driver, and
// clear messages when there is no display or no GPU.
#include <gtest/gtest.h>

#include "support/EnvScope.h"
#include "support/Harness.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace {

using test::RunGame;
using test::EnvScope;
using test::TempDir;

TEST(Screenshot, TheDemoIsWrittenAsAPngAtTheAskedTime) {
  EnvScope env({{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}});
  TempDir dir;
  std::filesystem::path png = dir.path() / "demo.png";
  auto r = RunGame({"--demo", "--data-dir", dir.path().string(), "--screenshot", png.string(), "--at", "0.5", "--seconds", "0.8"});
  if (r.status != 0 && r.err.find("OpenGL ES") != std::string::npos) GTEST_SKIP() << r.err;
  ASSERT_EQ(r.status, 0) << r.err;
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load(png.string().c_str(), &w, &h, &n, 4);
  ASSERT_NE(data, nullptr) << stbi_failure_reason();
  EXPECT_EQ(w, 540);
  EXPECT_EQ(h, 960);
  auto at = [&](int x, int y) {  // from the top left, as the PNG stores it
    const unsigned char* p = data + (static_cast<size_t>(y) * w + x) * 4;
    return glm::ivec3(p[0], p[1], p[2]);
  };
  // The sky (clear colour, the fog's colour) just above the horizon, below the UI panel, and a tile
  // of the track right under the camera.
  glm::ivec3 sky = at(w / 2, h * 23 / 100), near = at(w / 2, h - 20);
  EXPECT_NEAR(sky.x, 0xa8, 8);
  EXPECT_NEAR(sky.y, 0xdc, 8);
  EXPECT_NEAR(sky.z, 0xf0, 8);
  EXPECT_GT(near.x, near.z + 60) << "the track is warm-coloured, not sky or grass";
  stbi_image_free(data);
}

TEST(Screenshot, EndsWithOneClearLineWhenItCannotBeTaken) {
  TempDir dir;
  {
    auto r = RunGame({"--headless", "--screenshot", (dir.path() / "a.png").string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--screenshot needs a GPU context"), std::string::npos) << r.err;
  }
  {
    auto r = RunGame({"--headless", "--at", "2"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--at needs --screenshot"), std::string::npos) << r.err;
  }
  {
    EnvScope env({{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}});
    auto r = RunGame({"--demo", "--data-dir", dir.path().string(), "--screenshot", (dir.path() / "late.png").string(), "--at",
                      "5", "--seconds", "0.2"});
    if (r.err.find("OpenGL ES") != std::string::npos) GTEST_SKIP() << r.err;
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("late.png was not written"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "late.png"));
  }
}

TEST(Window, WithoutADisplaySaysHowToRunHeadless) {
  EnvScope env({{"DISPLAY", nullptr}, {"WAYLAND_DISPLAY", nullptr}, {"SDL_VIDEODRIVER", nullptr}});
  TempDir dir;
  auto r = RunGame({"--data-dir", dir.path().string(), "--seconds", "0.1"});
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("game: no display available (DISPLAY is not set); run with --headless, or under xvfb-run"),
            std::string::npos)
      << r.err;
}

}  // namespace
