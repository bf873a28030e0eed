// Floating texts are drawn where they are spawned: a fifth of a second after the runner takes a coin
// its "+20" stands over the runner, inside the window, in the frame's UI triangles.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "level/Fx_Text.h"
#include "runner/InputMove.h"
#include "support/Harness.h"

namespace {

game::Fx_Text* ShownText(const std::string& label) {
  for (engine::Canvas* c : engine::Canvas::all())
    if (auto* fx = c->GetComponent<game::Fx_Text>(); fx && c->isActiveAndEnabled() && fx->label == label) return fx;
  return nullptr;
}

TEST(FloatingText, ACoinsPlusTwentyIsDrawnOverTheRunnerAFifthOfASecondLater) {
  test::HarnessOptions o;
  o.bot = true;
  o.seed = 11;
  test::Harness h(o);
  ASSERT_TRUE(h.runUntil([] { return game::GameManager::instance && game::GameManager::instance->valueGold >= 20; }, 60.0));
  h.step(12);
  game::Fx_Text* fx = ShownText("+20");
  ASSERT_NE(fx, nullptr) << "no +20 floating text is up";
  ASSERT_TRUE(fx->txtLabel);
  EXPECT_TRUE(fx->GetComponent<engine::Canvas>()->worldSpace());

  const float W = static_cast<float>(engine::Screen::width), H = static_cast<float>(engine::Screen::height);
  engine::Rect r = fx->txtLabel->GetComponent<engine::RectTransform>()->screenRect();
  EXPECT_GT(r.width, 0.02f * W) << "readable, not a speck";
  EXPECT_GE(r.x, 0.0f);
  EXPECT_GE(r.y, 0.0f);
  EXPECT_LE(r.x + r.width, W);
  EXPECT_LE(r.y + r.height, H);
  engine::vec3 runner = engine::Camera::main()->WorldToScreenPoint(game::InputMove::instance->transform().position());
  EXPECT_GT(r.center().y, runner.y) << "it was spawned above the runner";

  // Its glyphs are among the frame's UI triangles.
  engine::DrawList2D list;
  h.engine().GetSystem<engine::UISystem>()->BuildDrawList(list);
  size_t inside = 0;
  for (const auto& v : list.vertices) inside += r.Contains(v.pos);
  EXPECT_GE(inside, 3u * 4u) << "the three glyphs of +20 are drawn";
}

}  // namespace
