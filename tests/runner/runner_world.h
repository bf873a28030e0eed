#pragma once
// A level-less world around the authored runner: physics and animation, the content templates and
// clips, the pool, the camera, a data owner and level flow as plain records (their objects stay
// inactive), and a long flat road. Pointer input is fed in viewport coordinates.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/DataManager.h"
#include "core/GameComponents.h"
#include "core/GameContent.h"
#include "core/GameManager.h"
#include "engine/Engine.h"
#include "engine/Modules.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Template.h"
#include "engine/store/Store.h"
#include "engine/time/Time.h"
#include "level/PoolingSystem.h"
#include "runner/CameraManager.h"
#include "runner/InputMove.h"

namespace test {

class RunnerWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Store::SetCurrent(nullptr);
    engine::Input::Reset();
    engine::InstallPhysics(engine, {});
    engine::InstallAnimation(engine, {});
    engine::RegisterEngineComponents();
    game::RegisterGameComponents();
    loadContent();

    holder = engine::GameObject::Create("Owners");
    holder->SetActive(false);
    data = holder->AddComponent<game::DataManager>();
    flow = holder->AddComponent<game::GameManager>();
    game::DataManager::Instance = data;
    game::GameManager::instance = flow;
    const game::GameContent& content = game::GameContent::Get();
    data->listCharSkin = content.listCharSkin;
    data->listWeapon = content.listWeapon;
    data->listColorsChar = content.listColorsChar;
    data->dances = content.dances;
    data->playerData.dances = {content.dances.front()};
    data->playerData.dances.front().isEquip = true;

    auto& lib = engine::TemplateLibrary::Get();
    pool = lib.Instantiate("PoolingSystem")->GetComponent<game::PoolingSystem>();
    camera = lib.Instantiate("MainCamera")->GetComponent<game::CameraManager>();
    road = box("Road", engine::vec3(0, -0.5f, 60), engine::vec3(8, 1, 140));
    runner = lib.Instantiate("Runner")->GetComponent<game::InputMove>();
    ASSERT_NE(runner, nullptr);
    step();
  }

  void TearDown() override {
    engine::Input::Reset();
    engine::Time::timeScale = 1.0f;
  }

  // The content as the game loads it. Other tests empty the shared libraries for their own fixtures,
  // so whatever is missing is loaded again.
  static void loadContent() {
    std::vector<std::string> problems;
    game::GameContent::LoadShared(problems);
    auto& templates = engine::TemplateLibrary::Get();
    if (!templates.Has("Runner") || !templates.Has("PoolingSystem") || !templates.Has("Weapon_Axe")) {
      game::GameContent again;
      again.Load(game::GameContent::Dir(), problems);
    }
    if (!engine::AnimationLibrary::Get().FindController("Runner"))
      engine::AnimationLibrary::Get().LoadDirectory(game::GameContent::Dir() / "animations", problems);
  }

  // The level start and the tap, as the level flow does them.
  void startRun(game::PlayMode mode = game::PlayMode::Normal, float speed = 5.0f) {
    runner->Character_Kinematic(true);
    runner->SetPlayer(mode, speed);
    runner->Game_Start();
    camera->Show_StartGame();
    step();
    runner->State_Run();
    camera->Show_RunGame();
  }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.RunFrame(1.0f / 60.0f);
  }
  void seconds(double s) { step(static_cast<int>(s * 60.0 + 0.5)); }
  bool runUntil(const std::function<bool()>& condition, double limit) {
    for (int i = 0; i < static_cast<int>(limit * 60.0); ++i) {
      if (condition()) return true;
      step();
    }
    return condition();
  }

  // Pointer in viewport coordinates (0..1, origin bottom left).
  void press(float x, float y = 0.3f) { engine::Input::QueuePointer(true, pixels(x, y)); }
  void moveTo(float x, float y = 0.3f) { engine::Input::QueueMove(pixels(x, y)); }
  void release(float x, float y = 0.3f) { engine::Input::QueuePointer(false, pixels(x, y)); }
  static engine::vec2 pixels(float x, float y) {
    return engine::vec2(x * engine::Screen::width, y * engine::Screen::height);
  }

  // A static box (a trigger when asked), tagged.
  engine::GameObject* box(const char* name, engine::vec3 position, engine::vec3 size, const char* tag = nullptr,
                          bool trigger = false) {
    engine::GameObject* g = engine::GameObject::Create(name);
    if (tag) g->SetTag(tag);
    g->transform().SetPosition(position);
    auto* c = g->AddComponent<engine::BoxCollider>();
    c->SetSize(size);
    c->SetIsTrigger(trigger);
    return g;
  }

  engine::vec3 runnerPos() const { return runner->transform().position(); }
  std::string state() const { return runner->anim ? runner->anim->GetCurrentState() : std::string(); }

  engine::Engine engine;
  engine::GameObject* holder = nullptr;
  game::DataManager* data = nullptr;
  game::GameManager* flow = nullptr;
  game::PoolingSystem* pool = nullptr;
  game::CameraManager* camera = nullptr;
  game::InputMove* runner = nullptr;
  engine::GameObject* road = nullptr;
};

}  // namespace test
