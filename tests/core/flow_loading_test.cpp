// The loading screen: the counting text from the first scene load and from a reload of the gameplay
// scene, the fade, the overlay going away, and what is drawn ahead while it shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/LoadingScreen.h"
#include "core/UIManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "rewards/UnlockPanel.h"
#include "support/Harness.h"

using namespace game;

namespace {

struct LoadWatch {
  std::vector<std::string> texts;  // every change of the progress text, in order
  int fadingFrames = 0;            // frames with the overlay part-way faded
  bool hidden = false;
};

// Steps until the overlay hides (at most 8 s), recording what it showed.
LoadWatch watchLoad(test::Harness& game) {
  LoadWatch w;
  LoadingScreen* screen = DataManager::Instance ? DataManager::Instance->loadingScreen.get() : nullptr;
  if (!screen) return w;
  std::string last = screen->txtProgress->text;
  for (int frame = 0; frame < 8 * 60; ++frame) {
    game.step(1);
    if (screen->txtProgress->text != last) w.texts.push_back(last = screen->txtProgress->text);
    float alpha = screen->groupSpin->alpha;
    if (alpha > 0.0f && alpha < 1.0f) ++w.fadingFrames;
    if (!screen->loadingPanel->activeSelf()) {
      w.hidden = true;
      break;
    }
  }
  return w;
}

std::vector<std::string> onePercentToHundred() {
  std::vector<std::string> v;
  for (int i = 1; i <= 100; ++i) v.push_back(std::to_string(i) + "%");
  return v;
}

TEST(LoadingScreen, CountsEveryPercentOnceThenFadesOut) {
  test::Harness game;
  LoadWatch first = watchLoad(game);
  EXPECT_EQ(first.texts, onePercentToHundred());
  EXPECT_TRUE(first.hidden);
  EXPECT_NEAR(first.fadingFrames, 49, 1) << "the alpha falls by 0.02 a frame";
  EXPECT_EQ(DataManager::Instance->loadingScreen->groupSpin->alpha, 0.0f);
  ASSERT_TRUE(GameManager::instance) << "the gameplay scene loaded behind the overlay";
  // The unlock panel's headlines are drawn while loading, not at its first showing.
  ASSERT_TRUE(UIManager::Ins && UIManager::Ins->unlockPanel);
  EXPECT_FALSE(UnlockPanel::Ins) << "the unlock panel was shown while loading";
  ASSERT_TRUE(UIManager::Ins->unlockPanel->txtSkin && UIManager::Ins->unlockPanel->txtWeapon)
      << "the unlock panel's headlines were left for its first showing";
  for (const engine::TexturePtr& headline : {UIManager::Ins->unlockPanel->txtSkin, UIManager::Ins->unlockPanel->txtWeapon}) {
    EXPECT_GT(headline->width * headline->height, 0) << headline->name;
    EXPECT_TRUE(headline->pixels.empty()) << headline->name << ": nothing draws it headless, yet it holds its pixels";
  }

  // The next level through the scene reload: the same overlay, counting again.
  GameManager* before = GameManager::instance.get();
  before->Level_Next();
  EXPECT_TRUE(DataManager::Instance->loadingScreen->loadingPanel->activeSelf());
  EXPECT_EQ(DataManager::Instance->loadingScreen->txtProgress->text, "") << "nothing left from the last load";
  LoadWatch again = watchLoad(game);
  EXPECT_EQ(again.texts, onePercentToHundred());
  EXPECT_TRUE(again.hidden);
  ASSERT_TRUE(GameManager::instance);
  EXPECT_NE(GameManager::instance.get(), before) << "a fresh gameplay scene";
}

}  // namespace
