// The key display: icons for the keys held, the pop-up of a pickup, and the cap of three.
#include <gtest/gtest.h>

#include "core/DataManager.h"
#include "engine/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "runner/KeyManager.h"

using namespace game;

namespace {

// Builds the key display by hand on a bare engine, without the rest of the game, and checks it
// against the key count in the record. UpdateKey sets the icons from that count, while AddKey
// shows the panel first and raises the count only once the fade-in is over. Time moves only
// through run, so the checks can sit on either side of each stage of the pop-up.
class KeyCounter : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* owner = engine::GameObject::Create("Owner");
    owner->SetActive(false);  // a plain record holder: no loading
    DataManager::Instance = owner->AddComponent<DataManager>();
    auto* root = engine::GameObject::Create("KeyCounter");
    auto* display = engine::GameObject::Create("KeyPanel", &root->transform());
    group = display->AddComponent<engine::CanvasGroup>();
    keys = root->AddComponent<KeyManager>();
    keys->canvasGroup = group;
    keys->_root = engine::vec3(0, -330, 0);
    for (int i = 0; i < 3; ++i)
      keys->lstKeyPlayer.push_back(engine::GameObject::Create("Key" + std::to_string(i), &display->transform()));
    // Hidden, as between pop-ups. The manager sits on the parent, so it stays active while the
    // panel is off.
    display->SetActive(false);
  }
  // The instance is static and would outlive the fixture's engine, which is destroyed after this.
  void TearDown() override { DataManager::Instance = nullptr; }

  int& held() { return DataManager::Instance->playerData.key; }
  int iconsShown() {
    int n = 0;
    for (auto& icon : keys->lstKeyPlayer) n += icon->activeSelf() ? 1 : 0;
    return n;
  }
  // Checks which icons are lit, not just how many: for 2 the first two must be on and the third
  // off.
  bool iconsAreFirst(int n) {
    for (int i = 0; i < 3; ++i)
      if (keys->lstKeyPlayer[i]->activeSelf() != (i < n)) return false;
    return true;
  }
  void run(double seconds) {
    // Adding 0.5 rounds to the nearest frame, so 0.45 s gives 27 frames even if the product falls
    // slightly short.
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) engine.RunFrame(1.0f / 60.0f);
  }

  engine::Engine engine;
  engine::CanvasGroup* group = nullptr;
  KeyManager* keys = nullptr;
};

TEST_F(KeyCounter, IconsFollowTheKeysHeld) {
  for (int n = 0; n <= 3; ++n) {
    held() = n;
    keys->UpdateKey();
    EXPECT_TRUE(iconsAreFirst(n)) << n << " keys";
  }
  keys->RemoveAllKey();
  EXPECT_EQ(held(), 0);
}

TEST_F(KeyCounter, PickupPopsUpAndCountsAfterHalfASecond) {
  struct Case {
    int before, after;
  };
  // The last case starts at the cap: the pop-up still plays, but the count stays at 3.
  for (Case c : {Case{0, 1}, Case{2, 3}, Case{3, 3}}) {
    SCOPED_TRACE(std::to_string(c.before) + " keys held");
    held() = c.before;
    group->transform().SetLocalPosition(engine::vec3(40, 60, 0));  // wherever the last pop-up left it
    keys->AddKey();
    EXPECT_TRUE(group->gameObject()->activeSelf()) << "the display shows at once";
    EXPECT_TRUE(iconsAreFirst(c.before));
    run(0.45);
    EXPECT_EQ(held(), c.before) << "not counted before the fade-in ends";
    run(0.1);
    EXPECT_EQ(held(), c.after);
    EXPECT_TRUE(iconsAreFirst(c.after));
    EXPECT_NEAR(group->alpha, 1.0f, 1e-3f);
    // Now 2.15 s in: 0.5 s of fade-in and 1.5 s of holding are over, so the fade-out has begun but
    // not ended.
    run(1.6);
    EXPECT_TRUE(group->gameObject()->activeSelf()) << "held for 1.5 s, then fading";
    EXPECT_LT(group->alpha, 1.0f);
    run(0.5);
    EXPECT_FALSE(group->gameObject()->activeSelf());
    EXPECT_EQ(group->alpha, 1.0f) << "ready for the next pop-up";
    EXPECT_EQ(group->transform().localPosition(), keys->_root);
  }
}

}  // namespace
