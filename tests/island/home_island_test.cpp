// The home island in the running game: opening it with and without enough hammers, placing structures,
// a full island's celebration and the next island, the arrows, the gold bubble and the records kept.
#include <gtest/gtest.h>

#include <fstream>

#include "core/flow_game.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/WorldPointer.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "island/AnimalMove.h"
#include "island/BubbleGold.h"
#include "island/IslandItem.h"
#include "island/MyIsland.h"
#include "island/UI_Build.h"

namespace {

using game::Island;
using game::IslandGroup;

// Runs the whole game on a data directory of its own. A test plants a record with holding(), opens
// the island screen and then works it through its controls, stepping frames in between.
class HomeIslandTest : public test::FlowGame {
 protected:
  // Looked up afresh on each call, because restart() boots a new game; do not keep the reference
  // across one.
  game::UI_Build& screen() { return *game::UI_Build::Instance; }
  game::MyIsland& islands() { return *screen().myIsland; }
  // Unlike the control's own flag, this also needs every parent to be active, so a control on a
  // closed screen counts as hidden.
  static bool shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); }

  void SetUp() override { restart(); }
  void TearDown() override { game.reset(); }  // before its data dir goes

  // A new game on the same data dir, from the stored record or from `planted`.
  void restart(const std::string& planted = "") {
    test::HarnessOptions options;
    options.dataDir = dir.path();
    options.record = planted;
    boot(options);
  }

  // The game started with `hammers` and islands holding the first offer of each of their first slots;
  // the islands are made as the scene starts, from the record it found.
  void holding(int hammers, std::vector<int> placedPerIsland, bool first = false) {
    game::PlayerData p = record();
    p.islandHammer = hammers;
    p.isFirstIsland = first;
    p.island.clear();
    for (size_t k = 0; k < placedPerIsland.size(); ++k) {
      IslandGroup g;
      // Islands beyond the last table start over from the first: with three tables, island 3 uses
      // table 0.
      const auto& table = data().island[k % data().island.size()];
      for (int n = 0; n < placedPerIsland[k]; ++n)
        g.group.push_back(Island{static_cast<int>(table.island[n].type), static_cast<int>(table.island[n].id[0])});
      p.island.push_back(g);
    }
    // The last island is the current one. The size is cast before the subtraction, so an empty
    // list gives -1, which max() raises to 0.
    p.islandLevel = std::max(0, static_cast<int>(placedPerIsland.size()) - 1);
    restart(p.ToJson());
  }
  // Calls the handler directly, because the menu's build button does not show until a structure
  // has been placed.
  void open() {
    screen().Button_Build_Show();
    game->step(1);
  }
  // Goes through the event system, so it returns false when the control cannot be pressed just
  // now. The frame is stepped either way.
  bool press(const std::string& binding) {
    bool pressed = engine::EventSystem::PressControl(binding);
    game->step(1);
    return pressed;
  }
  // Counts whatever hangs in the slot, previews of the offered choices included, and throws if the
  // island has not been made.
  int structuresIn(int island, game::IslandType type) {
    game::IslandItem* item = islands().dicIsland.at(island).get();
    return item->Slot(type)->childCount();
  }
  // A finger's tap where the point shows on the screen.
  void tapAt(engine::vec3 world) {
    // Worked out once, so the finger lifts where it came down even if the target has moved on.
    // Press and release get a frame each so that both are seen.
    const engine::vec2 pixels(engine::Camera::main()->WorldToScreenPoint(world));
    engine::Input::QueuePointer(true, pixels);
    game->step(1);
    engine::Input::QueuePointer(false, pixels);
    game->step(1);
  }
  // As a member of the derived class it would be destroyed before the inherited game, which is why
  // TearDown() lets go of the game first.
  test::TempDir dir;

  // Returns the params of every matching line in the log, in file order, not just those since the
  // last action; callers take the last one or filter.
  std::vector<nlohmann::json> analytics(const std::string& event) {
    std::vector<nlohmann::json> out;
    std::ifstream in(game->dataDir() / "analytics.jsonl");
    for (std::string line; std::getline(in, line);)
      if (!line.empty() && nlohmann::json::parse(line).value("event", "") == event) out.push_back(nlohmann::json::parse(line)["params"]);
    return out;
  }
};

TEST_F(HomeIslandTest, FirstPlacementSpendsFiveAndEndsInTheContinueControl) {
  // With nothing placed the target is 5, so five hammers are exactly enough.
  holding(5, {}, true);
  open();
  EXPECT_EQ(islands().txtHammer->text, "5/5");
  EXPECT_TRUE(shown(islands().buildStart));
  EXPECT_FALSE(shown(islands().buildEnd));
  // Slot 0 of island 0, one hidden preview and one picture per offered structure, choice 0 taken.
  const game::IslandData slot = data().island[0].island[0];
  EXPECT_EQ(islands().prefabPick, slot.id);
  ASSERT_EQ(islands().animals.size(), slot.id.size());
  for (size_t i = 0; i < slot.id.size(); ++i) {
    EXPECT_EQ(islands().animals[i]->activeSelf(), i == 0);
    EXPECT_TRUE(islands().imgAnimal[i]->sprite) << i;
  }
  EXPECT_EQ(islands().islandId, slot.id[0]);

  // Needs a slot with at least two offers. The pick marker has to move onto the chosen button
  // along with the id.
  islands().Button_Build_Animal(1);
  EXPECT_EQ(islands().islandId, slot.id[1]);
  EXPECT_EQ(islands().transPick->anchoredPosition, islands().btnAnimal[1]->anchoredPosition);
  // Remembers how long the trace is already, so that only the haptics of this placement are
  // compared.
  const size_t hapticsBefore = game->traceEvents("haptics").size();
  ASSERT_TRUE(press("MyIsland.Button_Build_Complete"));
  // The hammers are spent and the structure recorded at the press, before the animation ends. The
  // counter already shows the next target, 5 * 1 + 5 = 10.
  EXPECT_EQ(record().islandHammer, 0);
  ASSERT_EQ(record().island.size(), 1u);
  ASSERT_EQ(record().island[0].group.size(), 1u);
  EXPECT_EQ(record().island[0].group[0].id, static_cast<int>(slot.id[1]));
  EXPECT_EQ(islands().txtHammer->text, "0/10");

  ASSERT_TRUE(game->runUntil([&] { return !islands().isPlacing; }, 5.0));
  // Five light taps while it goes up, one full vibration when it stands.
  std::vector<std::string> felt;
  const auto haptics = game->traceEvents("haptics");
  for (size_t i = hapticsBefore; i < haptics.size(); ++i) felt.push_back(haptics[i].value("kind", ""));
  EXPECT_EQ(felt, (std::vector<std::string>{"light", "light", "light", "light", "light", "standard"}));
  // The params are logged as an array of key and value pairs, not as an object, and the placement
  // must match letter for letter.
  EXPECT_EQ(analytics("ads_reward_offer").back(), nlohmann::json::parse(R"([["placement", "attact_offer"]])"));
  EXPECT_FALSE(record().isFirstIsland);
  EXPECT_TRUE(shown(screen().attackContinue));
  EXPECT_FALSE(shown(islands().buildEnd));
  // The placed structure stands alone in its slot: the choices not taken are gone.
  game->step(1);
  EXPECT_EQ(structuresIn(0, slot.type), 1);

  ASSERT_TRUE(press("UI_Build.Button_Build_Hide"));
  EXPECT_TRUE(shown(ui().btnBuild)) << "the main menu's build button, from the first structure on";

  // The four records come back, and so do the structures on the island.
  const int hammers = record().islandHammer;
  game->quit();
  // No record is planted this time, so everything checked from here on was read back from the data
  // directory.
  restart();
  EXPECT_FALSE(record().isFirstIsland);
  EXPECT_EQ(record().islandHammer, hammers);
  EXPECT_EQ(record().islandLevel, 0);
  ASSERT_EQ(record().island.size(), 1u);
  EXPECT_EQ(record().island[0].group[0].id, static_cast<int>(slot.id[1]));
  EXPECT_TRUE(shown(ui().btnBuild));
  open();
  EXPECT_EQ(structuresIn(0, slot.type), 1);
}

TEST_F(HomeIslandTest, HammersShortOfTheTargetOfferNoChoice) {
  // One structure makes the target 10, so nine hammers are one short and fill 0.9 of the bar.
  holding(9, {1});
  open();
  EXPECT_EQ(islands().txtHammer->text, "9/10");
  EXPECT_FLOAT_EQ(islands().imgHammer->fillAmount, 0.9f);
  EXPECT_TRUE(shown(islands().buildEnd));
  EXPECT_FALSE(shown(islands().buildStart));
  EXPECT_TRUE(islands().animals.empty());
  EXPECT_FALSE(press("MyIsland.Button_Build_Complete"));
  EXPECT_EQ(record().island[0].group.size(), 1u);
}

TEST_F(HomeIslandTest, TheLastSlotIsCelebratedAndTheNextIslandSlidesIn) {
  const int slots = static_cast<int>(data().island[0].island.size());
  // With all but one slot filled the target is 5 * (slots - 1) + 5, or 5 * slots, so the last
  // structure uses up every hammer.
  holding(5 * slots, {slots - 1});
  open();
  ASSERT_TRUE(press("MyIsland.Button_Build_Complete"));
  EXPECT_EQ(record().islandHammer, 0);
  // No way back until the new island is on the record.
  EXPECT_FALSE(press("UI_Build.Button_Build_Hide"));
  EXPECT_TRUE(game->runUntil([&] { return shown(islands().buildComplete); }, 4.0)) << "the banner";
  EXPECT_FALSE(press("UI_Build.Button_Build_Hide"));
  EXPECT_TRUE(shown(screen().ui_build));
  // isPlacing stays set through the placement, the banner and the making of the new island, hence
  // the long limit.
  ASSERT_TRUE(game->runUntil([&] { return !islands().isPlacing; }, 12.0));
  EXPECT_FALSE(shown(islands().buildComplete));
  ASSERT_EQ(record().island.size(), 2u);
  EXPECT_TRUE(record().island[1].group.empty());
  EXPECT_EQ(record().islandLevel, 1);
  ASSERT_EQ(islands().dicIsland.size(), 2u);
  // Islands stand 40 units apart along x, so island k is at 40 * k. dem counts from 1, and the
  // parent slides to -40 * (dem - 1) to bring that island into view.
  EXPECT_FLOAT_EQ(islands().dicIsland.at(1)->transform().localPosition().x, 40.0f);
  EXPECT_EQ(islands().dem, 2);
  EXPECT_TRUE(shown(islands().buildEnd));
  // The slide has its own flag and may still be running after isPlacing clears.
  ASSERT_TRUE(game->runUntil([&] { return !islands().isTranslate; }, 2.0));
  EXPECT_FLOAT_EQ(islands().transIsland->localPosition().x, -40.0f);
  EXPECT_FLOAT_EQ(islands().transIsland->localPosition().y, 0.0f) << "back up after the drop";
  // The new island is the last one, so only the arrow back is offered.
  EXPECT_FALSE(shown(islands().btnNext));
  EXPECT_TRUE(shown(islands().btnPre));
  EXPECT_TRUE(press("UI_Build.Button_Build_Hide"));
}

TEST_F(HomeIslandTest, ThreeIslandsShowTheThirdAndTheArrowsSlideBetweenThem) {
  const int slots = static_cast<int>(data().island[0].island.size());
  // Island 0's slot count is used for the second island too, so the second table needs at least as
  // many slots.
  holding(0, {slots, slots, 1});
  open();
  EXPECT_EQ(islands().dem, 3);
  EXPECT_FLOAT_EQ(islands().transIsland->localPosition().x, -80.0f);
  EXPECT_FALSE(shown(islands().btnNext));
  EXPECT_TRUE(shown(islands().btnPre));
  EXPECT_EQ(structuresIn(2, data().island[2].island[0].type), 1);

  ASSERT_TRUE(press("MyIsland.Button_Island_Prev"));
  // Called directly to get past the button; had it counted, dem would drop to 1.
  islands().Button_Island_Prev();  // ignored while the slide runs
  EXPECT_EQ(islands().dem, 2);
  ASSERT_TRUE(game->runUntil([&] { return !islands().isTranslate; }, 1.5));
  EXPECT_FLOAT_EQ(islands().transIsland->localPosition().x, -40.0f);
  EXPECT_TRUE(shown(islands().btnNext));
  EXPECT_TRUE(shown(islands().btnPre));
  ASSERT_TRUE(press("MyIsland.Button_Island_Prev"));
  ASSERT_TRUE(game->runUntil([&] { return !islands().isTranslate; }, 1.5));
  EXPECT_EQ(islands().dem, 1);
  EXPECT_FLOAT_EQ(islands().transIsland->localPosition().x, 0.0f);
  EXPECT_FALSE(shown(islands().btnPre));
  EXPECT_TRUE(shown(islands().btnNext));

  // Leaving halfway through a slide: the islands are where it was going, and the arrows still work.
  ASSERT_TRUE(press("MyIsland.Button_Island_Next"));
  // Twenty frames are too few for the slide to finish. Closing the screen then must settle both
  // the position and isTranslate, or the arrows would stay blocked after reopening.
  game->step(20);
  ASSERT_TRUE(press("UI_Build.Button_Build_Hide"));
  open();
  EXPECT_EQ(islands().dem, 2);
  EXPECT_FLOAT_EQ(islands().transIsland->localPosition().x, -40.0f);
  EXPECT_TRUE(press("MyIsland.Button_Island_Next"));
  ASSERT_TRUE(game->runUntil([&] { return !islands().isTranslate; }, 1.5));
  EXPECT_EQ(islands().dem, 3);
  EXPECT_FLOAT_EQ(islands().transIsland->localPosition().x, -80.0f);
}

TEST_F(HomeIslandTest, PastTheAuthoredIslandsTheTablesComeAgain) {
  const int tables = static_cast<int>(data().island.size());
  // The fill only sizes the list; the loop below gives each island its own slot count.
  std::vector<int> full(static_cast<size_t>(tables), static_cast<int>(data().island[0].island.size()));
  for (int k = 0; k < tables; ++k) full[k] = static_cast<int>(data().island[k].island.size());
  // One empty island more than there are tables. Its index equals the number of tables, so it
  // takes its slots from table 0.
  full.push_back(0);
  int placed = 0;
  for (int n : full) placed += n;
  // Through the store, where a repaired record once pulled the island index back inside the tables.
  holding(5 * placed + 5, full);
  EXPECT_EQ(record().islandLevel, tables);
  open();
  EXPECT_TRUE(shown(islands().buildStart));
  EXPECT_EQ(islands().prefabPick, data().island[0].island[0].id);
  ASSERT_TRUE(press("MyIsland.Button_Build_Complete"));
  EXPECT_EQ(record().island[static_cast<size_t>(tables)].group.size(), 1u);
}

TEST_F(HomeIslandTest, AGoldBubblePaysExactlyOneHundredEachTime) {
  holding(0, {1});
  // The bubble hangs on the walking animal, so the first slot has to be an animal for the rest to
  // mean anything.
  ASSERT_EQ(data().island[0].island[0].type, game::IslandType::Animal);
  open();
  game::IslandItem* item = islands().dicIsland.at(0).get();
  game::BubbleGold* bubble = item->animalMove->bubbleGold->GetComponent<game::BubbleGold>();
  const engine::vec3 start = item->animalMove->transform().position();
  const int gold = record().gold;
  for (int claim = 1; claim <= 2; ++claim) {
    ASSERT_TRUE(game->runUntil([&] { return bubble->gameObject()->activeInHierarchy(); }, 10.0)) << claim;
    // A real tap through the camera and the input queue, aimed at where the bubble is in this
    // frame, as it moves with the animal.
    tapAt(bubble->transform().position());
    EXPECT_EQ(record().gold, gold + 100 * claim);
    EXPECT_FALSE(bubble->gameObject()->activeSelf());
    bubble->Button_Claim();  // hidden now: a second claim pays nothing
    EXPECT_EQ(record().gold, gold + 100 * claim);
  }
  EXPECT_GT(glm::length(item->animalMove->transform().position() - start), 0.5f) << "the animal walks its loop";
  // The arrays are spelled out because nlohmann::json would read a plain braced list of
  // string-keyed pairs as an object, which would not equal the logged array.
  const nlohmann::json paid = nlohmann::json::array({nlohmann::json::array({"source", "island_bubble_gold"}),
                                                     nlohmann::json::array({"amount", 100})});
  int events = 0;
  for (const auto& params : analytics("gold_earn")) events += params == paid;
  // Two, not four: the claims made on the hidden bubble must not be logged either.
  EXPECT_EQ(events, 2);
}

TEST_F(HomeIslandTest, TheRunnerStepsOutOfTheViewAndTheTapsWhileTheIslandsShow) {
  // Tells whether the object picked at a point 0.8 above the runner's position is the runner or
  // one of its children. Runner and camera are looked up on each call, so it still works after
  // holding() restarts the game.
  auto runnerAt = [&] {
    const engine::vec2 pixels(engine::Camera::main()->WorldToScreenPoint(runner().transform().position() + engine::vec3(0, 0.8f, 0)));
    engine::GameObject* hit = engine::WorldObjectAt(pixels, [](engine::GameObject*) { return true; });  // any collider
    return hit && hit->transform().IsChildOf(&runner().transform());
  };
  // Checked first, because the expected miss below would prove nothing if the point never hit the
  // runner.
  ASSERT_TRUE(runnerAt()) << "the fixture: a tap there reaches the runner on the start screen";
  holding(0, {1});
  open();
  EXPECT_FALSE(runnerAt());
  EXPECT_FALSE(runner().model->gameObject()->activeSelf());
  // Closing the screen must bring back both the model and the collider.
  ASSERT_TRUE(press("UI_Build.Button_Build_Hide"));
  EXPECT_TRUE(runnerAt());
  EXPECT_TRUE(runner().model->gameObject()->activeSelf());
}

}  // namespace
