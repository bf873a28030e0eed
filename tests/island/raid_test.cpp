// The raid on a rival island, played through the screen's controls, finger taps on the bubbles and
// the video door: the slide-in, the random structures, the throws and their gold, the offers, the
// continue control, and a second raid starting afresh.
#include <gtest/gtest.h>

#include "core/ShowHide.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "island/BubbleChat.h"
#include "island/Catapult.h"
#include "island/EnemyIsland.h"
#include "island/MyIsland.h"
#include "island/UI_Build.h"
#include "support/ScriptedVideos.h"
#include "core/flow_game.h"

namespace {

using game::BubbleChat;
using game::EnemyIsland;

// Joins the running game with the scripted videos. A video that is asked for waits in
// pendingReward until the test runs it, so each test decides when a raid or a further throw
// begins.
class RaidTest : public test::FlowGame, public test::ScriptedVideos {
 protected:
  void SetUp() override {
    FlowGame::SetUp();
    // Cleared before the screen opens, so the tests start past the first-structure case; one test
    // further down turns it on again by hand.
    record().isFirstIsland = false;
    game::UI_Build::Instance->Button_Build_Show();
    game->step(2);
  }

  EnemyIsland& rival() { return *game::UI_Build::Instance->enemyIsland->GetComponent<EnemyIsland>(); }
  // The index picks the target: 0 is the house, 1 the animal and 2 the statue. The tests rely on
  // this when they check which structure was hit.
  BubbleChat& bubble(int i) { return *rival().bubbleAtk[static_cast<size_t>(i)]; }
  // An empty reference counts as not shown, and so does an active object under an inactive parent.
  bool shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); }

  // The raid's video, watched to the reward.
  void startRaid() {
    // A failed ASSERT leaves only this helper, not the test that called it, so the first failure
    // reported is the one to read.
    ASSERT_TRUE(press("UI_Build.Button_Build_Attack"));
    ASSERT_TRUE(pendingReward) << "no video was asked for";
    // The pending reward is emptied before it runs, so it cannot be paid twice, and the next check
    // for a pending video can only see a new request.
    std::exchange(pendingReward, nullptr)();
  }
  // Until the island has arrived and calls for a target.
  void waitForBubbles() { ASSERT_TRUE(game->runUntil([&] { return shown(rival().hint); }, 1.1)); }

  // A finger's tap on what the screen shows of bubble i.
  void tapBubble(int i) {
    // The tap goes through the camera and the input queue instead of calling the bubble, so a
    // bubble that is down gets no special treatment here and has to ignore the finger itself.
    engine::vec3 at = engine::Camera::main()->WorldToScreenPoint(bubble(i).objBubble->transform().position());
    engine::vec2 pixels(at.x, at.y);
    engine::Input::QueuePointer(true, pixels);
    // Press and release fall in separate frames, so the game sees the finger go down and then come
    // up.
    game->step(1);
    engine::Input::QueuePointer(false, pixels);
    game->step(1);
  }
  // Until the throw under way has been paid and the screen has said what comes next.
  void waitForThrow() {
    // Either control marks the end of a throw. One still showing from the previous throw would end
    // this wait at once, so the offer has to be gone before the next tap.
    ASSERT_TRUE(game->runUntil([&] { return shown(rival().AttackEnd) || shown(rival().AttackContinue); }, 5.0));
  }
  int offers() {
    int n = 0;
    // Counts since the game started, not since the last throw, so the expected values grow: 1,
    // then 2. The parameters are name and value pairs, and [0][1] is the value of the first.
    for (auto& e : analytics("ads_reward_offer"))
      if (e["params"][0][1] == "attact_continue_offer") ++n;
    return n;
  }
};

TEST_F(RaidTest, TheRivalSlidesInWithACountryAndOneStructureOfEachTypeBeforeItsBubblesShow) {
  startRaid();
  game->step(1);
  EnemyIsland& r = rival();
  EXPECT_GT(r.transIsland->localPosition().z, 90.0f) << "it starts 100 ahead";
  game->step(5);
  // The bounds are loose on purpose: after six frames the island must have left its start at 100
  // without having jumped most of the way, whatever the exact curve of the slide.
  EXPECT_LT(r.transIsland->localPosition().z, 95.0f) << "on its way";
  EXPECT_GT(r.transIsland->localPosition().z, 50.0f);
  waitForBubbles();
  // Compared exactly, so the slide has to end on the rest position itself and not merely close to
  // it.
  EXPECT_EQ(glm::length(r.transIsland->localPosition()), 0.0f) << "at rest after a second";
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(bubble(i).isShown());

  // Checked before it is used as an index, since a negative value cast to size_t would point far
  // outside the list.
  ASSERT_GE(r.countryShown(), 0);
  const game::Country& c = r.countrys[static_cast<size_t>(r.countryShown())];
  EXPECT_NE(std::find(c.names.begin(), c.names.end(), r.txtCountry->text), c.names.end());
  EXPECT_TRUE(r.imgCountry->texture) << "the flag is drawn";

  // Each slot holds one structure offered for its type by some island table.
  struct Slot {
    engine::Transform* slot;
    game::IslandType type;
  };
  ASSERT_EQ(r.buildObj.size(), 3u);
  for (const Slot& s : {Slot{r.transHouse.get(), game::IslandType::House}, Slot{r.transAnimal.get(), game::IslandType::Animal},
                        Slot{r.transStatue.get(), game::IslandType::Statue}}) {
    ASSERT_EQ(s.slot->childCount(), 1);
    const std::string built = s.slot->GetChild(0)->gameObject()->name();
    bool offered = false;
    // The structure is recognised by its object name, which must equal the prefab name of an id
    // offered for this slot type. The pick is random, so all the island tables are searched and
    // one match is enough.
    for (const auto& table : data().island)
      for (const auto& slot : table.island)
        if (slot.type == s.type)
          for (game::ID id : slot.id) offered |= data().dicPrefab.at(id).prefab == built;
    EXPECT_TRUE(offered) << built << " is not offered for its slot type";
  }
}

TEST_F(RaidTest, AFullRaidPaysFiveHundredAThrowAndOffersMoreOnlyWhileTargetsRemain) {
  const int gold = record().gold;
  startRaid();
  waitForBubbles();

  tapBubble(1);
  EXPECT_TRUE(bubble(1).isDead);
  // All three go down, the two that were not chosen included, which is what keeps a raid to one
  // throw per video.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(bubble(i).isShown()) << "no second target while a throw is under way";
  EXPECT_FALSE(shown(rival().hint));
  tapBubble(0);  // where a bubble was: nothing to take the tap
  EXPECT_FALSE(bubble(0).isDead);
  waitForThrow();
  EXPECT_EQ(record().gold, gold + game::Catapult::kGoldPerHit);
  EXPECT_FALSE(rival().transAnimal->gameObject()->activeSelf()) << "the target is blown away";
  EXPECT_TRUE(shown(rival().AttackEnd));
  EXPECT_EQ(offers(), 1);

  // Two more throws, one video each.
  for (int target : {0, 2}) {
    // The first throw came with the raid's own video; each further one has to be asked for again,
    // under a placement of its own.
    ASSERT_TRUE(press("UI_Build.Button_Ads_Attack"));
    EXPECT_EQ(placements.back(), "Attack_Island_Tnt");
    std::exchange(pendingReward, nullptr)();
    // One frame for the reward to take the offer down and bring the remaining bubbles back, before
    // they are checked and tapped.
    game->step(1);
    EXPECT_FALSE(shown(rival().AttackEnd));
    EXPECT_FALSE(bubble(1).isShown()) << "a hit target stays down";
    tapBubble(target);
    waitForThrow();
  }
  // Together with the 1500 below this fixes the pay at 500 a hit, so a change to kGoldPerHit has
  // to be made here as well.
  EXPECT_EQ(record().gold, gold + 3 * game::Catapult::kGoldPerHit);
  EXPECT_TRUE(shown(rival().AttackContinue));
  EXPECT_FALSE(shown(rival().AttackEnd));
  // Offers follow the first and second throws only; after the third the continue control takes
  // their place.
  EXPECT_EQ(offers(), 2) << "no offer after the last target";
  // Leaves time for a late or repeated payment to show up before the total is checked again.
  game->step(120);
  EXPECT_EQ(record().gold, gold + 1500) << "a raid pays at most three throws";

  int paid = 0;
  for (auto& e : analytics("gold_earn"))
    if (e["params"][0][1] == "island_catapult") paid += e["params"][1][1].get<int>();
  EXPECT_EQ(paid, 1500);
  int completes = 0;
  // A prefix test, so the raid's "Attack_Island" and the two "Attack_Island_Tnt" videos all count:
  // 1 + 2 = 3.
  for (auto& e : analytics("ads_reward_complete")) completes += e["params"][0][1].get<std::string>().rfind("Attack_Island", 0) == 0;
  EXPECT_EQ(completes, 3);
}

// The island's arrival shows the bubbles; a target chosen on its way in keeps the others waiting.
TEST_F(RaidTest, ATargetChosenWhileTheIslandArrivesIsTheOnlyOneThrownAt) {
  const int gold = record().gold;
  startRaid();
  game->step(2);
  tapBubble(0);
  ASSERT_TRUE(bubble(0).isDead);
  // Ninety frames run well past the one-second arrival, the moment at which the other two bubbles
  // would normally come up.
  for (int frame = 0; frame < 90; ++frame) {
    game->step(1);
    ASSERT_FALSE(bubble(1).isShown() || bubble(2).isShown()) << "a second target showed mid-throw, frame " << frame;
  }
  waitForThrow();
  EXPECT_EQ(record().gold, gold + game::Catapult::kGoldPerHit);
  EXPECT_TRUE(shown(rival().AttackEnd));
}

TEST_F(RaidTest, TheTntFliesItsArcForASecondAndLandsTwoAboveTheTarget) {
  startRaid();
  waitForBubbles();
  game::Catapult& thrower = *game::UI_Build::Instance->catapult->GetComponent<game::Catapult>();
  tapBubble(2);
  // The TNT appears some time after the tap, so the flight is measured from the first frame in
  // which it is active.
  ASSERT_TRUE(game->runUntil([&] { return thrower.transTnt->gameObject()->activeSelf(); }, 2.0));
  const engine::vec3 start = thrower.transAtk->position();
  const engine::vec3 end = rival().transStatue->position() + engine::vec3(0, 2, 0);
  // The path is a quadratic curve whose control point is the midpoint raised by 14. Halfway along
  // it weighs the ends by a quarter each and the control by a half, so the top is 7 above the
  // midpoint: ends at height 4 give 1 + 9 + 1 = 11.
  const engine::vec3 control = (start + end) * 0.5f + engine::vec3(0, 14, 0);
  float highest = -1e9f;
  int frames = 0;
  engine::vec3 last{0.0f};
  while (thrower.transTnt->gameObject()->activeSelf() && frames < 120) {
    // Read before the step, so the last value is from the final frame of flight. It can be a frame
    // short of the end, which the 0.6 below allows for.
    last = thrower.transTnt->position();
    highest = std::max(highest, last.y);
    game->step(1);
    ++frames;
  }
  EXPECT_NEAR(frames, 60, 2) << "one second of flight";
  EXPECT_NEAR(highest, 0.25f * start.y + 0.5f * control.y + 0.25f * end.y, 0.3f) << "the arc's top";
  EXPECT_LT(glm::length(last - end), 0.6f) << "it lands two above the target";
}

TEST_F(RaidTest, ASecondRaidReturnsTheOldStructuresAndStandsEveryTargetUpAgain) {
  startRaid();
  waitForBubbles();
  tapBubble(0);
  waitForThrow();
  // A copy, because the second raid fills buildObj anew and the old structures could no longer be
  // found through it.
  std::vector<engine::Ref<engine::GameObject>> first = rival().buildObj;
  ASSERT_EQ(first.size(), 3u);

  ASSERT_TRUE(press("UI_Build.Button_Build_Show")) << "the offer's way back to the home islands";
  EXPECT_FALSE(rival().gameObject()->activeSelf());
  startRaid();
  game->step(1);
  for (auto& old : first) {
    ASSERT_TRUE(old);
    // A returned structure may be handed out again for the new island, so an old one passes if it
    // is in use there or hidden. Only one that is visible but no longer listed fails.
    bool reused = std::find(rival().buildObj.begin(), rival().buildObj.end(), old) != rival().buildObj.end();
    EXPECT_TRUE(reused || !old->activeInHierarchy()) << old->name() << " was left on the island";
  }
  EXPECT_EQ(rival().buildObj.size(), 3u);
  // Hitting target 0 switched this slot off in the first raid, and a new structure placed in it
  // would stay invisible if the slot were not switched on again.
  EXPECT_TRUE(rival().transHouse->gameObject()->activeSelf()) << "the target hit last time stands again";
  waitForBubbles();
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(bubble(i).isDead);
    EXPECT_TRUE(bubble(i).isShown());
  }
  EXPECT_FALSE(shown(rival().AttackContinue));
}

TEST_F(RaidTest, WithoutAVideoTheHomeIslandsStay) {
  videoReady = false;
  ASSERT_TRUE(press("UI_Build.Button_Build_Attack"));
  // Time enough for a raid to show itself if one had started without the reward.
  game->step(60);
  EXPECT_FALSE(rival().gameObject()->activeSelf());
  EXPECT_TRUE(game::UI_Build::Instance->myIsland->gameObject()->activeSelf());
}

TEST_F(RaidTest, TheFirstStructureEverPlacedEndsInTheContinueControl) {
  // SetUp opened the screen with other values, so it is closed, the record changed, and the screen
  // opened again on the new state.
  game::UI_Build::Instance->Button_Build_Hide();
  record().isFirstIsland = true;
  record().islandHammer = 5;
  game::UI_Build::Instance->Button_Build_Show();
  game->step(2);
  EXPECT_FALSE(shown(rival().AttackContinue));
  ASSERT_TRUE(press("MyIsland.Button_Build_Complete"));
  ASSERT_TRUE(game->runUntil([] { return !game::UI_Build::Instance->myIsland->isPlacing; }, 5.0));
  EXPECT_TRUE(shown(rival().AttackContinue));
  EXPECT_FALSE(record().isFirstIsland);
}

// Leaving the home islands for a raid mid-placement would stop the placement halfway.
TEST_F(RaidTest, NoRaidStartsWhileAStructureIsBeingPlaced) {
  game::UI_Build::Instance->Button_Build_Hide();
  record().islandHammer = 5;
  game::UI_Build::Instance->Button_Build_Show();
  game->step(2);
  ASSERT_TRUE(press("MyIsland.Button_Build_Complete"));
  ASSERT_TRUE(game::UI_Build::Instance->myIsland->isPlacing);
  ASSERT_TRUE(press("UI_Build.Button_Build_Attack")) << "the control is there";
  // Checked right after the press, while the placement is still running; the press reaches the
  // control but must not lead to a request.
  EXPECT_TRUE(placements.empty()) << "a video was asked for mid-placement";
  ASSERT_TRUE(game->runUntil([] { return !game::UI_Build::Instance->myIsland->isPlacing; }, 5.0));
  ASSERT_TRUE(press("UI_Build.Button_Build_Attack"));
  // Exactly one entry shows that the earlier press was dropped, not kept for when the placement
  // ended.
  EXPECT_EQ(placements, std::vector<std::string>{"Attack_Island"});
}

}  // namespace

namespace {

// The bot on the home island: it raids with the video, taps the bubbles with its finger, takes the
// further throws, and leaves once all three are down.
TEST(RaidBotTest, TheBotRaidsTapsEveryBubbleAndLeaves) {
  test::HarnessOptions o;
  o.bot = true;
  test::Harness h(o);
  // The singletons appear during start-up, and the lines below use them without a check of their
  // own.
  ASSERT_TRUE(h.runUntil([] { return game::UI_Build::Instance && game::GameManager::instance && game::DataManager::Instance; }, 10.0));
  h.step(30);
  game::DataManager::Instance->playerData.isFirstIsland = false;
  const int gold = game::DataManager::Instance->playerData.gold;
  game::UI_Build* screen = game::UI_Build::Instance.get();
  auto* rival = screen->enemyIsland->GetComponent<game::EnemyIsland>();
  // Opened the way the main menu's build button does.
  screen->Button_Build_Show();
  ASSERT_TRUE(h.runUntil([&] { return rival->gameObject()->activeInHierarchy(); }, 15.0)) << "no raid started";
  ASSERT_TRUE(h.runUntil([&] { return !screen->ui_build->activeInHierarchy(); }, 60.0)) << "the bot never left";
  // The bot takes the raid's throw and both further ones, so all three hits must be paid by the
  // time it leaves.
  EXPECT_EQ(game::DataManager::Instance->playerData.gold - gold, 3 * game::Catapult::kGoldPerHit);
  auto taps = h.traceEvents("tap_object");
  ASSERT_EQ(taps.size(), 3u);
  // The trace names what caused each tap; "pointer" shows the bot went through the input and did
  // not call the bubbles directly.
  for (auto& t : taps) EXPECT_EQ(t["by"], "pointer");
}

}  // namespace
