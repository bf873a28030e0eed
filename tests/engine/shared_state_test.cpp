// A new engine starts from the defaults, whatever the engine before it left behind.
#include <gtest/gtest.h>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/Modules.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

// The inner block destroys the first engine before the second is built, so only state that
// outlives an engine could carry over. Whether it is put back on the way out or on the way in
// makes no difference here.
TEST(SharedState, ANewEngineStartsFromTheDefaults) {
  // Declared outside the block because the presser holds it by reference: a presser left behind
  // could still run after the first engine is gone, and would be counted.
  int presses = 0;
  {
    Engine first;
    InstallEngineModules(first, ModuleOptions{});
    Screen::SetResolution(100, 200, true);
    Screen::targetFrameRate = 30;
    Screen::sleepTimeout = -1;
    Screen::multiTouchEnabled = false;
    EventSystem::SetPresser([&](const std::string&, bool) { return PressResult{++presses > 0, ""}; });
    EventSystem::SetPointerOverUI(true);
    Physics::gravity = vec3(0, -1, 0);
    Physics::queriesHitTriggers = false;
    Physics::IgnoreLayerCollision(3, 4);
    RenderSettings::Get().fogEndDistance = 5.0f;
    RenderSettings::Get().groundHeight = [](vec3) { return 1.0f; };
    GameObject* kept = GameObject::Create("kept");
    kept->AddComponent<Camera>();
    kept->AddComponent<Light>();
    DontDestroyOnLoad(kept);
    first.RunFrame(1.0f / 60.0f);
  }
  Engine second;
  EXPECT_EQ(Screen::width, 720);
  EXPECT_EQ(Screen::height, 1280);
  EXPECT_FALSE(Screen::fullScreen);
  EXPECT_EQ(Screen::targetFrameRate, -1);
  EXPECT_EQ(Screen::sleepTimeout, 0);
  EXPECT_TRUE(Screen::multiTouchEnabled);
  EXPECT_FALSE(EventSystem::PressControl("Panel.Button"));
  EXPECT_EQ(presses, 0);
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
  EXPECT_EQ(Physics::gravity, vec3(0.0f, -9.81f, 0.0f));
  EXPECT_TRUE(Physics::queriesHitTriggers);
  EXPECT_TRUE(Physics::LayersCollide(3, 4));
  // Compared with a freshly built RenderSettings, so a changed default needs no change here.
  EXPECT_EQ(RenderSettings::Get().fogEndDistance, RenderSettings{}.fogEndDistance);
  EXPECT_FALSE(RenderSettings::Get().groundHeight);
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Light::main(), nullptr);
  // Bullet keeps this callback in a global pointer shared by the whole process. The second engine
  // installs no modules, so a value here could only be left over.
  EXPECT_EQ(gCompoundChildShapePairCallback, nullptr);
}

}  // namespace
