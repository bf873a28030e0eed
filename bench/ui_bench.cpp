// The UI's cost per frame: building the 2D draw list for a busy screen of 200 widgets and 50 labels
// (plain, rounded, textured and filled images, buttons, nested groups), at 1080 x 1920. Run with
// --benchmark_repetitions=N to get the median.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/Modules.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

RectTransform* Place(GameObject* g, vec2 at, vec2 size) {
  auto* rt = g->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = vec2(0.0f);
  rt->pivot = vec2(0.0f);
  rt->anchoredPosition = at;
  rt->sizeDelta = size;
  return rt;
}

// Ten panels of twenty widgets and five labels each.
std::vector<Text*> BuildScreen() {
  auto sprite = std::make_shared<Texture>();
  sprite->Resize(64, 64);
  auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  std::vector<Text*> labels;
  for (int p = 0; p < 10; ++p) {
    GameObject* panel = GameObject::Create("Panel", &canvas->transform());
    Place(panel, {20.0f + 100.0f * (p % 2) * 5, 20.0f + 180.0f * static_cast<float>(p / 2)}, {500, 170});
    panel->AddComponent<CanvasGroup>()->alpha = 0.9f;
    for (int w = 0; w < 20; ++w) {
      GameObject* g = GameObject::Create("Widget", &panel->transform());
      Place(g, {static_cast<float>(w % 10) * 50.0f, static_cast<float>(w / 10) * 60.0f}, {45, 55});
      auto* img = g->AddComponent<Image>();
      switch (w % 4) {
        case 0: break;
        case 1: img->cornerRadius = 12; break;
        case 2: img->sprite = sprite; break;
        case 3:
          img->type = ImageType::Filled;
          img->fillMethod = FillMethod::Radial360;
          img->fillAmount = 0.6f;
          break;
      }
      if (w % 5 == 0) g->AddComponent<Button>();
    }
    for (int l = 0; l < 5; ++l) {
      GameObject* g = GameObject::Create("Label", &panel->transform());
      Place(g, {static_cast<float>(l) * 100.0f, 120.0f}, {100, 50});
      auto* t = g->AddComponent<Text>();
      t->fontSize = 36;
      t->SetFormat("LEVEL {0}", p * 5 + l);
      if (l % 2 == 0) t->outlineWidth = 2;
      labels.push_back(t);
    }
  }
  return labels;
}

void BM_UIDrawList(benchmark::State& state) {
  Screen::width = 1080;
  Screen::height = 1920;
  Engine engine;
  RegisterUIComponents();
  InstallUI(engine, ModuleOptions{true});
  UISystem* ui = engine.GetSystem<UISystem>();
  std::vector<Text*> labels = BuildScreen();
  const bool changingText = state.range(0) != 0;
  DrawList2D list;
  ui->BuildDrawList(list);  // bakes the glyphs once
  int frame = 0;
  for (auto _ : state) {
    // A HUD's counters change every frame; the other case measures a screen at rest.
    if (changingText)
      for (Text* t : labels) t->SetFormat("{0}/{1}", ++frame % 1000, 1000);
    ui->BuildDrawList(list);
    benchmark::DoNotOptimize(list.indices.data());
  }
  state.counters["vertices"] = static_cast<double>(list.vertices.size());
  state.counters["commands"] = static_cast<double>(list.commands.size());
  state.counters["frame_budget_ratio"] =
      benchmark::Counter(16.7e-3 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UIDrawList)->ArgName("changing_text")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
