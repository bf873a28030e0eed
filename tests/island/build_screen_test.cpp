// The building screen after a finished structure: the hammers paid, the target, which controls show,
// and the hammer video with and without a video service.
#include <gtest/gtest.h>

#include "core/UIManager.h"
#include "core/WarningPopup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "island/EndGameToBuild.h"
#include "services/RewardedVideo.h"
#include "island_world.h"

using game::EndGameToBuild;

namespace {

// Builds the screen by hand from bare objects instead of a template, so every control a test looks
// at is one that SetUp() made and wired.
class BuildScreenTest : public test::IslandWorld {
 protected:
  void SetUp() override {
    IslandWorld::SetUp();
    engine::GameObject* hub = engine::GameObject::Create("Hub");
    // The hub stays inactive, so the manager is reached only through Ins, which is set by hand
    // below.
    hub->SetActive(false);
    ui = hub->AddComponent<game::UIManager>();
    game::UIManager::Ins = ui;
    engine::GameObject* popup = engine::GameObject::Create("Warning");
    popup->SetActive(false);
    ui->warning = popup->AddComponent<game::WarningPopup>();
    ui->warning->title = engine::GameObject::Create("Title", &popup->transform())->AddComponent<engine::Text>();

    engine::GameObject* root = engine::GameObject::Create("EndGameToBuild");
    // The root is inactive while its fields are wired; Show() is what turns it on.
    root->SetActive(false);
    screen = root->AddComponent<EndGameToBuild>();
    auto child = [&](const char* name) { return engine::GameObject::Create(name, &root->transform()); };
    screen->txtRatio = child("Ratio")->AddComponent<engine::Text>();
    screen->txtFill = child("Fill")->AddComponent<engine::Text>();
    screen->imgFill = child("FillBar")->AddComponent<engine::Image>();
    screen->txtHammerAdd = child("HammerAdd")->AddComponent<engine::Text>();
    screen->btnBuild = child("Build");
    screen->btnContinue = child("Continue");
    screen->buildFill = child("HammerBar");
    screen->buildAds = child("HammerVideo");
    screen->btnNoThank = child("NoThanks");
  }
  // The service is global and one test installs a lambda that refers to its own locals, so it has
  // to be dropped before the next test runs.
  void TearDown() override { game::SetRewardedVideoService(nullptr); }

  // `placed` structures on the home island, `hammers` held.
  void holding(int hammers, int placed) {
    record().islandHammer = hammers;
    record().island.assign(1, {});
    for (int i = 0; i < placed; ++i) record().island[0].group.push_back({});
  }

  // The whole count: 1 s, 101 frames of the ratio, 1 s, five hammers 0.1 s apart.
  void showAndCount() {
    screen->Show(1);
    runSeconds(1.0 + 101.0 / 60.0 + 1.0 + 0.5 + 0.2);
  }

  // Looks at the control's own flag, not its parents', and a reference that is not set counts as
  // hidden.
  bool shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }

  game::UIManager* ui = nullptr;
  EndGameToBuild* screen = nullptr;
};

// The target runs 5, 10, 15 and, with seven structures placed, 40.
TEST_F(BuildScreenTest, HammerTargetGrowsByFivePerPlacedStructure) {
  for (int placed : {0, 1, 2, 7}) {
    holding(0, placed);
    EXPECT_EQ(EndGameToBuild::HammerTarget(), 5 * placed + 5);
  }
}

TEST_F(BuildScreenTest, ShowStartsWithEveryControlHiddenAndCountsFromZero) {
  holding(3, 2);
  // Turned on beforehand, as if left over from an earlier showing, so that Show() has something to
  // hide.
  screen->btnBuild->SetActive(true);
  screen->btnContinue->SetActive(true);
  screen->Show(1);
  EXPECT_TRUE(screen->gameObject()->activeSelf());
  for (auto* control : {&screen->buildAds, &screen->btnNoThank, &screen->buildFill, &screen->btnBuild, &screen->btnContinue})
    EXPECT_FALSE(shown(*control));
  EXPECT_EQ(screen->txtRatio->text, "0 %");
  // Two structures make the target 15, and 3 / 15 fills 0.2 of the bar.
  EXPECT_EQ(screen->txtFill->text, "3/15");
  EXPECT_FLOAT_EQ(screen->imgFill->fillAmount, 0.2f);
  // The ratio starts after 1 s and needs 101 frames, so it is under way at 1.5 s and done by 3.5
  // s.
  runSeconds(1.5);
  EXPECT_NE(screen->txtRatio->text, "0 %");
  runSeconds(2.0);
  EXPECT_EQ(screen->txtRatio->text, "100 %");
}

TEST_F(BuildScreenTest, EnoughHammersShowOnlyTheBuildButton) {
  holding(12, 1);
  showAndCount();
  EXPECT_EQ(record().islandHammer, 17);
  EXPECT_EQ(screen->txtFill->text, "17/10");
  // hammerAdd is the target less what is held: 10 - 17 = -7. Zero or less means nothing is
  // missing.
  EXPECT_EQ(screen->hammerAdd, -7);
  EXPECT_TRUE(shown(screen->btnBuild));
  EXPECT_TRUE(shown(screen->buildFill));
  EXPECT_FALSE(shown(screen->buildAds));
  EXPECT_FALSE(shown(screen->btnNoThank));
  EXPECT_FALSE(shown(screen->btnContinue));
}

TEST_F(BuildScreenTest, MissingHammersOfferTheVideoThatAddsThem) {
  holding(3, 2);
  showAndCount();
  EXPECT_EQ(record().islandHammer, 8);
  // 3 + 5 hammers against a target of 15 leave 7 to earn.
  EXPECT_EQ(screen->hammerAdd, 7);
  EXPECT_EQ(screen->txtFill->text, "8/15");
  EXPECT_EQ(screen->txtHammerAdd->text, "7");
  EXPECT_FALSE(shown(screen->btnBuild));
  EXPECT_TRUE(shown(screen->buildAds));
  EXPECT_TRUE(shown(screen->btnNoThank));

  std::string placement;
  std::function<void()> reward;
  game::SetRewardedVideoService([&](std::function<void()> onReward, const std::string& where) {
    placement = where;
    reward = std::move(onReward);
    return true;
  });
  screen->Button_Ads();
  EXPECT_FALSE(shown(screen->buildAds));
  EXPECT_EQ(placement, "Get_Hammer");
  // Stops the test here, since calling an empty std::function throws.
  ASSERT_TRUE(reward);
  EXPECT_EQ(record().islandHammer, 8);  // nothing until the video has paid out

  reward();
  EXPECT_FALSE(shown(screen->btnNoThank));
  // By 0.35 s hammers have come at 0, 0.1, 0.2 and 0.3 s, so 8 + 4 = 12. The seventh comes at 0.6
  // s, inside the next wait.
  runSeconds(0.35);
  EXPECT_EQ(screen->txtFill->text, "12/15");  // the first at once, then one every 0.1 s
  runSeconds(0.5);
  EXPECT_EQ(screen->txtFill->text, "15/15");
  EXPECT_EQ(record().islandHammer, 15);
  EXPECT_TRUE(shown(screen->btnBuild));
  EXPECT_FALSE(ui->warning->gameObject()->activeSelf());
}

// No service is installed here, so the press fails at once. The video button stays hidden, but the
// way out remains.
TEST_F(BuildScreenTest, NoVideoServiceWarnsAndGivesNothing) {
  holding(3, 2);
  showAndCount();
  screen->Button_Ads();
  runSeconds(1.0);
  EXPECT_TRUE(ui->warning->gameObject()->activeSelf());
  EXPECT_EQ(ui->warning->title->text, "Video loaded fail\nPlease try again!");
  EXPECT_EQ(record().islandHammer, 8);
  EXPECT_FALSE(shown(screen->buildAds));
  EXPECT_TRUE(shown(screen->btnNoThank));
  EXPECT_FALSE(shown(screen->btnBuild));
}

TEST_F(BuildScreenTest, AVideoThatEndsWithoutTheRewardGivesNothing) {
  holding(3, 2);
  showAndCount();
  // Returning true says the video started, so no warning is due; the callback is dropped, so no
  // reward follows either.
  game::SetRewardedVideoService([](std::function<void()>, const std::string&) { return true; });
  screen->Button_Ads();
  runSeconds(1.0);
  EXPECT_EQ(record().islandHammer, 8);
  EXPECT_FALSE(shown(screen->btnBuild));
  EXPECT_FALSE(ui->warning->gameObject()->activeSelf());
}

}  // namespace
