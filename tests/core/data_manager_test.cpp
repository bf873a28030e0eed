// The saved record: first run, day counting, reconciliation against the tables, save and load, and a
// record that cannot be read.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "core/DataManager.h"
#include "core/GameContent.h"
#include "core/RecordRanges.h"
#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/Store.h"

using namespace game;

namespace {

// Runs a DataManager through starts and closes on an in-memory store, with a clock set by hand,
// and checks what the record holds after each load. A test calls start to load, changes
// playerData, then saveAndClose to write it back; the next start reads the same store, so what was
// saved carries over. startWith replaces the store first and plants a raw record text, for records
// that are damaged or old. Error log lines are gathered in errors, which lets a test tell a quiet
// load from one that had to repair something.
class DataManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Store::SetCurrent(nullptr);  // a fresh in-memory store
    engine::Random::InitState(3);
    // The sink lambda holds this fixture's pointer, so the earlier sink is remembered here and put
    // back in TearDown. Lines of other levels are dropped, which keeps the counts of errors exact.
    previousSink = engine::Log::SetSink([this](const char* level, const std::string& line) {
      if (std::string(level) == "error") errors.push_back(line);
    });
  }
  void TearDown() override {
    DataManager::Instance = nullptr;
    // Must happen before the members go: errors is declared last and so destroyed first, while
    // engine is destroyed last, and a line logged in between would be pushed into a dead vector.
    engine::Log::SetSink(previousSink);
  }

  // A data owner over the authored tables, loaded on the given day.
  DataManager* start(const char* clock) {
    // The clock is set before Game_Load because loading stamps the install time and counts days
    // from it. The text is day/month/year and must parse, as the result is dereferenced at once.
    engine::Clock::StartAt(*engine::DateTime::Parse(clock));
    // An owner left from an earlier start is destroyed without a call to Game_Save, so changes
    // reach the next load only through saveAndClose. Pointers from the earlier start dangle after
    // this.
    if (owner) engine::DestroyImmediate(owner);
    owner = engine::GameObject::Create("DataManager");
    auto* dm = owner->AddComponent<DataManager>();
    dm->Game_Load();
    return dm;
  }
  // Saves and leaves, as the app does when it goes to the background and is closed.
  void saveAndClose(DataManager* dm) {
    // The order matters: dm lives on owner, so it has to save before the object is destroyed.
    // Clearing owner afterwards keeps the next start from destroying it a second time.
    dm->Game_Save();
    engine::DestroyImmediate(owner);
    owner = nullptr;
  }

  // A fresh store holding only `text` under "gamedata", loaded at `clock`.
  DataManager* startWith(const std::string& text, const char* clock = "05/06/2026 09:30:00") {
    engine::Store::SetCurrent(nullptr);
    // Errors of earlier loads are dropped, so a count after startWith belongs to this one load.
    errors.clear();
    engine::Store::SetString("gamedata", text);
    return start(clock);
  }

  // Declared first so that it is built before, and destroyed after, the other members.
  engine::Engine engine;
  engine::GameObject* owner = nullptr;
  engine::Log::Sink previousSink;
  std::vector<std::string> errors;
};

TEST_F(DataManagerTest, FirstRunDefaults) {
  DataManager* dm = start("01/06/2026 10:00:00");
  const PlayerData& p = dm->playerData;
  EXPECT_EQ(p.level, 0);
  EXPECT_EQ(p.gold, 0);
  ASSERT_EQ(p.buildComplete.size(), 1u);
  EXPECT_EQ(p.buildComplete[0].id, dm->buildAnimal.builds.front());
  EXPECT_EQ(p.buildComplete[0].ratio, 0);
  EXPECT_EQ(p.firebaseData.timeInstall, "01/06/2026 10:00:00");
  EXPECT_EQ(p.firebaseData.timeCurrent, p.firebaseData.timeInstall);
  ASSERT_EQ(p.dances.size(), 1u);
  EXPECT_EQ(p.dances[0].type, static_cast<int>(Dance_Type::Win));
  EXPECT_TRUE(p.dances[0].isEquip);
  // The record gets one entry for each skin in the table, and the first skin and weapon are owned
  // from the start.
  ASSERT_EQ(p.listCharSkin.size(), dm->listCharSkin.size());
  EXPECT_TRUE(p.listCharSkin[0].isUnlock);
  EXPECT_FALSE(p.listCharSkin[1].isUnlock);
  EXPECT_TRUE(p.listWeapon[0].isUnlock);
  EXPECT_EQ(p.firebaseData.days_played, 0);
  EXPECT_EQ(p.firebaseData.days_retent, 0);
  EXPECT_TRUE(dm->isLoad);
  EXPECT_EQ(dm->Dance_Default()->type, static_cast<int>(Dance_Type::Win));
}

// Saving before a load must leave the store without a record; otherwise a save that came too early
// would replace the player's progress with defaults.
TEST_F(DataManagerTest, SaveBeforeLoadWritesNothing) {
  engine::GameObject* g = engine::GameObject::Create("dm");
  auto* dm = g->AddComponent<DataManager>();
  dm->Game_Save();
  EXPECT_FALSE(engine::Store::HasKey("gamedata"));
}

TEST_F(DataManagerTest, DaysPlayedCountsDistinctLaterDays) {
  struct Case {
    const char* second;
    int daysPlayed;
    int daysRetent;
  };
  // days_played follows the calendar and days_retent counts full 24-hour spans since the install.
  // From 10:00 on 1 June to 00:01 on 2 June is a new date but only 14 hours, so 1 and 0. To 08:00
  // on 1 January is two hours short of 214 days, so 213. One load adds at most one played day,
  // however long the gap.
  const Case cases[] = {
      {"01/06/2026 23:59:00", 0, 0},  // same day
      {"02/06/2026 00:01:00", 1, 0},  // next day, not yet 24 hours
      {"03/06/2026 10:00:00", 1, 2},
      {"01/01/2027 08:00:00", 1, 213},  // a later year
  };
  for (const Case& c : cases) {
    engine::Store::SetCurrent(nullptr);
    saveAndClose(start("01/06/2026 10:00:00"));
    DataManager* dm = start(c.second);
    EXPECT_EQ(dm->playerData.firebaseData.days_played, c.daysPlayed) << c.second;
    EXPECT_EQ(dm->playerData.firebaseData.days_retent, c.daysRetent) << c.second;
    EXPECT_EQ(dm->playerData.firebaseData.timeInstall, "01/06/2026 10:00:00");
    // The same later day once more adds nothing.
    saveAndClose(dm);
    EXPECT_EQ(start(c.second)->playerData.firebaseData.days_played, c.daysPlayed) << c.second;
  }
}

TEST_F(DataManagerTest, ANextCalendarDayCountsAcrossTheYearsEnd) {
  struct Case {
    const char* first;
    const char* second;
    int daysPlayed;
  };
  // Dates have to be compared as whole dates: from 26/12/2026 to 06/01/2027 both the day and the
  // month number fall, yet it is a later day.
  const Case cases[] = {
      {"31/12/2026 20:00:00", "01/01/2027 09:00:00", 1},
      {"26/12/2026 10:00:00", "06/01/2027 10:00:00", 1},
      {"31/01/2027 23:00:00", "01/02/2027 00:30:00", 1},  // a month's end, where the old score also fell
      {"01/01/2027 09:00:00", "31/12/2026 20:00:00", 0},  // a clock set back is no new day
  };
  for (const Case& c : cases) {
    engine::Store::SetCurrent(nullptr);
    saveAndClose(start(c.first));
    DataManager* dm = start(c.second);
    EXPECT_EQ(dm->playerData.firebaseData.days_played, c.daysPlayed) << c.first << " -> " << c.second;
    // timeCurrent moves only together with a counted day. With the clock set back from 01/01/2027
    // to 31/12/2026 it stays at the January time.
    EXPECT_EQ(dm->playerData.firebaseData.timeCurrent, c.daysPlayed ? c.second : c.first);
  }
}

TEST_F(DataManagerTest, EveryFieldSurvivesASaveAndALoad) {
  DataManager* dm = start("01/06/2026 10:00:00");
  PlayerData& p = dm->playerData;
  // The values have to be ones the load accepts as they are, since it brings others into range and
  // the text would then differ.
  p.level = 7;
  p.gold = 1234;
  p.key = 2;
  p.level_Weapon = 3;
  p.level_Earning = 4;
  p.levelMini = 5;
  p.isFirstIsland = false;
  p.island = {IslandGroup{{Island{1, 2}, Island{0, 16}}, false}, IslandGroup{{Island{3, 34}}, false}};
  p.islandLevel = 1;
  p.islandHammer = 45;
  p.buildComplete.push_back(BuildComplete{16, 40, 12});
  p.unlockItem = UnlockItem{3, 60.0f};
  p.firebaseData.checkLevel = 7;
  p.firebaseData.checkpoint = 15;
  p.idCharSkin = 2;
  p.listCharSkin[2].isUnlock = true;
  p.listCharSkin[2].amountVideAds = 1;
  p.idWeapon = 1;
  p.listWeapon[1].isUnlock = true;
  dm->Wear_Dance(dm->dances[2]);
  const std::string before = p.ToJson();
  saveAndClose(dm);
  // An hour later on the same date, so day counting leaves the record alone and the two texts can
  // be compared whole.
  DataManager* again = start("01/06/2026 11:00:00");
  EXPECT_EQ(again->playerData.ToJson(), before);
}

TEST_F(DataManagerTest, StoredTextHasTheKeysInDeclarationOrderOnOneLine) {
  DataManager* dm = start("01/06/2026 10:00:00");
  dm->Game_Save();
  std::string text = engine::Store::GetString("gamedata");
  EXPECT_EQ(text.find('\n'), std::string::npos);
  const char* order[] = {"\"level\"", "\"gold\"", "\"key\"", "\"level_Weapon\"", "\"level_Earning\"", "\"levelMini\"",
                         "\"dances\"", "\"isFirstIsland\"", "\"island\"", "\"islandLevel\"", "\"islandHammer\"",
                         "\"buildComplete\"", "\"unlockItem\"", "\"firebaseData\"", "\"idCharSkin\"",
                         "\"listCharSkin\"", "\"idWeapon\"", "\"listWeapon\""};
  // Each search begins where the previous key was found, so a key written too early is missed and
  // the test fails. The quotes in the names keep "level" from matching "level_Weapon".
  size_t at = 0;
  for (const char* k : order) {
    size_t found = text.find(k, at);
    ASSERT_NE(found, std::string::npos) << k;
    at = found;
  }
  EXPECT_EQ(text.rfind("{\"level\":0,\"gold\":0,\"key\":0,", 0), 0u) << text.substr(0, 60);
}

TEST_F(DataManagerTest, OwnershipFollowsTheKeyNotThePosition) {
  DataManager* dm = start("01/06/2026 10:00:00");
  // Copies, because the manager they come from is destroyed before they are compared.
  const std::string k3 = dm->listCharSkin[3].keyID;
  const std::string k5 = dm->listCharSkin[5].keyID;
  // A stored list in another order, with a skin the table no longer has and without skin 5.
  dm->playerData.listCharSkin = {CharSkin_Save{0, k3, true, 2, true}, CharSkin_Save{1, "skin_gone", true, 0, false},
                                 CharSkin_Save{9, dm->listCharSkin[0].keyID, false, 0, false}};
  // Neither number exists in its table, so both choices fall back to 0 on load.
  dm->playerData.idCharSkin = 12345;
  dm->playerData.idWeapon = 999;
  saveAndClose(dm);
  DataManager* again = start("01/06/2026 10:00:00");
  const auto& list = again->playerData.listCharSkin;
  ASSERT_EQ(list.size(), again->listCharSkin.size());
  // The entry stored first, with id 0, carried the key of skin 3: its unlock, its 2 videos and its
  // one-game flag land at position 3 and its id is rewritten to match. Skin 5 had no stored entry,
  // so it comes back locked under its own key.
  EXPECT_TRUE(list[3].isUnlock);
  EXPECT_EQ(list[3].id, 3);
  EXPECT_EQ(list[3].amountVideAds, 2);
  EXPECT_TRUE(list[3].play1Game_Unlock1Time);
  EXPECT_FALSE(list[5].isUnlock);
  EXPECT_EQ(list[5].keyID, k5);
  EXPECT_TRUE(list[0].isUnlock);  // skin 0 is always owned
  EXPECT_EQ(again->playerData.idCharSkin, 0);
  EXPECT_EQ(again->playerData.idWeapon, 0);
}

TEST_F(DataManagerTest, WeaponOfferComesFromTheLockedOnes) {
  DataManager* dm = start("01/06/2026 10:00:00");
  for (int i = 0; i < 50; ++i) {
    // The offer is an index into listWeapon. When no weapon is locked it is -1, so a caller has to
    // check it before indexing.
    int offer = dm->GetOfferWeapon();
    ASSERT_GE(offer, 1);  // weapon 0 is owned
    EXPECT_FALSE(dm->playerData.listWeapon[static_cast<size_t>(offer)].isUnlock);
  }
  for (auto& w : dm->playerData.listWeapon) w.isUnlock = true;
  EXPECT_EQ(dm->GetOfferWeapon(), -1);
}

TEST_F(DataManagerTest, UnreadableRecordIsKeptAndANewOneStarts) {
  // The second and third texts are valid JSON but not objects, and they are treated like the one
  // that does not parse: a new record starts and the text is kept under a key with the load time.
  for (const std::string text : {"{not json", "[1, 2, 3]", "\"level\""}) {
    DataManager* dm = startWith(text);
    EXPECT_EQ(dm->playerData.level, 0) << text;
    ASSERT_EQ(dm->playerData.buildComplete.size(), 1u) << text;
    EXPECT_EQ(engine::Store::GetString("gamedata.corrupt 05/06/2026 09:30:00"), text);
    EXPECT_EQ(engine::Store::GetString("gamedata"), text);  // untouched until the next save
    EXPECT_EQ(errors.size(), 1u) << text;
  }
}

// Each damaged record loads with the rest of the player's progress, its bad values brought to the
// nearest valid ones, and its original text kept under a key of its own with one log line.
TEST_F(DataManagerTest, DamagedValuesAreBroughtIntoRangeAndTheOriginalIsKept) {
  engine::Store::SetCurrent(nullptr);
  // Expected limits are read from the tables, so the cases follow the content. They are copied
  // into plain integers because the first startWith destroys the probe.
  DataManager* probe = start("05/06/2026 09:30:00");
  const int first = probe->buildAnimal.builds.front();
  const int blocks = static_cast<int>(
      GameContent::Get().FindModel(probe->Get_Prefab_From_Island(static_cast<ID>(first)))->blocks.size());
  const int skins = static_cast<int>(probe->listCharSkin.size());
  // Left open after "block": so that each case can add its own number and the closing brackets.
  const std::string structure = "{\"id\":" + std::to_string(first) + ",\"ratio\":40,\"block\":";
  struct Case {
    std::string text;
    std::function<void(const PlayerData&)> check;
  };
  // Numbers too large for an int stop at the upper limit instead of wrapping: 2147483648 becomes
  // kMaxLevel, and 4294967295 gold becomes INT_MAX rather than -1. Fractions are cut, so 2.5 gives
  // 2. A wrong type, such as "seven" or null, resets that one field and leaves its neighbours.
  const Case cases[] = {
      {R"({"level":-2,"gold":5})", [](const PlayerData& p) { EXPECT_EQ(p.level, 0); EXPECT_EQ(p.gold, 5); }},
      {R"({"level":-2147483648,"gold":5})", [](const PlayerData& p) { EXPECT_EQ(p.level, 0); }},
      {R"({"level":2147483648,"gold":5})", [](const PlayerData& p) { EXPECT_EQ(p.level, kMaxLevel); }},
      {R"({"level":2147483647,"gold":5})", [](const PlayerData& p) { EXPECT_EQ(p.level, kMaxLevel); }},
      {R"({"level":2.5,"gold":5})", [](const PlayerData& p) { EXPECT_EQ(p.level, 2); }},
      {R"({"level":3,"gold":4294967295})", [](const PlayerData& p) { EXPECT_EQ(p.gold, INT_MAX); EXPECT_EQ(p.level, 3); }},
      {R"({"level":3,"gold":-50,"key":7,"islandHammer":-4})", [](const PlayerData& p) {
         // Keys are held between 0 and 3, so 7 becomes 3; negative gold and hammers become 0.
         EXPECT_EQ(p.gold, 0); EXPECT_EQ(p.key, 3); EXPECT_EQ(p.islandHammer, 0); }},
      {R"({"level":3,"gold":1,"key":-1})", [](const PlayerData& p) { EXPECT_EQ(p.key, 0); }},
      {R"({"level":1,"gold":1,"buildComplete":[)" + structure + "-1}]}", [](const PlayerData& p) {
         ASSERT_EQ(p.buildComplete.size(), 1u); EXPECT_EQ(p.buildComplete[0].block, 0); EXPECT_EQ(p.buildComplete[0].ratio, 40); }},
      {R"({"level":1,"gold":1,"buildComplete":[)" + structure + "2147483648}]}", [blocks](const PlayerData& p) {
         // The upper limit for block is the number of blocks in that structure's own model.
         ASSERT_EQ(p.buildComplete.size(), 1u); EXPECT_EQ(p.buildComplete[0].block, blocks); }},
      {R"({"level":1,"gold":1,"buildComplete":[{"id":1,"ratio":2147483647,"block":2}]})", [](const PlayerData& p) {
         EXPECT_EQ(p.buildComplete[0].ratio, 100); EXPECT_EQ(p.buildComplete[0].block, 2); }},
      {R"({"level":1,"gold":1,"buildComplete":[{"id":99999,"ratio":50,"block":2}]})", [first](const PlayerData& p) {
         // An unknown structure is replaced by the first one, and its 2 blocks are dropped with it
         // because they belonged to another model.
         EXPECT_EQ(p.buildComplete[0].id, first); EXPECT_EQ(p.buildComplete[0].block, 0); }},
      {R"({"level":6,"gold":1,"buildComplete":[]})", [first](const PlayerData& p) {
         ASSERT_EQ(p.buildComplete.size(), 1u); EXPECT_EQ(p.buildComplete[0].id, first); EXPECT_EQ(p.level, 6); }},
      {R"({"level":null,"gold":9})", [](const PlayerData& p) { EXPECT_EQ(p.level, 0); EXPECT_EQ(p.gold, 9); }},
      {R"({"gold":9})", [](const PlayerData& p) { EXPECT_EQ(p.gold, 9); }},
      {R"({"level":"seven","gold":9,"key":2})", [](const PlayerData& p) { EXPECT_EQ(p.level, 0); EXPECT_EQ(p.key, 2); }},
      {R"({"level":4,"gold":1,"dances":[1,2]})", [](const PlayerData& p) { ASSERT_EQ(p.dances.size(), 1u); EXPECT_EQ(p.level, 4); }},
      {R"({"level":4,"gold":1,"idCharSkin":-1,"idWeapon":99,"unlockItem":{"id":)" + std::to_string(skins) +
           R"(,"progress":500}})",
       [](const PlayerData& p) { EXPECT_EQ(p.idCharSkin, 0); EXPECT_EQ(p.idWeapon, 0); EXPECT_EQ(p.unlockItem.id, 0); }},
      {R"({"level":4,"gold":1,"firebaseData":{"checkpoint":0,"days_played":-3,"timeCurrent":"soon"}})", [](const PlayerData& p) {
         // The checkpoint starts at 1, not 0, and a date that cannot be read becomes the time of
         // the load.
         EXPECT_EQ(p.firebaseData.checkpoint, 1); EXPECT_EQ(p.firebaseData.days_played, 0);
         EXPECT_EQ(p.firebaseData.timeCurrent, "05/06/2026 09:30:00"); }},
      {R"({"level":4,"gold":1,"Gold":100})", [](const PlayerData& p) { EXPECT_EQ(p.gold, 1); }},  // a key no record has
      // No known key at all: nothing to take, but the text is kept all the same.
      {"{}", [](const PlayerData& p) { EXPECT_EQ(p.level, 0); }},
      {R"({"LEVEL":5,"GOLD":10})", [](const PlayerData& p) { EXPECT_EQ(p.level, 0); }},
      {R"({"gamedata":{"level":5,"gold":10}})", [](const PlayerData& p) { EXPECT_EQ(p.gold, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    DataManager* dm = startWith(c.text);
    c.check(dm->playerData);
    EXPECT_FALSE(dm->playerData.buildComplete.empty());
    EXPECT_EQ(engine::Store::GetString("gamedata.corrupt 05/06/2026 09:30:00"), c.text);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("gamedata.corrupt 05/06/2026 09:30:00"), std::string::npos) << errors[0];
    // The repaired record is what the next save writes, and it loads quietly.
    saveAndClose(dm);
    // From here on only the second load counts. It uses start rather than startWith, so it reads
    // what the repaired manager has just saved.
    errors.clear();
    start("05/06/2026 09:40:00");
    // errors.front() is evaluated only when the check fails, that is when there is a line to show.
    EXPECT_TRUE(errors.empty()) << errors.front();
  }
}

TEST_F(DataManagerTest, AGoodOrOlderRecordLoadsQuietly) {
  engine::Store::SetCurrent(nullptr);
  DataManager* dm = start("01/06/2026 10:00:00");
  // The largest allowed values are not damage: they must load without a log line or a kept copy.
  dm->playerData.gold = INT_MAX;
  dm->playerData.level = kMaxLevel;
  // The comma saves first and then yields the stored text.
  const std::string saved = (dm->Game_Save(), engine::Store::GetString("gamedata"));
  // An older version wrote no dances and no weapons yet.
  for (const std::string& text : {saved, std::string(R"({"level":2,"gold":30,"key":1})")}) {
    SCOPED_TRACE(text);
    DataManager* again = startWith(text, "01/06/2026 11:00:00");
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_FALSE(engine::Store::HasKey("gamedata.corrupt 01/06/2026 11:00:00"));
    EXPECT_EQ(again->playerData.dances.size(), 1u);
  }
  // The store still holds the second text of the loop, whose gold is 30.
  EXPECT_EQ(start("01/06/2026 11:00:00")->playerData.gold, 30);
}

TEST_F(DataManagerTest, TwoDamagedRecordsInTheSameSecondAreBothKept) {
  startWith(R"({"level":-1,"gold":1})");
  saveAndClose(DataManager::Instance.get());
  // Written into the same store, and loaded with start at the same second, so that both copies
  // want the same key. The first keeps it and the second gets " #2" added.
  engine::Store::SetString("gamedata", R"({"level":-5,"gold":2})");
  start("05/06/2026 09:30:00");
  EXPECT_EQ(engine::Store::GetString("gamedata.corrupt 05/06/2026 09:30:00"), R"({"level":-1,"gold":1})");
  EXPECT_EQ(engine::Store::GetString("gamedata.corrupt 05/06/2026 09:30:00 #2"), R"({"level":-5,"gold":2})");
}

TEST_F(DataManagerTest, DancesAreWornByType) {
  DataManager* dm = start("01/06/2026 10:00:00");
  // Wearing a dance not yet owned adds it to the record, unlocked and equipped, and takes off the
  // one worn before.
  dm->Wear_Dance(dm->dances[3]);
  ASSERT_EQ(dm->playerData.dances.size(), 2u);
  EXPECT_FALSE(dm->playerData.dances[0].isEquip);
  EXPECT_TRUE(dm->playerData.dances[1].isEquip);
  EXPECT_FALSE(dm->playerData.dances[1].isLock);
  dm->Wear_Dance(dm->dances[0]);  // owned already: no second copy
  EXPECT_EQ(dm->playerData.dances.size(), 2u);
  EXPECT_TRUE(dm->playerData.dances[0].isEquip);
  EXPECT_EQ(dm->Dance_Default()->type, dm->dances[0].type);
}

TEST_F(DataManagerTest, UnlockTargetIsALockedSkinOrNone) {
  DataManager* dm = start("01/06/2026 10:00:00");
  PlayerData& p = dm->playerData;
  for (int i = 0; i < 40; ++i) {
    // The target is checked when one was chosen: a locked skin with its progress back at 0.
    if (p.RefreshUnlockItem()) {
      EXPECT_GT(p.unlockItem.id, 0);
      EXPECT_FALSE(p.listCharSkin[static_cast<size_t>(p.unlockItem.id)].isUnlock);
      EXPECT_EQ(p.unlockItem.progress, 0.0f);
    }
  }
  for (auto& s : p.listCharSkin) s.isUnlock = true;
  // With every skin owned there is no target, which is stored as id 0; skin 0 is always owned and
  // so can stand for none.
  EXPECT_FALSE(p.RefreshUnlockItem());
  EXPECT_EQ(p.unlockItem.id, 0);
}

TEST(GameTablesNumbers, KeepTheirValues) {
  // Saved structures refer to these ids by number, so renumbering the enum would turn a player's
  // stored structure into another one.
  EXPECT_EQ(Fly_9, 42);
  EXPECT_EQ(Animal_Watermelon, 67);
  EXPECT_EQ(Animal_RFE_Wolf, 43);
  EXPECT_STREQ(IdName(static_cast<ID>(43)), "Animal_RFE_Wolf");
  // The text has a small k where the constant's name has a capital one.
  EXPECT_EQ(Tag::Puzzle_Key, "Puzzle_key");
}

}  // namespace
