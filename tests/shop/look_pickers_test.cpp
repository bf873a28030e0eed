// The look pickers of the settings popup in test mode: a pick marks only its entry and dresses the
// runner without touching the record; the texture switcher steps through its textures at each tap.
#include <string>
#include <vector>

#include "core/flow_game.h"
#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"
#include "shop/LookPickers.h"
#include "engine/scene/Scene.h"

using namespace game;

namespace {

// Drives the pickers through their buttons and taps on the screen, then reads the result from the
// marks on the entries and from the runner's material and weapon models. The settings popup is
// opened in SetUp, so each test starts with it on screen and has to open the picker it needs. The
// record is read beside the runner to tell a look that is tried on from one that is worn.
class LookPickersTest : public test::FlowGame {
 protected:
  void SetUp() override {
    FlowGame::SetUp();
    data().isTest = true;  // the developer row of the settings popup shows only in test mode
    ASSERT_TRUE(press("UIManager.ShowSetting"));
  }

  template <class T>
  static T& only() {
    // Inactive objects are searched too, since a picker's parts may be hidden until it is opened.
    // The first match in root order is returned.
    T* found = nullptr;
    for (const auto& root : engine::SceneManager::GetActiveScene()->roots()) {
      std::vector<T*> all;
      root->GetComponentsInChildren<T>(all, true);
      if (!all.empty() && !found) found = all.front();
    }
    EXPECT_TRUE(found);
    return *found;
  }
  static std::vector<bool> marks(const LookPicker& picker) {
    std::vector<bool> out;
    for (const auto& item : picker.listItem) out.push_back(item->objPick->activeSelf());
    return out;
  }
  // `i` must be below `n`, as the element is written without a check. onlyAt(4, 2) gives false,
  // false, true, false.
  static std::vector<bool> onlyAt(size_t n, size_t i) {
    std::vector<bool> out(n, false);
    out[i] = true;
    return out;
  }
  void tapScreen() {
    const engine::vec2 at = engine::Screen::ViewportToPixels({0.5f, 0.9f});
    // Press and release go into separate frames, so the game sees the finger down before it sees
    // it lifted.
    engine::Input::QueuePointer(true, at);
    game->step(1);
    engine::Input::QueuePointer(false, at);
    game->step(1);
  }
};

TEST_F(LookPickersTest, PickingAnEntryMarksOnlyItAndLeavesTheRecord) {
  auto& skins = only<Video_Skin>();
  ASSERT_TRUE(press("Video_Skin.Button_Open"));
  EXPECT_TRUE(skins.hand->activeInHierarchy());
  EXPECT_FALSE(skins.btn_Letgo->activeSelf());
  const int worn = record().idCharSkin;
  skins.Button_Pick(2);
  EXPECT_EQ(marks(skins), onlyAt(skins.listItem.size(), 2));
  // The skin gives an index into the body colours, and the runner's material must have that
  // colour.
  EXPECT_EQ(runner().mesh3D->sharedMaterial()->color,
            data().listColorsChar[static_cast<size_t>(data().listCharSkin[2].idMaterial)]) << "skin 2 on the runner";
  EXPECT_FALSE(skins.hand->activeSelf());
  EXPECT_TRUE(skins.btn_Letgo->activeInHierarchy());
  EXPECT_EQ(record().idCharSkin, worn);
  ASSERT_TRUE(press("Video_Skin.Button_Close"));
  EXPECT_FALSE(skins.panel->activeSelf());

  auto& weapons = only<Video_Weapon>();
  ASSERT_TRUE(press("Video_Weapon.Button_Open"));
  weapons.Button_Pick(3);
  EXPECT_EQ(marks(weapons), onlyAt(weapons.listItem.size(), 3));
  std::vector<bool> shown;
  for (const auto& w : runner().weapons) shown.push_back(w->activeSelf());
  EXPECT_EQ(shown, onlyAt(runner().weapons.size(), 3)) << "the built-in weapon model 3 alone";
  EXPECT_EQ(record().idWeapon, 0);
}

TEST_F(LookPickersTest, EachTapPutsTheNextTextureOnTheRunner) {
  ASSERT_TRUE(press("Video_Skin.Button_Open"));
  auto& switcher = only<VideoRecord>();
  ASSERT_EQ(switcher.skin.size(), 3u);
  std::vector<engine::TexturePtr> seen;
  // Four taps on three textures show the wrap: 0, 1, 2, then 0 again. The first tap must put on
  // texture 0, not skip to 1.
  for (int tap = 0; tap < 4; ++tap) {
    tapScreen();
    seen.push_back(runner().mesh3D->sharedMaterial()->mainTexture);
  }
  EXPECT_EQ(seen, (std::vector<engine::TexturePtr>{switcher.skin[0], switcher.skin[1], switcher.skin[2], switcher.skin[0]}));
}

}  // namespace
