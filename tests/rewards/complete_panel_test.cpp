// The level-complete panel in the running game: the gold credited at once, the progress count, the
// button reveal, the multiplier bands under the needle, the roll through a scripted ad network, the
// coin flight's arithmetic, and the way out.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "core/DataManager.h"
#include "core/GameContent.h"
#include "core/GameManager.h"
#include "core/LoadingScreen.h"
#include "core/UIManager.h"
#include "core/WarningPopup.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "island/House.h"
#include "rewards/CompletePanel.h"
#include "rewards/UnlockPanel.h"
#include "runner/InputMove.h"
#include "services/RatePopup.h"
#include "support/AdsDouble.h"
#include "support/Harness.h"

namespace {

using game::CompletePanel;

// Checks both sides of each band edge. A value exactly on an edge belongs to the band on its left:
// -285 still gives 2 while -284.9 gives 3, and 55 still gives 5 while 55.1 gives 4. The missing
// symmetry shows at 170, which gives 3, although the x5 band itself runs evenly from -55 to 55.
TEST(CompletePanelBands, MultiplierByNeedleX) {
  // The right-hand edges are 165 and 280, not the mirror of -285 and -170.
  const std::vector<std::pair<float, int>> cases = {
      {-340.0f, 2}, {-285.0f, 2}, {-284.9f, 3}, {-170.0f, 3}, {-169.9f, 4}, {-55.0f, 4}, {-54.9f, 5}, {0.0f, 5},
      {55.0f, 5},   {55.1f, 4},   {165.0f, 4},  {165.1f, 3},  {170.0f, 3},  {280.0f, 3}, {280.1f, 2}, {285.0f, 2}, {340.0f, 2}};
  for (auto [x, multiplier] : cases) EXPECT_EQ(CompletePanel::GetMultiply(x), multiplier) << "needle at " << x;
}

bool shown(const engine::GameObject* g) { return g && g->activeInHierarchy(); }
template <class T>
bool shown(const engine::Ref<T>& c) {
  // The branch is chosen at compile time, so gameObject() is asked only of components. For a
  // component just its object's activity counts, not whether the component itself is enabled.
  if constexpr (std::is_same_v<T, engine::GameObject>)
    return shown(c.get());
  else
    return c && shown(c->gameObject());
}

// Normal level indices whose authored maps end at a structure, and at a chest instead.
constexpr int kLevelWithHouse = 13;
constexpr int kLevelWithoutHouse = 5;

// Runs the whole game in a harness with a scripted ad network in place of a real one. A test wins
// a level through winLevel, which ends with the panel on screen, then usually holds the needle
// with rollControlAt, presses controls by their binding and plays the network's part through
// `ads`: Reward and Close are separate steps, so their order and absence can be tested. Results
// are read from the player's record, the panel and the analytics file.
class CompletePanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The content loads once per process, and the audio tests empty the shared sound library.
    if (!engine::SoundLibrary::Get().Get("UI_Click")) {
      std::vector<std::string> problems;
      engine::SoundLibrary::Get().LoadDirectory(game::GameContent::Dir() / "sounds", problems);
    }
    game = std::make_unique<test::Harness>();
    // In place before the first frame, when the data owner starts the wrapper.
    ads = &test::AdsDouble::Install();
    // Waits until the start-up is over and the loading panel has gone.
    ASSERT_TRUE(game->runUntil(
        [] {
          // The instances appear during the first frames, so each pointer is tested before it is
          // followed.
          auto* owner = game::DataManager::Instance.get();
          return game::GameManager::instance && game::InputMove::instance && owner && owner->loadingScreen &&
                 !owner->loadingScreen->loadingPanel->activeSelf();
        },
        8.0));
    // The network finishes its start and has one video ready only now, so tests begin with a
    // playable video unless they set `ready` to false.
    ads->FinishInit();
    ads->Loaded();
    // A known balance: a level won with 25 gold then leaves 125.
    record().gold = 100;
  }
  void TearDown() override { game.reset(); }

  game::PlayerData& record() { return game::DataManager::Instance->playerData; }
  game::GameManager& flow() { return *game::GameManager::instance; }
  game::UIManager& ui() { return *game::UIManager::Ins; }
  CompletePanel& panel() { return *ui().completePanel; }

  // Wins the level of index `level` with `gold` picked up, its structure built from `ratioOld` to
  // `ratioBuild` percent; waits until the hub shows the panel.
  void winLevel(int level, int gold, int ratioOld = 20, int ratioBuild = 35) {
    // The level goes into the record before the start, so that the map started is the one for this
    // index.
    record().level = level;
    flow().Show_Game_Start(false, false, 0, "");
    game->step(1);
    flow().Button_TapToStart();
    flow().Update_Gold(gold);
    // Levels that end at a chest have no House, and the ratios are then left out. They are set
    // after the start, when the structure exists, and before the win, when the panel needs them.
    if (game::House::Ins) {
      game::House::Ins->_ratioOld = ratioOld;
      game::House::Ins->_ratioBuild = ratioBuild;
    }
    game::InputMove::instance->Character_Win();
    // A failed assertion here leaves only this helper, and the test itself goes on.
    ASSERT_TRUE(game->runUntil([&] { return shown(ui().completePanel); }, 3.0));
  }

  // Up to the roll control, with the needle held at `x`.
  void rollControlAt(float x) {
    ASSERT_TRUE(game->runUntil([&] { return shown(panel().StopBtn); }, 5.0));
    game->step(30);  // the roll's appearance clip has played
    holdNeedle(x);
  }
  void holdNeedle(float x) {
    // The sweep must stop first, or the next tick would move the needle away from x. Only x is
    // replaced; the other two coordinates stay.
    panel().StopRool();
    engine::vec3 p = panel().IPoint->localPosition();
    panel().IPoint->SetLocalPosition(engine::vec3(x, p.y, p.z));
    // The multiplied label is refreshed in the physics tick, so it is stale until one has run.
    game->step(2);  // at least one physics tick
  }
  float needleX() { return panel().IPoint->localPosition().x; }
  bool press(const std::string& binding) {
    // The result is the press itself; the frame after it lets the effects of the press show.
    bool pressed = engine::EventSystem::PressControl(binding);
    game->step(1);
    return pressed;
  }

  // Reads the log from the beginning at each call and returns only the parameters of the matching
  // events, in the order they were written.
  std::vector<nlohmann::json> analytics(const std::string& event) {
    std::vector<nlohmann::json> out;
    std::ifstream in(game->dataDir() / "analytics.jsonl");
    std::string line;
    while (std::getline(in, line))
      if (!line.empty() && nlohmann::json::parse(line).value("event", "") == event) out.push_back(nlohmann::json::parse(line)["params"]);
    return out;
  }
  // The arrays are spelled out because a plain braced list of string-first pairs would become a
  // JSON object, which never equals the logged array of pairs.
  static nlohmann::json placement(const std::string& p) { return nlohmann::json::array({nlohmann::json::array({"placement", p})}); }
  // The pairs compare by position, so source must come before amount.
  static nlohmann::json goldEarned(const std::string& source, int amount) {
    return nlohmann::json::array({nlohmann::json::array({"source", source}), nlohmann::json::array({"amount", amount})});
  }
  // Each comparison adds 0 or 1. The trace covers the whole game so far, not just the current
  // panel.
  int sounds(const std::string& name) {
    int n = 0;
    for (auto& s : game->traceEvents("sound")) n += s.value("name", "") == name;
    return n;
  }

  std::unique_ptr<test::Harness> game;
  // Not owned by the fixture, just the address of the installed double.
  test::AdsDouble* ads = nullptr;
};

TEST_F(CompletePanelTest, ActivationCreditsTheGoldCountsTheProgressThenRevealsTheButtons) {
  winLevel(kLevelWithHouse, 25, 20, 35);
  EXPECT_EQ(record().gold, 125) << "the level's gold is the player's at once";
  EXPECT_EQ(panel().txtRewardNormal->text, "+25");
  EXPECT_EQ(panel().title->sprite, panel().sprWin);
  EXPECT_FALSE(shown(panel().continueBtn));
  EXPECT_FALSE(shown(panel().noThanks));
  EXPECT_FALSE(shown(panel().StopBtn));
  EXPECT_EQ(analytics("gold_earn"), std::vector<nlohmann::json>{goldEarned("win_game", 25)});
  EXPECT_EQ(analytics("ads_reward_offer"), std::vector<nlohmann::json>{placement("end_game_offer")});
  EXPECT_EQ(sounds("Player_RatioCount"), 1);

  // The first text, 20%, is already on screen when winLevel returns, so it is the first entry;
  // later frames add a value only when the text changes.
  std::vector<std::string> counted{panel().txtBuildingProcess->text};
  while (!shown(panel().fx1) && counted.size() < 100) {
    game->step(1);
    if (panel().txtBuildingProcess->text != counted.back()) counted.push_back(panel().txtBuildingProcess->text);
  }
  std::vector<std::string> expected;
  // Both ends are included, 16 values from 20% to 35%, so a skipped or repeated step would make
  // the lists differ.
  for (int i = 20; i <= 35; ++i) expected.push_back(std::to_string(i) + "%");
  EXPECT_EQ(counted, expected) << "one value per physics tick, then the fireworks";
  EXPECT_TRUE(shown(panel().txtBuildingProcess));

  // At 60 steps a second the control is due about 60 steps after the fireworks; 55 and 65 lie on
  // either side of it.
  game->step(55);
  EXPECT_FALSE(shown(panel().StopBtn)) << "the buttons come 1 s after the count";
  game->step(10);
  EXPECT_TRUE(shown(panel().StopBtn));
  auto* group = panel().noThanks->gameObject()->GetComponent<engine::CanvasGroup>();
  // No thanks is due about 210 steps after the fireworks, 60 for the first wait and 150 for the
  // second. The checks fall at 200 and 220, and the latter is about 10 steps into the 30-step
  // fade.
  game->step(60 * 2 + 15);
  EXPECT_FALSE(shown(panel().noThanks)) << "no thanks waits a further 2.5 s";
  game->step(20);
  EXPECT_TRUE(shown(panel().noThanks));
  EXPECT_GT(group->alpha, 0.0f);
  EXPECT_LT(group->alpha, 0.9f) << "still fading in";
  game->step(30);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f) << "faded in over 0.5 s";
  EXPECT_FALSE(shown(ui().rate)) << "only at level index 14";
}

TEST_F(CompletePanelTest, BonusLevelOrNoHouseHidesTheProgressAndCompletesAtOnce) {
  for (bool bonus : {true, false}) {
    SCOPED_TRACE(bonus ? "bonus level" : "no house");
    // Level index 3 is a bonus level, while index 5 is a normal one without a structure. The
    // ratios are left at their defaults, which must not bring the count up.
    winLevel(bonus ? 3 : kLevelWithoutHouse, 10);
    EXPECT_EQ(flow().isBonus, bonus);
    if (!bonus) {
      EXPECT_FALSE(game::House::Ins);
    }
    EXPECT_FALSE(shown(panel().txtBuildingProcess));
    EXPECT_TRUE(shown(panel().fx1)) << "the fireworks on the frame the panel shows";
    EXPECT_EQ(sounds("Player_RatioCount"), 0);
    // Only the first pass needs the reset, to clear the way for the second level.
    if (bonus) {
      ui().ResetGame();
      game->step(1);
    }
  }
}

TEST_F(CompletePanelTest, EqualRatiosShowTheValueForOnePhysicsTickThenComplete) {
  winLevel(kLevelWithHouse, 10, 30, 30);
  EXPECT_EQ(panel().txtBuildingProcess->text, "30%");
  EXPECT_FALSE(shown(panel().fx1));
  // The limit of 0.05 s is about three frames, so a count that waited any longer would fail.
  EXPECT_TRUE(game->runUntil([&] { return shown(panel().fx1); }, 0.05));
  EXPECT_EQ(panel().txtBuildingProcess->text, "30%");
}

TEST_F(CompletePanelTest, RatePromptComesWithCompleteAtLevelIndex14Only) {
  for (int level : {13, 14}) {
    SCOPED_TRACE("level index " + std::to_string(level));
    winLevel(level, 10);
    // The fireworks mark completion, and the prompt must already be there at that moment.
    ASSERT_TRUE(game->runUntil([&] { return shown(panel().fx1); }, 1.0));
    EXPECT_EQ(shown(ui().rate), level == 14);
    // Hidden by hand, so that the prompt does not stay over the following steps.
    ui().rate->gameObject()->SetActive(false);
    ui().ResetGame();
    game->step(1);
  }
}

TEST_F(CompletePanelTest, TheNeedleSweepsAndTheMultipliedLabelFollowsItEveryPhysicsTick) {
  winLevel(kLevelWithHouse, 25);
  float lo = needleX(), hi = needleX();
  // The needle already sweeps before the roll control appears, and 150 steps are long enough to
  // reach the far end.
  for (int i = 0; i < 150; ++i) {
    game->step(1);
    lo = std::min(lo, needleX());
    hi = std::max(hi, needleX());
  }
  EXPECT_NEAR(lo, -340.0f, 1.0f) << "from its start";
  // The needle moves in steps, so the highest position seen at a frame may fall a little short of
  // r, but it may not pass it.
  EXPECT_NEAR(hi, panel().r, 15.0f) << "to r and back";
  EXPECT_GE(lo, -340.0f);
  EXPECT_LE(hi, panel().r);

  // With 25 gold the labels are 25 times the band: 280 gives x3 and +75, 0 gives x5 and +125, 300
  // gives x2 and +50, -100 gives x4 and +100.
  for (auto [x, label] : std::vector<std::pair<float, std::string>>{{280.0f, "+75"}, {0.0f, "+125"}, {300.0f, "+50"}, {-100.0f, "+100"}}) {
    holdNeedle(x);
    EXPECT_EQ(panel().txtMultiValue->text, label) << "needle at " << x;
  }
}

// `base` is the gold picked up, `needle` picks the multiplier, `coins` is how many coins fly and
// `share` is what one coin adds to the counter. The share is the total divided by the coins,
// rounded down: 25 gold at x3 is 75, and 75 / 7 gives 10, leaving 5 for the end.
struct CoinCase {
  int base;
  float needle;
  int coins;
  int share;
};

class CompletePanelCoins : public CompletePanelTest, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(CompletePanelCoins, TheVideoPaysTheWholeRewardAsItClosesAndTheCoinsCountItUp) {
  const CoinCase c = GetParam();
  winLevel(kLevelWithHouse, c.base);
  rollControlAt(c.needle);
  const int multiplier = CompletePanel::GetMultiply(c.needle);
  // Read after the win, so the level's own gold is already in it: 125 for a base of 25.
  const int before = record().gold;

  ASSERT_TRUE(press("CompletePanel.OnRollClick"));
  EXPECT_EQ(ads->shows.size(), 1u);
  // The reward comes while the video is still open; the payment must wait for Close.
  ads->Reward();
  game->step(30);
  EXPECT_EQ(record().gold, before) << "nothing while the video is on screen";
  EXPECT_FLOAT_EQ(needleX(), c.needle) << "the needle stays where it was pressed";
  ads->Close();
  // The whole reward is the player's when the video pays, and its event goes out in the same frame, so a
  // kill during the coin flight leaves record and analytics in agreement.
  const int total = multiplier * c.base;
  // For a base of 25 at x3 the record goes from 125 to 200 here, before any coin has landed.
  EXPECT_EQ(record().gold, before + total);
  EXPECT_EQ(analytics("gold_earn"), (std::vector<nlohmann::json>{goldEarned("win_game", c.base), goldEarned("xpoint_win_game", total)}));

  // The coins count the gold counter up from where it stood, a whole share per coin, then to the total.
  std::set<int> flown;
  std::vector<int> counted;
  // Samples every frame until continue shows, at most 120 frames. A coin counts if it was visible
  // in any frame.
  for (int frame = 0; frame < 120 && !shown(panel().continueBtn); ++frame) {
    for (int k = 0; k < panel().CoinFake->childCount(); ++k)
      if (shown(panel().CoinFake->GetChild(k)->gameObject())) flown.insert(k);
    const int onCounter = std::stoi(flow().txtGoldPlayer->text);
    if (counted.empty() || counted.back() != onCounter) counted.push_back(onCounter);
    EXPECT_FALSE(shown(panel().noThanks));
    game->step(1);
  }
  ASSERT_TRUE(shown(panel().continueBtn));
  EXPECT_EQ(record().gold, before + total);
  EXPECT_EQ(std::stoi(flow().txtGoldPlayer->text), before + total);
  EXPECT_EQ(counted.front(), before);
  EXPECT_EQ(static_cast<int>(flown.size()), c.coins);
  // The set has n different indices and its largest is n-1, so it must be exactly 0 to n-1.
  EXPECT_EQ(*flown.rbegin(), c.coins - 1) << "children 0 to n-1";
  // A share of 0 would make the remainder undefined, so 1 takes its place.
  for (int g : counted) EXPECT_EQ((g - before) % (c.share ? c.share : 1), 0) << "each coin adds the whole share";
  // The last value seen before continue shows may not exceed the coins' part: 125 + 7 * 10 = 195,
  // with the jump to 200 coming at the end.
  EXPECT_LE(counted.back(), before + c.coins * c.share);
  EXPECT_EQ(panel().t, multiplier);
  EXPECT_EQ(panel().res, total);
  EXPECT_EQ(analytics("ads_reward_complete"), std::vector<nlohmann::json>{placement("xpoint_win_game")});
  EXPECT_EQ(analytics("gold_earn").size(), 2u) << "no second event at the landing";

  game->step(15);
  EXPECT_FALSE(shown(panel().StopBtn)) << "the roll control is hidden";
  EXPECT_TRUE(panel().StopBtn->interactable) << "and usable again for the next showing";
  for (int k = 0; k < panel().CoinFake->childCount(); ++k) EXPECT_FALSE(shown(panel().CoinFake->GetChild(k)->gameObject()));
  ads->Close();  // a stray second close pays nothing more
  game->step(30);
  EXPECT_EQ(record().gold, before + total);

  ASSERT_TRUE(press("CompletePanel.Continue"));
  EXPECT_FALSE(shown(ui().completePanel));
}

INSTANTIATE_TEST_SUITE_P(CompletePanel, CompletePanelCoins,
                         ::testing::Values(CoinCase{25, 200.0f, 7, 10},   // x3: 70 in coins, 5 at the end
                                           CoinCase{10, -300.0f, 3, 6},   // x2: 18 in coins, 2 at the end
                                           CoinCase{0, 0.0f, 12, 0},      // x5 of nothing: the coins still fly
                                           CoinCase{7, 100.0f, 10, 2}),   // x4: 20 in coins, 8 at the end
                         [](const auto& info) {
                           // Test names must be unique and may hold only letters, digits and
                           // underscores, so the needle, which can be negative, stays out of them.
                           return "Base" + std::to_string(info.param.base) + "Coins" + std::to_string(info.param.coins);
                         });

// A player who leaves the moment continue shows still has a roll at the next showing.
TEST_F(CompletePanelTest, LeavingAtOnceAfterTheCoinsKeepsTheRollForTheNextShowing) {
  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE("showing " + std::to_string(showing));
    winLevel(kLevelWithHouse, 10);
    rollControlAt(0.0f);
    ASSERT_TRUE(press("CompletePanel.OnRollClick"));
    ads->Reward();
    ads->Close();
    // Makes another video ready, since the second showing needs one of its own.
    ads->Loaded();
    ASSERT_TRUE(game->runUntil([&] { return shown(panel().continueBtn); }, 5.0));
    // Pressed right after continue shows, with no extra steps in which the panel could finish
    // tidying up by itself.
    ASSERT_TRUE(press("CompletePanel.Continue"));
    ui().ResetGame();
    game->step(1);
  }
  EXPECT_EQ(analytics("ads_reward_complete").size(), 2u);
}

TEST_F(CompletePanelTest, ASecondRollAfterAStartedVideoIsIgnored) {
  winLevel(kLevelWithHouse, 20);
  rollControlAt(0.0f);
  ASSERT_TRUE(press("CompletePanel.OnRollClick"));
  engine::vec3 p = panel().IPoint->localPosition();
  // Puts the needle in the x2 band, where a label that still followed it would read +40.
  panel().IPoint->SetLocalPosition(engine::vec3(300.0f, p.y, p.z));
  game->step(2);
  EXPECT_EQ(panel().txtMultiValue->text, "+100") << "the label stays at the pressed x5";
  ads->Loaded();  // even with another video ready
  // Calls the handler directly, so the guard in the panel is tested and not just the state of the
  // button.
  panel().OnRollClick();
  game->step(1);
  EXPECT_EQ(ads->shows.size(), 1u);
  EXPECT_EQ(analytics("ads_reward_click").size(), 1u);
  EXPECT_EQ(sounds("UI_Click"), 1);
  EXPECT_TRUE(panel().onClicked);
}

TEST_F(CompletePanelTest, NoVideoKeepsTheNeedleMovingAndPaysNothing) {
  ads->ready = false;
  winLevel(kLevelWithHouse, 20);
  // rollControlAt is not used here, because it stops the needle and this test needs it moving.
  ASSERT_TRUE(game->runUntil([&] { return shown(panel().StopBtn); }, 5.0));
  game->step(30);
  const int before = record().gold;
  ASSERT_TRUE(press("CompletePanel.OnRollClick"));
  EXPECT_TRUE(shown(ui().warning));
  EXPECT_EQ(ui().warning->title->text, "Video loaded fail\nPlease try again!");
  EXPECT_FALSE(panel().onClicked);
  EXPECT_EQ(sounds("UI_Click"), 1);

  const float x = needleX();
  game->step(6);
  EXPECT_NE(needleX(), x) << "the needle keeps sweeping";
  // The needle's place is not known in advance, so the expected multiplier is taken from the panel
  // at the same moment.
  EXPECT_EQ(panel().txtMultiValue->text, "+" + std::to_string(20 * panel().OnRollClickDone()));
  ui().warning->gameObject()->SetActive(false);
  ASSERT_TRUE(press("CompletePanel.OnRollClick")) << "the roll may be pressed again";
  // A press is logged as a click even when no video can be shown, so two presses give two events.
  EXPECT_EQ(analytics("ads_reward_click").size(), 2u);
  game->step(120);
  EXPECT_EQ(record().gold, before);
  EXPECT_TRUE(analytics("ads_reward_complete").empty());
}

TEST_F(CompletePanelTest, AVideoClosedEarlyPaysNothingAndNoThanksStillLeaves) {
  winLevel(kLevelWithHouse, 20);
  rollControlAt(-200.0f);
  const int before = record().gold;
  ASSERT_TRUE(press("CompletePanel.OnRollClick"));
  // Closing without Reward is the player leaving the video early.
  ads->Close();
  game->step(120);
  EXPECT_EQ(record().gold, before);
  EXPECT_FLOAT_EQ(needleX(), -200.0f) << "the needle stays stopped";
  // The roll stays used up after an early close, unlike the case where no video started at all.
  EXPECT_TRUE(panel().onClicked);
  EXPECT_FALSE(shown(panel().continueBtn));
  EXPECT_TRUE(analytics("ads_reward_complete").empty());

  ASSERT_TRUE(game->runUntil([&] { return shown(panel().noThanks); }, 4.0));
  // The 0.5 s fade takes about 30 steps, so the button is fully in before it is pressed.
  game->step(35);
  ASSERT_TRUE(press("CompletePanel.NoThanks"));
  EXPECT_TRUE(shown(ui().unlockPanel));
  EXPECT_EQ(record().gold, before);
}

TEST_F(CompletePanelTest, ARewardArrivingAfterThePanelClosedStillPays) {
  winLevel(kLevelWithHouse, 20);
  rollControlAt(0.0f);
  const int before = record().gold;
  ASSERT_TRUE(press("CompletePanel.OnRollClick"));
  // The panel closes while the video is still running, so reward and close reach a hidden panel.
  ui().HideEndgame();
  ads->Reward();
  ads->Close();
  game->step(1);
  // The multiplier is the one at the press: 20 gold at x5 is 100.
  EXPECT_EQ(record().gold, before + 100);
  EXPECT_EQ(analytics("gold_earn").back(), goldEarned("xpoint_win_game", 100));
}

TEST_F(CompletePanelTest, AfterASpecialMapLeavingGoesBackToTheMainMenu) {
  // Started by hand because winLevel always starts a normal level.
  flow().Show_Game_Start(false, true, 2, "SHOOT");
  game->step(1);
  flow().Button_TapToStart();
  game::InputMove::instance->Character_Win();
  ASSERT_TRUE(game->runUntil([&] { return shown(panel().noThanks); }, 10.0));
  game->step(35);
  ASSERT_TRUE(press("CompletePanel.NoThanks"));
  EXPECT_FALSE(shown(ui().completePanel));
  // The unlock panel, where no thanks leads after a normal level, is skipped here.
  EXPECT_FALSE(shown(ui().unlockPanel));
  EXPECT_TRUE(shown(ui().mainMenu));
}

}  // namespace
