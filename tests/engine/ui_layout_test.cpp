// UI layout and drawing: anchors at two window sizes, transform offsets, image shapes and fills as
// triangles, batching by texture, group alpha, and text measuring and placement.
#include <gtest/gtest.h>

#include <cstring>

#include <functional>
#include <string>

#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/WorldFollower.h"
#include "ui_test_scene.h"

namespace uitest {
namespace {

using UILayout = UIScene;

void ExpectRect(const Rect& r, float x, float y, float w, float h, const char* what) {
  EXPECT_NEAR(r.x, x, 1e-3f) << what;
  EXPECT_NEAR(r.y, y, 1e-3f) << what;
  EXPECT_NEAR(r.width, w, 1e-3f) << what;
  EXPECT_NEAR(r.height, h, 1e-3f) << what;
}

TEST_F(UILayout, AnchorsStretchAndPinAtTwoWindowSizes) {
  Canvas* canvas = MakeCanvas();
  // Inset 50 units on every side; pinned 20 units from the top right; a bar stretched along the bottom.
  auto* panel = MakeElement(canvas, "Panel", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -100}})->GetComponent<RectTransform>();
  auto* pinned = MakeElement(canvas, "Pinned", {{1, 1}, {1, 1}, {1, 1}, {-20, -20}, {200, 100}})->GetComponent<RectTransform>();
  auto* bar = MakeElement(canvas, "Bar", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 80}})->GetComponent<RectTransform>();
  // A child of the pinned element, centred in it.
  auto* inner = MakeElement(pinned, "Inner", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40}})->GetComponent<RectTransform>();

  struct Case {
    int w, h;
    float scale;  // the canvas scale these windows must give: 1080x1920 reference, match 0.5
  };
  for (const Case c : {Case{540, 960, 0.5f}, Case{1080, 1080, 0.75f}}) {
    SetWindow(c.w, c.h);
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    const float s = c.scale, W = static_cast<float>(c.w), H = static_cast<float>(c.h);
    EXPECT_NEAR(canvas->scaleFactor(), s, 1e-5f);
    ExpectRect(panel->screenRect(), 50 * s, 50 * s, W - 100 * s, H - 100 * s, "panel");
    ExpectRect(pinned->screenRect(), W - 220 * s, H - 120 * s, 200 * s, 100 * s, "pinned");
    ExpectRect(bar->screenRect(), 0, 10 * s, W, 80 * s, "bar");
    ExpectRect(inner->screenRect(), W - 140 * s, H - 90 * s, 40 * s, 40 * s, "inner");
    // The rect in its own space has its origin at the pivot, in canvas units.
    ExpectRect(pinned->rect(), -200, -100, 200, 100, "pinned local");
    ExpectRect(bar->rect(), -W / s / 2, 0, W / s, 80, "bar local");
  }
}

TEST_F(UILayout, ChangesAfterAQueryAreSeenByTheNextQuery) {
  Canvas* canvas = MakeCanvas();
  auto* box = MakeElement(canvas, "Box", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {100, 100}})->GetComponent<RectTransform>();
  auto* child = MakeElement(box, "Child", {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}})->GetComponent<RectTransform>();
  ExpectRect(child->screenRect(), 100, 100, 100, 100, "before");

  box->anchoredPosition = {300, 200};
  box->sizeDelta = {50, 60};
  ExpectRect(child->screenRect(), 300, 200, 50, 60, "moved and resized parent");

  box->transform().SetLocalScale({2, 2, 1});  // about the pivot, the bottom left
  ExpectRect(child->screenRect(), 300, 200, 100, 120, "scaled parent");

  box->transform().SetLocalPosition({10, -10, 0});  // adds to the anchored position
  ExpectRect(child->screenRect(), 310, 190, 100, 120, "offset parent");

  box->transform().SetLocalEulerAngles({0, 0, 90});  // counter-clockwise about the pivot
  auto corners = child->GetWorldCorners();
  EXPECT_NEAR(corners[2].x, 310 - 120, 1e-3f);  // the top right corner swings to the left
  EXPECT_NEAR(corners[2].y, 190 + 100, 1e-3f);
}

TEST_F(UILayout, ScreenPointHelpers) {
  Canvas* canvas = MakeCanvas();
  SetWindow(540, 960);  // scale 0.5
  auto* box = MakeElement(canvas, "Box", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}})->GetComponent<RectTransform>();
  box->transform().SetLocalScale({2, 1, 1});

  box->SetScreenPosition({100, 700});
  EXPECT_NEAR(box->LocalToScreenPoint({0, 0}).x, 100, 1e-3f);
  EXPECT_NEAR(box->LocalToScreenPoint({0, 0}).y, 700, 1e-3f);
  EXPECT_NEAR(box->anchoredPosition.x, (100 - 270) / 0.5f, 1e-3f);

  vec2 local = box->ScreenToLocalPoint({150, 725});
  EXPECT_NEAR(local.x, 50, 1e-3f);  // x: 2 (its scale) x 0.5 (the canvas) pixels per unit
  EXPECT_NEAR(local.y, 50, 1e-3f);  // y: 0.5 pixels per unit
  EXPECT_TRUE(box->ContainsScreenPoint({100 + 99, 700}));  // the half width is 100 units = 100 px
  EXPECT_FALSE(box->ContainsScreenPoint({100 + 101, 700}));

  auto* stretched = MakeElement(canvas, "Stretched", {{0.25f, 0}, {0.75f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})->GetComponent<RectTransform>();
  stretched->SetSizeWithCurrentAnchors(Axis::Horizontal, 300);
  stretched->SetSizeWithCurrentAnchors(Axis::Vertical, 40);
  EXPECT_NEAR(stretched->rect().width, 300, 1e-3f);
  EXPECT_NEAR(stretched->rect().height, 40, 1e-3f);
}

TEST_F(UILayout, AWorldFollowerKeepsItsElementOverTheWorldPoint) {
  SetWindow(540, 960);  // scale 0.5
  auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();  // at the origin, looking along +z
  Canvas* canvas = MakeCanvas();
  GameObject* runner = GameObject::Create("Runner");
  runner->transform().SetPosition({0, 0, 10});
  GameObject* marker = MakeElement<Image, WorldFollower>(canvas, "Marker", {{1, 1}, {1, 1}, {0.5f, 0}, {0, 0}, {40, 40}});
  auto* follower = marker->GetComponent<WorldFollower>();
  follower->target = &runner->transform();
  follower->screenOffset = {0, 40};  // 20 pixels up
  auto* rect = marker->GetComponent<RectTransform>();

  engine.RunFrame(1.0f / 60.0f);
  EXPECT_NEAR(rect->LocalToScreenPoint({0, 0}).x, 270, 1e-3f) << "straight ahead is the window's centre";
  EXPECT_NEAR(rect->LocalToScreenPoint({0, 0}).y, 480 + 20, 1e-3f);

  runner->transform().SetPosition({2, 1, 10});
  engine.RunFrame(1.0f / 60.0f);
  vec3 seen = camera->WorldToScreenPoint({2, 1, 10});
  EXPECT_GT(seen.x, 270);
  EXPECT_NEAR(rect->LocalToScreenPoint({0, 0}).x, seen.x, 1e-2f);
  EXPECT_NEAR(rect->LocalToScreenPoint({0, 0}).y, seen.y + 20, 1e-2f);

  // Behind the camera it is neither drawn nor hit; back in front it is again.
  DrawList2D list;
  runner->transform().SetPosition({0, 0, -5});
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_TRUE(follower->behindCamera());
  ui->BuildDrawList(list);
  EXPECT_TRUE(list.vertices.empty());
  runner->transform().SetPosition({0, 0, 10});
  engine.RunFrame(1.0f / 60.0f);
  ui->BuildDrawList(list);
  EXPECT_FALSE(list.vertices.empty());
  EXPECT_EQ(ui->Raycast({270, 480 + 30}), marker->GetComponent<Image>());
}

// The scale modes at the window shapes the game must fit, from 9:21 portrait to landscape. Expand
// keeps the whole reference rectangle inside the window: it grows the canvas along the longer axis.
TEST_F(UILayout, ScaleModesAtEveryWindowShape) {
  Canvas* canvas = MakeCanvas();
  struct Case {
    int w, h;
    ScreenMatchMode mode;
    float scale;
  };
  const Case cases[] = {
      {432, 960, ScreenMatchMode::Expand, 0.4f},       {432, 960, ScreenMatchMode::Shrink, 0.5f},
      {450, 1350, ScreenMatchMode::Expand, 450.0f / 1080}, {540, 960, ScreenMatchMode::Expand, 0.5f},
      {720, 405, ScreenMatchMode::Expand, 405.0f / 1920},  {720, 405, ScreenMatchMode::Shrink, 720.0f / 1080},
      {720, 405, ScreenMatchMode::MatchWidthOrHeight, std::sqrt((720.0f / 1080) * (405.0f / 1920))},
  };
  auto* corner = MakeElement(canvas, "Corner", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {1080, 1920}})->GetComponent<RectTransform>();
  for (const Case& c : cases) {
    SetWindow(c.w, c.h);
    canvas->screenMatchMode = c.mode;
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " mode " << static_cast<int>(c.mode));
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
    EXPECT_NEAR(canvas->size().x, c.w / c.scale, 1e-2f);
    if (c.mode != ScreenMatchMode::Expand) continue;
    // A reference-sized box pinned to the top right stays inside the window.
    Rect r = corner->screenRect();
    EXPECT_GE(r.x, -1e-3f);
    EXPECT_GE(r.y, -1e-3f);
    EXPECT_LE(r.x + r.width, c.w + 1e-3f);
    EXPECT_LE(r.y + r.height, c.h + 1e-3f);
  }
}

// A world-space canvas stands at its object, faces the camera (so it is a flat rectangle on the
// screen, centred on its projected point), shrinks with distance, is skipped behind the camera, draws
// under the screens and never takes the pointer.
TEST_F(UILayout, AWorldSpaceCanvasStandsAtItsPointFacingTheCamera) {
  SetWindow(540, 960);
  auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();  // at the origin, looking along +z
  Canvas* label = MakeCanvas(50, "Label");
  label->renderMode = CanvasRenderMode::WorldSpace;
  label->worldUnitsPerUnit = 0.01f;
  label->GetComponent<RectTransform>()->sizeDelta = {200, 100};  // 2 x 1 world units
  GameObject* text = MakeElement<Image>(label, "Text", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  Canvas* screen = MakeCanvas(0, "Screen");
  GameObject* backdrop = MakeElement<Image>(screen, "Backdrop", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  backdrop->GetComponent<Image>()->color.a = 0.5f;  // see-through, so the label under it is still drawn
  backdrop->SetActive(false);
  auto* rect = text->GetComponent<RectTransform>();

  for (vec3 at : {vec3(0, 0, 10), vec3(1.5f, -2, 10), vec3(0, 0, 20)}) {
    SCOPED_TRACE(testing::Message() << "at " << at.x << ", " << at.y << ", " << at.z);
    label->transform().SetPosition(at);
    vec3 seen = camera->WorldToScreenPoint(at);
    // One world unit at this depth, in pixels, from the projection itself.
    float perUnit = 960.0f / (2.0f * at.z * std::tan(glm::radians(camera->fieldOfView) * 0.5f));
    Rect r = rect->screenRect();
    EXPECT_NEAR(r.center().x, seen.x, 1e-2f);
    EXPECT_NEAR(r.center().y, seen.y, 1e-2f);
    EXPECT_NEAR(r.width, 2.0f * perUnit, 1e-2f);
    EXPECT_NEAR(r.height, 1.0f * perUnit, 1e-2f);
  }

  DrawList2D list;
  label->transform().SetPosition({0, 0, 10});
  ui->BuildDrawList(list);
  EXPECT_FALSE(list.vertices.empty());
  EXPECT_EQ(ui->Raycast({270, 480}), nullptr) << "a label in the world takes no pointer";
  // Under the screens whatever its sorting order: the backdrop's quad comes after the label's.
  backdrop->SetActive(true);
  ui->BuildDrawList(list);
  ASSERT_EQ(list.vertices.size(), 8u);
  EXPECT_NEAR(list.vertices.back().pos.x, 0.0f, 1e-3f) << "the full-window backdrop is drawn last";
  EXPECT_EQ(ui->Raycast({270, 480}), backdrop->GetComponent<Image>());

  backdrop->SetActive(false);
  label->transform().SetPosition({0, 0, -5});
  ui->BuildDrawList(list);
  EXPECT_TRUE(list.vertices.empty()) << "behind the camera";
}

// --- drawing -------------------------------------------------------------------------------------

struct Triangles {
  float area = 0.0f;
  float boxes = 0.0f;  // the areas of the triangles' bounding boxes, added up
  vec2 lo{INFINITY}, hi{-INFINITY};
  size_t count = 0;
};

Triangles Measure(const DrawList2D& list) {
  Triangles t;
  for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
    vec2 a = list.vertices[list.indices[i]].pos, b = list.vertices[list.indices[i + 1]].pos, c = list.vertices[list.indices[i + 2]].pos;
    float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    EXPECT_GE(cross, -1e-3f) << "triangles run counter-clockwise";
    t.area += 0.5f * std::fabs(cross);
    const vec2 size = glm::max(glm::max(a, b), c) - glm::min(glm::min(a, b), c);
    t.boxes += size.x * size.y;
    for (vec2 p : {a, b, c}) {
      t.lo = glm::min(t.lo, p);
      t.hi = glm::max(t.hi, p);
    }
    ++t.count;
  }
  return t;
}

TEST_F(UILayout, FillsCoverTheirShareOfTheRectangle) {
  SetWindow(1080, 1920);
  Canvas* canvas = MakeCanvas();
  // 400 x 200 pixels with its bottom left at (100, 100); not square, so the radial shares are angles of
  // the squashed square.
  auto* image = MakeElement<Image>(canvas, "Bar", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 200}})->GetComponent<Image>();
  struct Case {
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float share;
    Rect bounds;  // in 0..1 of the rectangle
  };
  const Case cases[] = {
      {FillMethod::Horizontal, 0, true, 0.3f, 0.3f, {0, 0, 0.3f, 1}},
      {FillMethod::Horizontal, 1, true, 0.3f, 0.3f, {0.7f, 0, 0.3f, 1}},
      {FillMethod::Vertical, 0, true, 0.25f, 0.25f, {0, 0, 1, 0.25f}},
      {FillMethod::Vertical, 1, true, 0.5f, 0.5f, {0, 0.5f, 1, 0.5f}},
      {FillMethod::Radial360, 0, true, 0.25f, 0.25f, {0, 0, 0.5f, 0.5f}},    // bottom, clockwise: towards the left
      {FillMethod::Radial360, 0, false, 0.25f, 0.25f, {0.5f, 0, 0.5f, 0.5f}},  // bottom, anticlockwise: right
      {FillMethod::Radial360, 2, true, 0.25f, 0.25f, {0.5f, 0.5f, 0.5f, 0.5f}},  // top, clockwise: right
      {FillMethod::Radial360, 1, true, 0.5f, 0.5f, {0, 0, 1, 0.5f}},          // right, clockwise: bottom half
      {FillMethod::Radial360, 0, true, 0.125f, 0.125f, {0.0f, 0, 0.5f, 0.5f}},
      {FillMethod::Radial360, 3, true, 0.75f, 0.75f, {0, 0, 1, 1}},
      {FillMethod::Radial360, 0, true, 1.0f, 1.0f, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " origin " << c.origin << " amount " << c.amount
                                    << (c.clockwise ? " cw" : " ccw"));
    image->type = ImageType::Filled;
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->fillAmount = c.amount;
    DrawList2D list;
    ui->BuildDrawList(list);
    Triangles t = Measure(list);
    EXPECT_NEAR(t.area / (400.0f * 200.0f), c.share, 1e-4f);
    EXPECT_NEAR(t.lo.x, 100 + 400 * c.bounds.x, 1e-2f);
    EXPECT_NEAR(t.lo.y, 100 + 200 * c.bounds.y, 1e-2f);
    EXPECT_NEAR(t.hi.x, 100 + 400 * (c.bounds.x + c.bounds.width), 1e-2f);
    EXPECT_NEAR(t.hi.y, 100 + 200 * (c.bounds.y + c.bounds.height), 1e-2f);
  }

  image->fillAmount = 0.0f;
  DrawList2D empty;
  ui->BuildDrawList(empty);
  EXPECT_EQ(Measure(empty).count, 0u);
}

TEST_F(UILayout, RoundedCornersCutTheCornersAndCapAtAPill) {
  Canvas* canvas = MakeCanvas();
  auto* image = MakeElement<Image>(canvas, "Card", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 200}})->GetComponent<Image>();
  struct Case {
    float radius, area;
  };
  // A corner of radius r loses (4 - pi) r^2 in all; beyond half the height the shape is a pill.
  for (const Case c : {Case{40, 400 * 200 - (4 - Mathf::PI) * 1600}, Case{500, 200 * 200 + Mathf::PI * 100 * 100}}) {
    image->cornerRadius = c.radius;
    DrawList2D list;
    ui->BuildDrawList(list);
    Triangles t = Measure(list);
    EXPECT_NEAR(t.area, c.area, c.area * 1e-3f) << "radius " << c.radius;
    EXPECT_NEAR(t.lo.x, 100, 1e-3f);
    EXPECT_NEAR(t.hi.y, 300, 1e-3f);
    // Compact triangles, no slivers across the whole card: a software rasteriser visits every pixel
    // block a triangle's box touches, so their boxes together stay within a few times the shape (a
    // fan of slivers from one corner: 15 times).
    EXPECT_LT(t.boxes, 6.0f * c.area) << "radius " << c.radius;
  }
  // Rounded and half filled from the left: the left half of the rounded shape.
  image->cornerRadius = 40;
  image->type = ImageType::Filled;
  image->fillAmount = 0.5f;
  DrawList2D half;
  ui->BuildDrawList(half);
  EXPECT_NEAR(Measure(half).area, (400 * 200 - (4 - Mathf::PI) * 1600) / 2, 40.0f);
}

TEST_F(UILayout, BatchesByTextureAndFadesWithTheGroup) {
  Canvas* canvas = MakeCanvas();
  auto* panel = MakeElement<Image, CanvasGroup>(canvas, "Panel", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  panel->GetComponent<Image>()->color = {1, 0, 0, 0.8f};
  MakeElement<Image>(panel->GetComponent<Image>(), "Icon", {});
  auto* label = MakeElement<Text>(panel->GetComponent<Image>(), "Label", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 100}});
  label->GetComponent<Text>()->text = "42";

  DrawList2D list;
  auto* iconImage = panel->transform().GetChild(0)->gameObject()->GetComponent<Image>();
  iconImage->color.a = 0.9f;
  ui->BuildDrawList(list);
  // See-through plain images share one command that samples no texture; the text follows from the atlas.
  ASSERT_EQ(list.commands.size(), 2u);
  EXPECT_EQ(list.commands[0].texture, nullptr);
  EXPECT_EQ(list.commands[0].indexCount, 12u);
  EXPECT_FALSE(list.commands[0].opaque);
  EXPECT_EQ(list.commands[1].texture, Font::Default().atlas().texture().get());
  EXPECT_EQ(list.commands[0].indexCount + list.commands[1].indexCount, list.indices.size());

  // An opaque plain image needs no blending and no texture: it goes on its own.
  iconImage->color.a = 1.0f;
  ui->BuildDrawList(list);
  ASSERT_EQ(list.commands.size(), 3u);
  EXPECT_TRUE(list.commands[1].opaque);
  EXPECT_EQ(list.commands[1].texture, nullptr);
  EXPECT_EQ(list.commands[1].indexCount, 6u);
  EXPECT_FALSE(list.commands[2].opaque);

  // A textured image between them splits the run: plain, textured, then the text.
  auto sprite = std::make_shared<Texture>();
  sprite->Resize(8, 8);
  auto* icon = panel->transform().GetChild(0)->gameObject()->GetComponent<Image>();
  icon->sprite = sprite;
  ui->BuildDrawList(list);
  ASSERT_EQ(list.commands.size(), 3u);
  EXPECT_EQ(list.commands[1].texture, sprite.get());
  EXPECT_EQ(list.commands[1].indexCount, 6u);

  auto* group = panel->GetComponent<CanvasGroup>();
  group->alpha = 0.5f;
  ui->BuildDrawList(list);
  EXPECT_NEAR(list.vertices.front().color.a, 0.4f, 1e-6f) << "image alpha times group alpha";

  // A fade tween to 0 hides the whole branch.
  Tweens::Fade(*group, 0.0f, 0.1f);
  for (int i = 0; i < 10; ++i) engine.RunFrame(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
  ui->BuildDrawList(list);
  EXPECT_TRUE(list.vertices.empty());
}

// An opaque plain panel over the whole screen hides all that was drawn before it, in its own canvas
// and in the canvases under it; what lies on top of it is still drawn.
TEST_F(UILayout, AnOpaquePanelOverTheWholeScreenDropsWhatItCovers) {
  Canvas* hud = MakeCanvas(0, "HUD");
  MakeElement<Text>(hud, "Score", {})->GetComponent<Text>()->text = "12";
  Canvas* screens = MakeCanvas(5, "Screens");
  MakeElement<Image>(screens, "Banner", {});
  GameObject* panelObject = MakeElement<Image, CanvasGroup>(screens, "Panel", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  auto* panel = panelObject->GetComponent<Image>();
  auto* button = MakeElement<Image>(screens, "Button", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 100}});
  button->GetComponent<Image>()->color = {0, 1, 0, 1};
  struct Case {
    const char* what;
    std::function<void()> change;
    bool covers;
  } cases[] = {
      {"opaque over all of it", [] {}, true},
      {"see-through", [&] { panel->color.a = 0.98f; }, false},
      {"faded by its group", [&] { panelObject->GetComponent<CanvasGroup>()->alpha = 0.5f; }, false},
      {"a pixel short of the top", [&] { panelObject->GetComponent<RectTransform>()->sizeDelta = {0, -2}; }, false},
      {"with rounded corners", [&] { panel->cornerRadius = 20.0f; }, false},
      {"textured", [&] { panel->sprite = std::make_shared<Texture>(); }, false},
      {"larger than the screen", [&] { panelObject->GetComponent<RectTransform>()->sizeDelta = {40, 40}; }, true},
  };
  for (const Case& c : cases) {
    panel->color = {0, 0, 1, 1};
    panel->cornerRadius = 0.0f;
    panel->sprite = nullptr;
    panelObject->GetComponent<CanvasGroup>()->alpha = 1.0f;
    panelObject->GetComponent<RectTransform>()->sizeDelta = {0, 0};
    c.change();
    DrawList2D list;
    ui->BuildDrawList(list);
    EXPECT_EQ(list.coversScreen, c.covers) << c.what;
    // Score text, banner, panel, button when nothing is covered; the panel and its button when it covers.
    ASSERT_FALSE(list.vertices.empty()) << c.what;
    EXPECT_EQ(list.vertices.back().color, vec4(0, 1, 0, 1)) << c.what << ": the button on top is drawn";
    bool textDrawn = false;
    for (const DrawCmd2D& cmd : list.commands) textDrawn = textDrawn || cmd.texture == Font::Default().atlas().texture().get();
    EXPECT_EQ(textDrawn, !c.covers || std::string(c.what) == "textured") << c.what << ": the HUD under it";
    if (c.covers) EXPECT_EQ(list.vertices.size(), 8u) << c.what << ": the panel's and the button's corners alone";
  }
}

TEST_F(UILayout, TexturedImagesUseTheirSpriteAndItsShape) {
  Canvas* canvas = MakeCanvas();
  auto wide = std::make_shared<Texture>();
  wide->Resize(64, 32);
  Sprites::Register("test_wide", wide);
  auto* image = MakeElement<Image>(canvas, "Icon", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 200}})->GetComponent<Image>();
  image->spriteName = "test_wide";
  image->preserveAspect = true;
  DrawList2D list;
  ui->BuildDrawList(list);
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].texture, wide.get()) << "the registered texture, by name";
  Triangles t = Measure(list);
  EXPECT_NEAR(t.area, 200 * 100, 1e-2f) << "2:1, fitted and centred";
  EXPECT_NEAR(t.lo.y, 150, 1e-3f);
  EXPECT_NEAR(list.vertices[2].uv.x, 1.0f, 1e-6f);
  EXPECT_NEAR(list.vertices[2].uv.y, 1.0f, 1e-6f);

  image->SetNativeSize();
  EXPECT_EQ(image->rectTransform()->sizeDelta, vec2(64, 32));

  auto* raw = MakeElement<RawImage>(canvas, "View", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {50, 50}})->GetComponent<RawImage>();
  raw->texture = wide;
  raw->uvRect = Rect{0.25f, 0.5f, 0.5f, 0.5f};
  ui->BuildDrawList(list);
  ASSERT_EQ(list.vertices.size(), 8u);
  EXPECT_EQ(list.vertices[4].uv, vec2(0.25f, 0.5f));
  EXPECT_EQ(list.vertices[6].uv, vec2(0.75f, 1.0f));
  Sprites::Clear();
}

TEST_F(UILayout, UITweensDriveTheirValues) {
  Canvas* canvas = MakeCanvas();
  GameObject* g = MakeElement<Image>(canvas, "Bar", {});
  auto* image = g->GetComponent<Image>();
  auto* rect = g->GetComponent<RectTransform>();
  Tweens::FillAmount(*image, 0.25f, 0.2f);
  Tweens::AnchorPos(*rect, {30, -40}, 0.2f);
  Tweens::Color(*image, {1, 0, 0, 0.5f}, 0.2f);
  engine.RunFrame(0.1f);
  EXPECT_GT(image->fillAmount, 0.25f);
  EXPECT_LT(image->fillAmount, 1.0f);
  for (int i = 0; i < 20; ++i) engine.RunFrame(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(image->fillAmount, 0.25f);
  EXPECT_EQ(rect->anchoredPosition, vec2(30, -40));
  EXPECT_EQ(image->color, vec4(1, 0, 0, 0.5f));
  EXPECT_EQ(rect->screenRect().center(), vec2(540 + 30, 960 - 40));
}

// --- text ----------------------------------------------------------------------------------------

// DejaVu Sans Bold: 2048 units per em, every digit advances 1425, ascent 1901, descent -483, no gap.
constexpr float kDigit = 1425.0f / 2048.0f, kLine = (1901.0f + 483.0f) / 2048.0f;

TEST(UIText, MeasuresKnownStrings) {
  Font& font = Font::Default();
  ASSERT_TRUE(font.loaded()) << Font::DefaultPath();
  struct Case {
    const char* text;
    float maxWidth;
    float width, height;  // in em at size 100
  };
  const Case cases[] = {
      {"0123456789", 0, 10 * kDigit, kLine},
      {"12\n345", 0, 3 * kDigit, 2 * kLine},
      {"0000 0000 0000", 4.5f * kDigit * 100, 4 * kDigit, 3 * kLine},  // wraps at the spaces
      {"00000000", 3.5f * kDigit * 100, 3 * kDigit, 3 * kLine},        // a long word breaks between letters
      {"", 0, 0, 0},
  };
  for (const Case& c : cases) {
    vec2 size = MeasureText(font, c.text, 100.0f, c.maxWidth);
    EXPECT_NEAR(size.x, c.width * 100, 0.01f) << c.text;
    EXPECT_NEAR(size.y, c.height * 100, 0.01f) << c.text;
  }
  EXPECT_NEAR(MeasureText(font, "0123456789", 30.0f).x, 10 * kDigit * 30, 0.01f) << "scales with the size";
}

TEST_F(UILayout, TextAlignsInItsRectangleAndDrawsAQuadPerGlyph) {
  Canvas* canvas = MakeCanvas();
  SetWindow(540, 960);
  auto* text = MakeElement<Text>(canvas, "Label", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {1000, 400}})->GetComponent<Text>();
  text->fontSize = 100;
  text->SetFormat("{0}/{1}", 12, 30);
  EXPECT_EQ(text->text, "12/30");
  text->SetFormat("{0} {1:03}", 7, 5);
  EXPECT_EQ(text->text, "7 005");

  text->text = "00\n0";
  struct Case {
    TextAnchor anchor;
    float firstX, firstBaseline;  // pen of the first glyph, in the rectangle's space (origin bottom left)
  };
  const float ascent = 1901.0f / 2048.0f * 100, block = 2 * kLine * 100;
  const Case cases[] = {
      {TextAnchor::UpperLeft, 0, 400 - ascent},
      {TextAnchor::MiddleCenter, 500 - kDigit * 100, 200 + block / 2 - ascent},
      {TextAnchor::LowerRight, 1000 - 2 * kDigit * 100, block - ascent},
  };
  for (const Case& c : cases) {
    text->alignment = c.anchor;
    const TextLines& lines = text->lines();
    ASSERT_EQ(lines.glyphs.size(), 3u);
    EXPECT_NEAR(lines.glyphs[0].pen.x, c.firstX, 0.01f) << static_cast<int>(c.anchor);
    EXPECT_NEAR(lines.glyphs[0].pen.y, c.firstBaseline, 0.01f) << static_cast<int>(c.anchor);
    EXPECT_NEAR(lines.glyphs[2].pen.y, c.firstBaseline - kLine * 100, 0.01f) << "the second line";
  }

  text->text = "7 005";
  text->alignment = TextAnchor::UpperLeft;
  DrawList2D list;
  ui->BuildDrawList(list);
  EXPECT_EQ(list.indices.size(), 4u * 6u) << "a quad per glyph with ink";
  text->outlineWidth = 3;
  ui->BuildDrawList(list);
  // The outline under the text in one pass: each glyph grown by the width (3 units at scale 0.5) all
  // round, its uvs with it, and its glyph's box, for the pass to look one width away.
  std::vector<DrawCmd2D> drawn;
  for (const DrawCmd2D& cmd : list.commands)
    if (cmd.indexCount > 0) drawn.push_back(cmd);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(list.indices.size(), 2u * 4u * 6u) << "a quad per glyph for the outline, one for the text";
  const vec2 widthUV = drawn[0].outline;
  EXPECT_GT(widthUV.x, 0.0f);
  EXPECT_EQ(drawn[1].outline, vec2(0.0f));
  const Vertex2D &grown = list.vertices[0], &glyph = list.vertices[16], &glyphTop = list.vertices[18];
  EXPECT_NEAR(glyph.pos.x - grown.pos.x, 1.5f, 1e-3f);
  EXPECT_NEAR(glyph.pos.y - grown.pos.y, 1.5f, 1e-3f);
  EXPECT_NEAR(glyph.uv.x - grown.uv.x, widthUV.x, 1e-6f);
  EXPECT_NEAR(glyph.uv.y - grown.uv.y, widthUV.y, 1e-6f);
  EXPECT_EQ(grown.glyphBox, vec4(glyph.uv, glyphTop.uv));
  // Glyph quads sit inside the text's line box, in window pixels (scale 0.5).
  Triangles t = Measure(list);
  EXPECT_GT(t.lo.x, -3.0f);
  EXPECT_LT(t.hi.x, 0.5f * text->preferredSize().x + 3.0f);
  EXPECT_GT(t.hi.y, 0.5f * (400 - ascent));
}

// A counter in a 1000-wide rectangle at size 100: ten digits fit at full size, twenty are drawn at
// half the size so their line spans the rectangle; without the switch they run past it.
TEST_F(UILayout, AShrinkingTextFitsItsWidthAndNeverGrows) {
  Canvas* canvas = MakeCanvas();
  SetWindow(540, 960);
  auto* text = MakeElement<Text>(canvas, "Counter", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {1000, 200}})->GetComponent<Text>();
  text->fontSize = 100;
  text->wrapping = false;
  text->alignment = TextAnchor::MiddleLeft;
  struct Case {
    const char* text;
    bool shrink;
    float shownSize;
  };
  const float fitsAt = 1000.0f / (20 * kDigit);  // the size twenty digits span 1000 at
  for (Case c : {Case{"0123456789", true, 100.0f}, Case{"01234567890123456789", true, fitsAt},
                 Case{"01234567890123456789", false, 100.0f}}) {
    text->text = c.text;
    text->shrinkToFit = c.shrink;
    const TextLines& lines = text->lines();
    EXPECT_NEAR(text->shownFontSize(), c.shownSize, 0.01f) << c.text << (c.shrink ? " shrinking" : "");
    EXPECT_NEAR(lines.glyphs.back().pen.x, (std::strlen(c.text) - 1) * kDigit * c.shownSize, 0.05f) << c.text;
  }
}

}  // namespace
}  // namespace uitest
