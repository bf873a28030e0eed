// The OpenGL ES backend on a real context (SDL's offscreen driver: no display needed): known scenes
// give known pixels, and thousands of cubes take a handful of draw calls. Skipped where no GL ES 3.0
// context can be made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/GlesBackend.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelView.h"
#include "engine/render/Primitives.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

constexpr int kSize = 96;

class GlesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    std::optional<std::string> saved = driver ? std::optional<std::string>(driver) : std::nullopt;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    window_ = Window::Open(WindowOptions{"render test", ivec2(kSize), false}, &whyNot_).release();
    // Later tests (and the games they start) see the environment they had.
    if (saved) setenv("SDL_VIDEODRIVER", saved->c_str(), 1);
    else unsetenv("SDL_VIDEODRIVER");
  }
  static void TearDownTestSuite() {
    delete window_;
    window_ = nullptr;
  }
  void SetUp() override {
    if (!window_) GTEST_SKIP() << "no OpenGL ES 3.0 context: " << whyNot_;
    std::string error;
    auto backend = GlesBackend::Create(&error);
    ASSERT_NE(backend, nullptr) << error;
    // No window to present to: the picture stays in the back buffer for reading.
    render = engine.AddSystem(std::make_unique<RenderSystem>(std::move(backend), nullptr));
    Screen::width = Screen::height = kSize;
    UIDrawList().Clear();
    RenderSettings& s = RenderSettings::Get();
    s.ambientLight = vec4(1.0f);  // with no light, a surface shows exactly its colour
    s.fog = false;
    GameObject* cam = GameObject::Create("Camera");
    cam->transform().SetPosition(vec3(0, 0, -5));
    camera = cam->AddComponent<Camera>();
    camera->clearColor = vec4(0, 0, 1, 1);
  }
  MeshRenderer* add(PrimitiveType mesh, vec3 at, vec4 color, vec3 scale = vec3(1)) {
    GameObject* go = GameObject::Create("Thing");
    go->transform().SetPosition(at);
    go->transform().SetLocalScale(scale);
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetMesh(PrimitiveMesh(mesh));
    r->material()->color = color;
    return r;
  }
  // Renders one frame and returns the pixel at a viewport point.
  ivec4 frameAt(vec2 viewport) {
    engine.RunFrame(1.0f / 60.0f);
    ivec2 size;
    EXPECT_TRUE(render->backend().ReadScreen(pixels, size));
    return pixel(viewport, size);
  }
  ivec4 pixel(vec2 viewport, ivec2 size = ivec2(kSize)) const {
    int x = std::min(static_cast<int>(viewport.x * size.x), size.x - 1), y = std::min(static_cast<int>(viewport.y * size.y), size.y - 1);
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * size.x + x) * 4];
    return ivec4(p[0], p[1], p[2], p[3]);
  }
  vec2 seen(vec3 world) const { return vec2(camera->WorldToViewportPoint(world)); }
  // The UI list becomes one quad over the whole screen showing `texture`.
  static void showOverScreen(const Texture* texture) {
    DrawList2D& list = UIDrawList();
    list.Clear();
    const vec2 corners[] = {{0, 0}, {kSize, 0}, {kSize, kSize}, {0, kSize}};
    const vec2 uvs[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) list.vertices.push_back(Vertex2D{corners[i], uvs[i], vec4(1)});
    list.indices = {0, 1, 2, 0, 2, 3};
    list.commands.push_back(DrawCmd2D{texture, 0, 6, ivec4(0)});
  }

  static inline Window* window_ = nullptr;
  static inline std::string whyNot_;
  Engine engine;
  RenderSystem* render = nullptr;
  Camera* camera = nullptr;
  std::vector<uint8_t> pixels;
};

void expectColour(ivec4 got, ivec4 want, const char* what, int tolerance = 3) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], tolerance) << what << " channel " << i;
}

TEST_F(GlesTest, AKnownSceneGivesKnownPixels) {
  add(PrimitiveType::Cube, vec3(0, 0, 0), vec4(1, 0, 0, 1));
  MeshRenderer* glass = add(PrimitiveType::Cube, vec3(-1.3f, 0, 0), vec4(0, 1, 0, 0.5f), vec3(0.8f));
  glass->material()->transparent = true;
  MeshRenderer* board = add(PrimitiveType::Quad, vec3(1.3f, 0, 0), vec4(1), vec3(0.8f));
  board->material()->mainTexture = SolidTexture(vec4(1, 1, 0, 1));

  expectColour(frameAt(seen(vec3(0))), ivec4(255, 0, 0, 255), "the red cube");
  expectColour(pixel(vec2(0.02f, 0.98f)), ivec4(0, 0, 255, 255), "the clear colour in a corner");
  expectColour(pixel(seen(vec3(-1.3f, 0, 0))), ivec4(0, 128, 128, 255), "half see-through green over blue", 4);
  expectColour(pixel(seen(vec3(1.3f, 0, 0))), ivec4(255, 255, 0, 255), "the textured quad");
  EXPECT_EQ(render->frameStats().views, 1);
}

TEST_F(GlesTest, LightAndFogShadeTheColour) {
  RenderSettings& s = RenderSettings::Get();
  s.ambientLight = vec4(0.25f, 0.25f, 0.25f, 1.0f);
  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetEulerAngles(vec3(0, 0, 0));  // shining along +z: onto the face the camera sees
  auto* light = sun->AddComponent<Light>();
  light->intensity = 0.5f;
  MeshRenderer* cube = add(PrimitiveType::Cube, vec3(0), vec4(1, 1, 1, 1), vec3(2));
  expectColour(frameAt(vec2(0.5f)), ivec4(191, 191, 191, 255), "ambient + light * cos 0");
  cube->transform().SetLocalScale(vec3(-2, 2, 2));
  expectColour(frameAt(vec2(0.5f)), ivec4(191, 191, 191, 255), "a mirrored copy keeps its front face and normals");
  sun->transform().SetEulerAngles(vec3(0, 180, 0));  // from behind: ambient only
  expectColour(frameAt(vec2(0.5f)), ivec4(64, 64, 64, 255), "ambient only");

  s.fog = true;
  s.fogColor = vec4(0, 1, 0, 1);
  s.fogStartDistance = 0.5f;
  s.fogEndDistance = 1.0f;
  expectColour(frameAt(vec2(0.5f)), ivec4(0, 255, 0, 255), "beyond the fog's end only fog shows");
  EXPECT_EQ(render->frameStats().instances, 1);

  // Cleared to the fog's colour, what lies wholly past the fog's end is left out: the same picture.
  camera->clearColor = s.fogColor;
  expectColour(frameAt(vec2(0.5f)), ivec4(0, 255, 0, 255), "a sky of the fog's colour where the cube was");
  EXPECT_EQ(render->frameStats().instances, 0);
  s.fogEndDistance = 4.5f;  // the cube's near face is 4 from the eye
  frameAt(vec2(0.5f));
  EXPECT_EQ(render->frameStats().instances, 1) << "a cube the fog's end runs through is drawn";
}

TEST_F(GlesTest, TwoThousandCubesTakeOneInstancedDraw) {
  camera->transform().SetPosition(vec3(0, 0, -60));
  const vec4 palette[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {1, 1, 0, 1}, {1, 0, 1, 1}};
  for (int i = 0; i < 2000; ++i) add(PrimitiveType::Cube, vec3(i % 50 - 25, i / 50 % 40 - 20, 0) * 1.0f, palette[i % 4], vec3(0.8f));
  add(PrimitiveType::Sphere, vec3(0, 0, -30), vec4(1));
  frameAt(vec2(0.5f));
  EXPECT_EQ(render->frameStats().drawCalls, 2);
  EXPECT_EQ(render->frameStats().instances, 2001);
}

TEST_F(GlesTest, TheOverlayIsDrawnOverTheSceneInsideItsClip) {
  add(PrimitiveType::Cube, vec3(0), vec4(1, 0, 0, 1), vec3(3));
  DrawList2D& list = UIDrawList();
  list.Clear();
  // A white square over the whole screen, clipped to the left half.
  const vec2 corners[] = {{0, 0}, {kSize, 0}, {kSize, kSize}, {0, kSize}};
  for (vec2 c : corners) list.vertices.push_back(Vertex2D{c, vec2(0), vec4(1, 1, 1, 1)});
  list.indices = {0, 1, 2, 0, 2, 3};
  list.commands.push_back(DrawCmd2D{nullptr, 0, 6, ivec4(0, 0, kSize / 2, kSize)});
  expectColour(frameAt(vec2(0.25f, 0.5f)), ivec4(255, 255, 255, 255), "inside the clip");
  expectColour(pixel(vec2(0.75f, 0.5f)), ivec4(255, 0, 0, 255), "outside the clip the scene shows");
  list.Clear();
}

// A picture on the GPU is brought up to date by the rectangles marked changed since its last upload,
// from the right rows and columns of the image; a change of the whole image sends it all.
TEST_F(GlesTest, ChangedRegionsOfATextureReachTheScreenAlone) {
  auto picture = std::make_shared<Texture>();
  picture->linearFilter = false;
  picture->Resize(kSize, kSize);
  auto paint = [&](int x0, int y0, int w, int h, ivec4 rgba) {
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x)
        for (int c = 0; c < 4; ++c) picture->pixels[(static_cast<size_t>(y) * kSize + x) * 4 + c] = static_cast<uint8_t>(rgba[c]);
  };
  paint(0, 0, kSize, kSize, ivec4(255, 0, 0, 255));
  picture->MarkChanged();
  showOverScreen(picture.get());
  expectColour(frameAt(vec2(0.5f)), ivec4(255, 0, 0, 255), "the first upload");
  EXPECT_EQ(render->frameStats().textureUploads, 1);

  // Two changes before the next frame: both arrive in one upload of the rectangle around them.
  paint(60, 10, 20, 8, ivec4(0, 255, 0, 255));
  picture->MarkRegionChanged(60, 10, 20, 8);
  paint(70, 40, 6, 30, ivec4(0, 0, 255, 255));
  picture->MarkRegionChanged(70, 40, 6, 30);
  auto at = [](int x, int y) { return vec2((static_cast<float>(x) + 0.5f) / kSize, (static_cast<float>(y) + 0.5f) / kSize); };
  expectColour(frameAt(at(65, 12)), ivec4(0, 255, 0, 255), "the first change");
  expectColour(pixel(at(72, 60)), ivec4(0, 0, 255, 255), "the second change");
  expectColour(pixel(at(65, 30)), ivec4(255, 0, 0, 255), "between the two, within the rectangle");
  expectColour(pixel(at(20, 60)), ivec4(255, 0, 0, 255), "outside the rectangle");
  EXPECT_EQ(render->frameStats().textureUploads, 0);
  EXPECT_EQ(render->frameStats().textureRegionUploads, 1);
  frameAt(vec2(0.5f));
  EXPECT_EQ(render->frameStats().textureRegionUploads, 0) << "nothing changed: nothing sent";

  paint(0, 0, kSize, kSize, ivec4(255, 255, 255, 255));
  picture->MarkChanged();
  expectColour(frameAt(at(20, 60)), ivec4(255, 255, 255, 255), "the whole image changed");
  EXPECT_EQ(render->frameStats().textureUploads, 1);
  UIDrawList().Clear();
}

// A kept texture lets its CPU pixels go and still shows long after the time an unshown texture is
// freed; one that was not kept and lost its pixels shows plain white.
TEST_F(GlesTest, AKeptTextureShowsWithoutItsPixelsHoweverLongUnshown) {
  camera->cullingMask = 0;
  auto make = [] {
    auto t = std::make_shared<Texture>();
    t->Resize(4, 4);
    for (size_t i = 0; i < t->pixels.size(); i += 4) t->pixels[i + 1] = t->pixels[i + 3] = 255;  // green
    return t;
  };
  TexturePtr kept = make(), plain = make();
  render->KeepOnGpu(kept);
  EXPECT_TRUE(kept->pixels.empty());
  EXPECT_EQ(kept->width, 4);
  for (int i = 0; i < 400; ++i) engine.RunFrame(1.0f / 60.0f);
  showOverScreen(kept.get());
  expectColour(frameAt(vec2(0.5f)), ivec4(0, 255, 0, 255), "the kept texture");
  EXPECT_EQ(render->frameStats().textureUploads, 0) << "sent once, when kept";
  showOverScreen(plain.get());
  expectColour(frameAt(vec2(0.5f)), ivec4(0, 255, 0, 255), "a texture with its pixels");
  plain->DropPixels();
  UIDrawList().Clear();
  for (int i = 0; i < 400; ++i) engine.RunFrame(1.0f / 60.0f);
  showOverScreen(plain.get());
  expectColour(frameAt(vec2(0.5f)), ivec4(255, 255, 255, 255), "unkept, unshown and without pixels: nothing to send");
  camera->cullingMask = ~0u;
  UIDrawList().Clear();
}

// A text outline drawn in one pass looks as eight blended copies of the glyph one width away all round
// do: the same pixels but for rounding, from the glyph's own box of the atlas alone.
TEST_F(GlesTest, AnOutlineInOnePassShowsWhatEightBlendedCopiesWould) {
  auto atlas = std::make_shared<Texture>();
  atlas->format = TextureFormat::Coverage8;
  atlas->Resize(32, 32);
  auto texel = [&](int x, int y) -> uint8_t& { return atlas->pixels[static_cast<size_t>(y) * 32 + x]; };
  const ivec2 slot0(8, 6), slot1(20, 22);  // the glyph: a soft-edged ring
  for (int y = slot0.y; y < slot1.y; ++y)
    for (int x = slot0.x; x < slot1.x; ++x) {
      float r = glm::length(vec2(x - 14, y - 14) + 0.5f);
      texel(x, y) = static_cast<uint8_t>(255.0f * glm::clamp(3.0f - std::abs(r - 4.5f), 0.0f, 1.0f));
    }
  for (int y = 0; y < 32; ++y)
    for (int x = 22; x < 32; ++x) texel(x, y) = 255;  // a neighbour the outline must not pick up
  atlas->MarkChanged();

  const float perTexel = 1.5f, width = 3.0f;  // screen pixels
  const vec2 uvPerPixel = vec2(1.0f / 32.0f) / perTexel, uv0 = vec2(slot0) / 32.0f, uv1 = vec2(slot1) / 32.0f;
  const vec2 lo(30.0f), hi = lo + vec2(slot1 - slot0) * perTexel;
  const vec4 red(1, 0, 0, 0.9f), green(0, 1, 0, 1);
  auto quad = [](DrawList2D& list, vec2 a, vec2 b, vec2 t0, vec2 t1, vec4 colour, vec4 box) {
    auto first = static_cast<uint32_t>(list.vertices.size());
    const vec2 corners[] = {a, {b.x, a.y}, b, {a.x, b.y}}, uvs[] = {t0, {t1.x, t0.y}, t1, {t0.x, t1.y}};
    for (int i = 0; i < 4; ++i) list.vertices.push_back(Vertex2D{corners[i], uvs[i], colour, box});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list.indices.push_back(first + i);
  };
  auto command = [](DrawList2D& list, const Texture* texture, vec2 outline) {
    DrawCmd2D cmd{texture, 0, 0, ivec4(0)};
    cmd.firstIndex = list.commands.empty() ? 0 : list.commands.back().firstIndex + list.commands.back().indexCount;
    cmd.indexCount = static_cast<uint32_t>(list.indices.size()) - cmd.firstIndex;
    cmd.outline = outline;
    list.commands.push_back(cmd);
  };

  DrawList2D copies;
  const float e = width * 0.7071f;
  for (vec2 o : {vec2(width, 0), vec2(-width, 0), vec2(0, width), vec2(0, -width), vec2(e, e), vec2(-e, e), vec2(e, -e), vec2(-e, -e)})
    quad(copies, lo + o, hi + o, uv0, uv1, red, vec4(0));
  quad(copies, lo, hi, uv0, uv1, green, vec4(0));
  command(copies, atlas.get(), vec2(0));

  DrawList2D onePass;
  quad(onePass, lo - width, hi + width, uv0 - uvPerPixel * width, uv1 + uvPerPixel * width, red, vec4(uv0, uv1));
  command(onePass, atlas.get(), uvPerPixel * width);
  quad(onePass, lo, hi, uv0, uv1, green, vec4(0));
  command(onePass, atlas.get(), vec2(0));

  camera->cullingMask = 0;  // the blue clear colour under it
  UIDrawList() = copies;
  frameAt(vec2(0));
  const std::vector<uint8_t> expected = pixels;
  UIDrawList() = onePass;
  frameAt(vec2(0));
  int worst = 0, reddish = 0;
  for (size_t i = 0; i < pixels.size(); ++i) worst = std::max(worst, std::abs(pixels[i] - expected[i]));
  for (size_t i = 0; i < pixels.size(); i += 4) reddish += expected[i] > 100;
  EXPECT_LE(worst, 3) << "the largest difference of a channel";
  EXPECT_GT(reddish, 100) << "the copies show an outline";
  EXPECT_EQ(render->frameStats().drawCalls, 2);
  camera->cullingMask = ~0u;
  UIDrawList().Clear();
}

// A coverage texture (one byte a pixel) shows white with its coverage as alpha, and its changed
// rectangles travel from the right bytes too.
TEST_F(GlesTest, ACoverageTextureShowsWhiteWithItsCoverageAsAlpha) {
  auto mask = std::make_shared<Texture>();
  mask->format = TextureFormat::Coverage8;
  mask->linearFilter = false;
  mask->Resize(kSize, kSize);
  std::fill(mask->pixels.begin(), mask->pixels.end(), uint8_t{128});
  mask->MarkChanged();
  showOverScreen(mask.get());
  camera->cullingMask = 0;  // only the blue clear colour under it
  expectColour(frameAt(vec2(0.5f)), ivec4(128, 128, 255, 255), "half white over blue", 4);
  for (int y = 40; y < 50; ++y) std::fill_n(&mask->pixels[static_cast<size_t>(y) * kSize + 30], 20, uint8_t{255});
  mask->MarkRegionChanged(30, 40, 20, 10);
  auto at = [](int x, int y) { return vec2((static_cast<float>(x) + 0.5f) / kSize, (static_cast<float>(y) + 0.5f) / kSize); };
  expectColour(frameAt(at(35, 45)), ivec4(255, 255, 255, 255), "the changed rectangle, fully covered");
  expectColour(pixel(at(60, 45)), ivec4(128, 128, 255, 255), "beside it, as it was", 4);
  EXPECT_EQ(render->frameStats().textureRegionUploads, 1);
  camera->cullingMask = ~0u;
  UIDrawList().Clear();
}

// Under a UI list that covers the screen no camera draws onto it; the opaque plain quads show their
// colour exactly, with no texture bound, and see-through quads still blend over them.
TEST_F(GlesTest, AScreenCoveringPanelLeavesTheSceneUndrawn) {
  add(PrimitiveType::Cube, vec3(0), vec4(1, 0, 0, 1), vec3(3));
  DrawList2D& list = UIDrawList();
  auto quad = [&](vec2 lo, vec2 hi, vec4 colour, bool opaque) {
    const auto base = static_cast<uint32_t>(list.vertices.size());
    for (vec2 c : {lo, vec2(hi.x, lo.y), hi, vec2(lo.x, hi.y)}) list.vertices.push_back(Vertex2D{c, vec2(0), colour});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list.indices.push_back(base + i);
    list.commands.push_back(DrawCmd2D{nullptr, static_cast<uint32_t>(list.indices.size() - 6), 6, ivec4(0), opaque});
  };
  list.Clear();
  list.coversScreen = true;
  quad(vec2(0), vec2(kSize), vec4(0, 1, 0, 1), true);
  quad(vec2(0), vec2(kSize / 2, kSize), vec4(1, 1, 1, 0.5f), false);
  expectColour(frameAt(vec2(0.75f, 0.5f)), ivec4(0, 255, 0, 255), "the panel, where the cube would be");
  expectColour(pixel(vec2(0.25f, 0.5f)), ivec4(128, 255, 128, 255), "half white over the panel", 4);
  EXPECT_EQ(render->frameStats().views, 0);
  list.coversScreen = false;
  frameAt(vec2(0.5f));
  EXPECT_EQ(render->frameStats().views, 1) << "an uncovered screen shows the scene";
  list.Clear();
}

// Opaque 2D commands are drawn first, nearest first, so nothing hidden under a later one is drawn;
// what shows is still the list drawn in order: over the scene, over each other, and within one command.
TEST_F(GlesTest, TheOverlayShowsAsIfDrawnInOrderWhateverOpaqueCommandsHide) {
  add(PrimitiveType::Cube, vec3(0), vec4(1, 0, 0, 1), vec3(3));
  DrawList2D& list = UIDrawList();
  list.Clear();
  auto quad = [&](vec2 lo, vec2 hi, vec4 colour, bool opaque, bool continues = false) {
    const auto base = static_cast<uint32_t>(list.vertices.size());
    for (vec2 c : {lo, vec2(hi.x, lo.y), hi, vec2(lo.x, hi.y)}) list.vertices.push_back(Vertex2D{c, vec2(0), colour});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list.indices.push_back(base + i);
    if (continues) list.commands.back().indexCount += 6;
    else list.commands.push_back(DrawCmd2D{nullptr, static_cast<uint32_t>(list.indices.size() - 6), 6, ivec4(0), opaque});
  };
  const float k = kSize;
  quad(vec2(0), vec2(k), vec4(0, 0, 1, 0.5f), false);                        // half blue over it all
  quad(vec2(0), vec2(k / 2, k), vec4(0, 1, 0, 1), true);                    // opaque green, left half
  quad(vec2(0), vec2(k / 4, k), vec4(1, 1, 0, 1), true, true);              // and yellow over its left half, same command
  quad(vec2(0, k / 2), vec2(k, k), vec4(1, 1, 1, 0.5f), false);             // half white, top half
  quad(vec2(k * 3 / 8, 0), vec2(k * 5 / 8, k), vec4(0, 0, 0, 1), true);     // opaque black, middle strip
  struct Case {
    vec2 at;
    ivec4 want;
    const char* what;
  };
  frameAt(vec2(0.5f));
  for (const Case& c : {Case{{0.8f, 0.25f}, {128, 0, 128, 255}, "half blue over the cube"},
                        Case{{0.8f, 0.75f}, {192, 128, 192, 255}, "half white over half blue over the cube"},
                        Case{{0.3f, 0.25f}, {0, 255, 0, 255}, "the green hides the blue under it"},
                        Case{{0.1f, 0.25f}, {255, 255, 0, 255}, "the yellow over the green of its own command"},
                        Case{{0.3f, 0.75f}, {128, 255, 128, 255}, "half white over the green"},
                        Case{{0.5f, 0.25f}, {0, 0, 0, 255}, "the black strip over everything before it"},
                        Case{{0.5f, 0.75f}, {0, 0, 0, 255}, "the black strip over the white before it"}})
    expectColour(pixel(c.at), c.want, c.what, 4);
  list.Clear();
}

// The screen is cleared once a frame, by whatever draws on it first; a frame that draws nothing, or
// only views that clear no colour, still shows black where nothing is, never the frame before.
TEST_F(GlesTest, WhatNothingPaintsShowsBlackEveryFrame) {
  camera->clearColor = vec4(1, 0, 0, 1);
  expectColour(frameAt(vec2(0.5f)), ivec4(255, 0, 0, 255), "the camera's clear colour");
  camera->clearFlags = CameraClearFlags::Depth;
  expectColour(frameAt(vec2(0.5f)), ivec4(0, 0, 0, 255), "a view that clears only depth, on the frame after red");
  camera->clearFlags = CameraClearFlags::SolidColor;
  frameAt(vec2(0.5f));
  camera->gameObject()->SetActive(false);
  expectColour(frameAt(vec2(0.5f)), ivec4(0, 0, 0, 255), "no view and an empty 2D list, on the frame after red");
}

// Covered frames warm the driver up with every state combination, unseen and a step a frame, and only
// until all are drawn; an uncovered frame never does, and the panel shows untouched throughout.
TEST_F(GlesTest, CoveredFramesWarmUpUnseenUntilDone) {
  add(PrimitiveType::Cube, vec3(0), vec4(1, 0, 0, 1), vec3(3));
  frameAt(vec2(0.5f));
  EXPECT_EQ(render->frameStats().warmUpSteps, 0) << "an uncovered frame";
  DrawList2D& list = UIDrawList();
  list.Clear();
  list.coversScreen = true;
  const vec2 corners[] = {{0, 0}, {kSize, 0}, {kSize, kSize}, {0, kSize}};
  for (vec2 c : corners) list.vertices.push_back(Vertex2D{c, vec2(0), vec4(0, 1, 0, 1)});
  list.indices = {0, 1, 2, 0, 2, 3};
  list.commands.push_back(DrawCmd2D{nullptr, 0, 6, ivec4(0), true});
  int steps = 0;
  for (int frame = 0; frame < 200; ++frame) {
    expectColour(frameAt(vec2(0.5f)), ivec4(0, 255, 0, 255), "the panel's middle while warming up");
    expectColour(pixel(vec2(0.0f)), ivec4(0, 255, 0, 255), "the panel's corner while warming up");
    EXPECT_EQ(render->frameStats().views, 0);
    EXPECT_EQ(render->frameStats().drawCalls, 1) << "the warm-up's draws counted as the frame's";
    EXPECT_LE(render->frameStats().warmUpSteps, 1);
    steps += render->frameStats().warmUpSteps;
  }
  EXPECT_GT(steps, 1);
  EXPECT_LT(steps, 100) << "the warm-up never ended";
  list.Clear();
}

// A panel that covers the screen for longer than an unused mesh stays on the GPU (a video, a loading
// screen) leaves the world's meshes there: the frame that uncovers it sends none again.
TEST_F(GlesTest, WhatACoveringPanelHidesIsStillOnTheGpuWhenItGoes) {
  add(PrimitiveType::Cube, vec3(0), vec4(1, 0, 0, 1), vec3(3));
  expectColour(frameAt(vec2(0.5f)), ivec4(255, 0, 0, 255), "the cube");
  EXPECT_EQ(render->frameStats().meshUploads, 1);
  UIDrawList().Clear();
  UIDrawList().coversScreen = true;
  for (int i = 0; i < 600; ++i) engine.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(render->frameStats().views, 0);
  UIDrawList().coversScreen = false;
  expectColour(frameAt(vec2(0.5f)), ivec4(255, 0, 0, 255), "the cube, uncovered");
  EXPECT_EQ(render->frameStats().meshUploads, 0) << "the covered frames counted as disuse: the cube was sent again";
  // Frames that draw the world without the cube do count.
  camera->cullingMask = 0;
  for (int i = 0; i < 600; ++i) engine.RunFrame(1.0f / 60.0f);
  camera->cullingMask = ~0u;
  frameAt(vec2(0.5f));
  EXPECT_EQ(render->frameStats().meshUploads, 1) << "a mesh unused while the world was drawn stayed on the GPU";
}

TEST_F(GlesTest, ModelViewsAndTargetCamerasDrawIntoTextures) {
  GameObject* model = GameObject::Create("Model");
  GameObject* part = GameObject::Create("Part", &model->transform());
  auto* r = part->AddComponent<MeshRenderer>();
  r->material()->color = vec4(0, 1, 0, 1);
  model->SetActive(false);  // kept out of the world
  // An icon stays on the GPU, unread, however long it goes unshown; shown over the blue clear colour,
  // its middle is the model and its corner the clear background.
  TexturePtr icon = ModelView::Snapshot(*model, ivec2(32, 32));
  EXPECT_TRUE(icon->pixels.empty()) << "no read back";
  TexturePtr other = ModelView::Snapshot(*model, ivec2(64, 64));  // through the same target, larger
  camera->cullingMask = 0;
  for (int i = 0; i < 400; ++i) engine.RunFrame(1.0f / 60.0f);
  for (const TexturePtr& shown : {icon, other}) {
    showOverScreen(shown.get());
    ivec4 centre = frameAt(vec2(0.5f));
    EXPECT_GT(centre.g, 200) << shown->width;
    EXPECT_LT(centre.r, 30) << shown->width;
    expectColour(pixel(vec2(0.02f, 0.02f)), ivec4(0, 0, 255, 255), "the icon's clear background over the clear colour");
  }
  UIDrawList().Clear();
  camera->cullingMask = ~0u;

  camera->targetTexture = std::make_shared<RenderTexture>(16, 16, true);
  camera->clearColor = vec4(1, 0, 1, 1);
  frameAt(vec2(0.5f));
  const auto& target = camera->targetTexture->texture->pixels;
  ASSERT_EQ(target.size(), 16u * 16u * 4u);
  const uint8_t* middle = &target[(8 * 16 + 8) * 4];
  EXPECT_EQ(middle[0], 255);
  EXPECT_EQ(middle[1], 0) << "the inactive model stays out of the camera's picture";
  part->transform().SetParent(nullptr);  // now in the world, straight ahead
  frameAt(vec2(0.5f));
  EXPECT_EQ(camera->targetTexture->texture->pixels[(8 * 16 + 8) * 4 + 1], 255);
}

}  // namespace
