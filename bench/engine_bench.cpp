// Engine core costs: a frame of many moving objects, many waiting routines, template instantiation.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// Moves one unit along z per second of game time, about 0.017 in a frame of 1/60 s, so each update
// writes a changed position.
class Mover : public Component {
 public:
  void Update() override {
    vec3 p = transform().localPosition();
    transform().SetLocalPosition(p + vec3(0, 0, 1) * Time::deltaTime);
  }
};

class Waiter : public Component {
 public:
  void Start() override { StartCoroutine(Wait()); }
  Routine Wait() {
    // Never finishes: each wake-up goes straight into the next wait. Half a second is about 30
    // frames of 1/60 s, so most timed frames find a routine still waiting.
    for (;;) co_await Yielders::Get(0.5f);
  }
};

void BM_FrameMovingObjects(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < state.range(0); ++i) GameObject::Create("mover")->AddComponent<Mover>();
  // Run before the timed loop, so that work done only in the objects' first frame stays out of the
  // figure.
  engine.RunFrame(1.0f / 60.0f);
  for (auto _ : state) engine.RunFrame(1.0f / 60.0f);
}
BENCHMARK(BM_FrameMovingObjects)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_FrameWaitingRoutines(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < state.range(0); ++i) GameObject::Create("waiter")->AddComponent<Waiter>();
  engine.RunFrame(1.0f / 60.0f);
  for (auto _ : state) engine.RunFrame(1.0f / 60.0f);
}
BENCHMARK(BM_FrameWaitingRoutines)->Arg(1000)->Unit(benchmark::kMicrosecond);

class Spinner : public Component {
 public:
  float speed = 0;
  Ref<Transform> target;
  // The keys must match those in the template's component entries below.
  void ReadFields(FieldReader& f) override {
    f.Read("speed", speed);
    f.ReadRef("target", target);
  }
};

void BM_InstantiateTemplate20(benchmark::State& state) {
  Engine engine;
  ComponentRegistry::Register<Spinner>("BenchSpinner");
  nlohmann::json root = {{"name", "Bench20"}, {"children", nlohmann::json::array()}};
  // Nineteen children and the root make 20 objects. Every child, n0 included, names n0 as its
  // target, giving 19 references per copy.
  for (int i = 0; i < 19; ++i)
    root["children"].push_back({{"name", "n" + std::to_string(i)},
                                {"position", {i, 0, 0}},
                                {"components", {{{"type", "BenchSpinner"}, {"speed", 2.0}, {"target", "n0"}}}}});
  std::vector<std::string> errors;
  TemplateLibrary::Get().Add(root, "bench", errors);
  std::vector<GameObject*> made;
  for (auto _ : state) {
    made.push_back(TemplateLibrary::Get().Instantiate("Bench20"));
    // Copies are destroyed in batches of 256, or 5120 objects, with the clock paused: teardown is
    // not counted, live objects stay bounded, and pausing is rare.
    if (made.size() == 256) {
      state.PauseTiming();
      for (auto* g : made) DestroyImmediate(g);
      made.clear();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_InstantiateTemplate20)->Unit(benchmark::kMicrosecond);

}  // namespace

