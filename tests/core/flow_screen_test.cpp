// What the level-flow controller asks of the screen on creation: a height of at most 1280 pixels at
// the same shape, 60 frames per second, no sleep, one finger.
#include <gtest/gtest.h>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"

using namespace game;

namespace {

class ScreenRequest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = {engine::Screen::width, engine::Screen::height};
    auto* owner = engine::GameObject::Create("Owner");
    owner->SetActive(false);
    DataManager::Instance = owner->AddComponent<DataManager>();  // present, so no start scene is loaded
  }
  void TearDown() override {
    DataManager::Instance = nullptr;
    engine::Screen::width = saved_.first;
    engine::Screen::height = saved_.second;
  }
  std::pair<int, int> saved_;
  engine::Engine engine;
};

TEST_F(ScreenRequest, TallScreensComeDownTo1280) {
  struct Case {
    int w, h, wantW, wantH;
  };
  for (Case c : {Case{1080, 2340, 591, 1280}, Case{1080, 1920, 720, 1280}, Case{1440, 3200, 576, 1280},
                 Case{720, 1280, 720, 1280}, Case{600, 1000, 600, 1000}}) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    engine::Screen::width = c.w;
    engine::Screen::height = c.h;
    engine::Screen::targetFrameRate = -1;
    engine::Screen::multiTouchEnabled = true;
    engine::Screen::sleepTimeout = 0;
    auto* g = engine::GameObject::Create("GameManager");
    g->AddComponent<GameManager>();
    EXPECT_EQ(engine::Screen::width, c.wantW);
    EXPECT_EQ(engine::Screen::height, c.wantH);
    EXPECT_EQ(engine::Screen::targetFrameRate, 60);
    EXPECT_EQ(engine::Screen::sleepTimeout, -1);
    EXPECT_FALSE(engine::Screen::multiTouchEnabled);
    engine::DestroyImmediate(g);
  }
}

}  // namespace
