// The runner dies only in a level it is playing: a won chest level stays won while the reward chain
// runs, and a level hidden behind the home island holds the runner still until the way back. And the
// runner comes back dressed as the player left it.
#include "core/flow_game.h"
#include "engine/render/MeshRenderer.h"
#include "island/House.h"
#include "island/UI_Build.h"
#include "rewards/LosePanel.h"
#include "shop/CharacterModel.h"
#include "shop/Obj_3D.h"

using namespace game;

namespace {

bool shown(const engine::GameObject* g) { return g && g->activeInHierarchy(); }

// Levels 6 and 18 end at a big chest. The seconds after the win, when the runner used to fly past the
// chest into the catcher under the level, pass without a second end of the level.
TEST(LevelOver, AWonChestLevelIsNeverLostAfterwards) {
  for (int index : {5, 17}) {
    SCOPED_TRACE("level " + std::to_string(index + 1));
    test::HarnessOptions o;
    o.bot = true;
    o.clock = "25/12/2026 10:00:00";
    o.record = nlohmann::json{{"level", index}}.dump();
    test::Harness h(o);
    ASSERT_TRUE(h.runUntil([&] { return !h.traceEvents("level_end").empty(); }, 240.0));
    const nlohmann::json end = h.traceEvents("level_end").front();
    ASSERT_EQ(end.value("result", ""), "win");
    ASSERT_EQ(end.value("level_number", 0), index + 1);
    const engine::vec3 atTheChest = InputMove::instance->transform().position();
    h.step(5 * 60);
    EXPECT_EQ(h.traceEvents("level_end").size(), 1u);
    EXPECT_FALSE(shown(UIManager::Ins->losePanel->gameObject()));
    EXPECT_LT(glm::distance(InputMove::instance->transform().position(), atTheChest), 0.3f) << "it dances where it won";
  }
}

class HiddenLevel : public test::FlowGame {
 protected:
  int losses() {
    int n = 0;
    for (const auto& e : analytics("level_end")) n += e["params"][0][1] == "lose";
    return n;
  }
};

// The home island hides the level, from the building screen and from the main menu's build button.
// However long it stays open, the runner waits where it was; BACK leads to the next level, which plays.
TEST_F(HiddenLevel, TheHomeIslandHoldsTheRunnerAndBackLeadsToTheNextLevel) {
  record().islandHammer = 100;
  record().isFirstIsland = false;
  for (bool fromBuildingScreen : {true, false}) {
    SCOPED_TRACE(fromBuildingScreen ? "from the building screen" : "from the main menu");
    if (fromBuildingScreen) {
      startLevel(4);
      flow().Button_TapToStart();
      game->step(30);
      ASSERT_TRUE(House::Ins);
      House::Ins->_ratioBuild = 100;
      flow().Show_Game_End();
      ASSERT_TRUE(game->runUntil([&] { return press("EndGameToBuild.Button_Build"); }, 10.0));
    } else {
      ui().ShowButtonBuild(true);
      ASSERT_TRUE(press("UI_Build.Button_Build_Show"));
    }
    ASSERT_TRUE(shown(UI_Build::Instance->ui_build.get()));
    game->step(6 * 60);  // long enough to fall from the start line into the catcher under the level
    EXPECT_FALSE(shown(ui().losePanel->gameObject()));
    EXPECT_EQ(losses(), 0);
    EXPECT_NEAR(runner().transform().position().y, 0.0f, 0.05f);

    ASSERT_TRUE(press("UI_Build.Button_Build_Hide"));
    EXPECT_TRUE(shown(ui().mainMenu.get()));
    EXPECT_TRUE(shown(flow().panelTapToStart.get()));
    ASSERT_TRUE(runner().isStart);
    flow().Button_TapToStart();
    game->step(120);
    EXPECT_NEAR(runner().transform().position().y, 0.0f, 0.05f) << "the level is under it again";
    EXPECT_GT(runner().transform().position().z, 5.0f) << "and it runs";
    EXPECT_FALSE(shown(ui().losePanel->gameObject()));
    ui().ResetGame();
    game->step(1);
  }
}

// The skin and weapon the player wears come back with every start of the game, from its first frame.
TEST(WornLook, TheRecordsSkinAndWeaponAreWornFromTheFirstFrameOfAStart) {
  test::TempDir dir;
  const int skin = 2, weapon = 8;  // parts on two bones; the golden axe, the plain axe's model recoloured
  test::HarnessOptions o;
  o.dataDir = dir.path();
  {
    test::Harness first(o);
    ASSERT_TRUE(first.runUntil([] { return GameManager::instance && InputMove::instance; }, 8.0));
    first.step(1);
    DataManager::Instance->playerData.idCharSkin = skin;
    DataManager::Instance->playerData.idWeapon = weapon;
    first.quit();
  }
  test::Harness again(o);
  ASSERT_TRUE(again.runUntil([] { return InputMove::instance; }, 8.0));
  again.step(1);
  const DataManager& data = *DataManager::Instance;
  InputMove& runner = *InputMove::instance;
  const Data_CharSkin& worn = data.listCharSkin[skin];
  EXPECT_EQ(runner.mesh3D->sharedMaterial()->color, data.listColorsChar[static_cast<size_t>(worn.idMaterial)]);
  size_t parts = 0;
  for (const SkinModel& s : runner.characterModel->listSkinModel) parts += s.obj_3D ? 1 : 0;
  EXPECT_EQ(parts, worn.listComponent.size());
  ASSERT_TRUE(runner.weapons_Current);
  const auto& materials = runner.weapons_Current->GetComponent<Obj_3D>()->mesh3D->sharedMaterials();
  const auto& colors = data.listWeapon[weapon].listColor;
  ASSERT_EQ(materials.size(), colors.size());
  for (size_t i = 0; i < colors.size(); ++i) EXPECT_EQ(materials[i]->color, colors[i]);
}

}  // namespace
