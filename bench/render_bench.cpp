// The cost of one rendered frame on the GPU path: 2,000 instanced cubes with a light, fog and blob
// shadows at 720 x 1280 under SDL's offscreen driver (Mesa's llvmpipe on a machine without a GPU),
// optionally with a UI of 200 widgets and 50 labels over it. Each iteration is a whole engine frame
// finished on the GPU (glFinish). Run with --benchmark_repetitions=N for the median.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <cstdlib>
#include <memory>

#include "engine/Engine.h"
#include "engine/Modules.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

void BuildWorld() {
  GameObject* cam = GameObject::Create("Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition(vec3(0, 14, -12));
  cam->transform().LookAt(vec3(0, 0, 20));
  cam->AddComponent<Camera>();
  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetEulerAngles(vec3(50, -30, 0));
  sun->AddComponent<Light>();
  const vec4 palette[] = {{0.96f, 0.83f, 0.37f, 1}, {0.99f, 0.63f, 0.52f, 1}, {0.27f, 0.76f, 0.37f, 1},
                          {0.30f, 0.79f, 0.94f, 1}, {0.61f, 0.36f, 0.90f, 1}};
  // 2,000 blocks in rows along the track, every tenth one casting a blob.
  for (int i = 0; i < 2000; ++i) {
    GameObject* g = GameObject::Create("Block");
    g->transform().SetPosition(vec3(static_cast<float>(i % 20) - 9.5f, static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 20)));
    g->transform().SetLocalScale(vec3(0.8f));
    auto* r = g->AddComponent<MeshRenderer>();
    r->material()->color = palette[i % 5];
    r->castShadow = i % 10 == 0;
  }
}

void BuildHud() {
  auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  auto place = [](GameObject* g, vec2 at, vec2 size) {
    auto* rt = g->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = vec2(0.0f);
    rt->anchoredPosition = at;
    rt->sizeDelta = size;
  };
  for (int i = 0; i < 200; ++i) {
    GameObject* g = GameObject::Create("Widget", &canvas->transform());
    place(g, vec2(20.0f + static_cast<float>(i % 20) * 52.0f, 20.0f + static_cast<float>(i / 20) * 70.0f), vec2(48, 60));
    auto* img = g->AddComponent<Image>();
    img->color = vec4(0.1f, 0.2f, 0.35f, 0.8f);
    if (i % 2) img->cornerRadius = 12;
  }
  for (int i = 0; i < 50; ++i) {
    GameObject* g = GameObject::Create("Label", &canvas->transform());
    place(g, vec2(20.0f + static_cast<float>(i % 5) * 210.0f, 1300.0f + static_cast<float>(i / 5) * 60.0f), vec2(200, 50));
    auto* t = g->AddComponent<Text>();
    t->fontSize = 36;
    t->SetFormat("SCORE {0}", i * 37);
  }
}

void BM_RenderFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string error;
  std::unique_ptr<Window> window = Window::Open(WindowOptions{"bench", ivec2(720, 1280), false}, &error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return;
  }
  {
    Engine engine;
    RegisterRenderComponents();
    RegisterUIComponents();
    ModuleOptions gpu{false};
    InstallUI(engine, gpu);
    InstallRender(engine, gpu);
    BuildWorld();
    if (state.range(0)) BuildHud();
    for (int i = 0; i < 3; ++i) engine.RunFrame(1.0f / 60.0f);  // uploads and glyph bakes happen once
    glFinish();
    for (auto _ : state) {
      engine.RunFrame(1.0f / 60.0f);
      glFinish();
    }
    const RenderStats& s = RenderSystem::Get()->frameStats();
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["instances"] = s.instances;
    state.counters["frame_budget_ratio"] = benchmark::Counter(16.7e-3 * static_cast<double>(state.iterations()),
                                                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  }
}
BENCHMARK(BM_RenderFrame)->ArgName("ui")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
