#pragma once
// A fresh headless engine with the UI installed, a window size of our choosing and helpers that build
// canvases and elements in code.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Modules.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace uitest {

using namespace engine;

struct Anchors {
  vec2 min{0.5f}, max{0.5f}, pivot{0.5f}, position{0.0f}, size{100.0f};
};

// The game's own tap handling: it ignores presses the UI (or an object in the world) took.
class GameplayTaps : public Component {
 public:
  int taps = 0;
  void Update() override {
    if (Input::GetMouseButtonDown() && !EventSystem::IsPointerOverGameObject()) ++taps;
  }
};

class UIScene : public ::testing::Test {
 protected:
  void SetUp() override {
    savedWidth_ = Screen::width;
    savedHeight_ = Screen::height;
    SetWindow(1080, 1920);
    EventSystem::Reset();
    RegisterUIComponents();
    InstallUI(engine, ModuleOptions{true});
    ui = engine.GetSystem<UISystem>();
  }
  void TearDown() override {
    EventSystem::Reset();
    Screen::width = savedWidth_;
    Screen::height = savedHeight_;
  }

  static void SetWindow(int w, int h) {
    Screen::width = w;
    Screen::height = h;
  }

  Canvas* MakeCanvas(int sortingOrder = 0, const char* name = "Canvas") {
    auto* c = GameObject::Create(name)->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
  }

  template <class... C>
  GameObject* MakeElement(Component* parent, const char* name, const Anchors& a) {
    GameObject* g = GameObject::Create(name, &parent->transform());
    auto* rt = g->AddComponent<RectTransform>();
    rt->anchorMin = a.min;
    rt->anchorMax = a.max;
    rt->pivot = a.pivot;
    rt->anchoredPosition = a.position;
    rt->sizeDelta = a.size;
    (g->AddComponent<C>(), ...);
    return g;
  }

  // A press on one frame and a release on the next, at window pixels.
  void Tap(vec2 at) { Drag({at, at}); }
  // A press at the first point, one frame at each point after, the release at the last.
  void Drag(std::initializer_list<vec2> path) {
    const vec2* p = path.begin();
    Input::QueuePointer(true, *p);
    engine.RunFrame(1.0f / 60.0f);
    for (++p; p != path.end(); ++p) {
      Input::QueueMove(*p);
      engine.RunFrame(1.0f / 60.0f);
    }
    Input::QueuePointer(false, *(path.end() - 1));
    engine.RunFrame(1.0f / 60.0f);
  }

  Engine engine;
  UISystem* ui = nullptr;

 private:
  int savedWidth_ = 0, savedHeight_ = 0;
};

}  // namespace uitest
