// What reaches the analytics sink from each sender, compared with one table of every event and user
// property the game sends: the names, the parameters in order, the kind of each value and the values
// that are fixed. Each test drives one sender through the whole headless game (real rewarded videos
// from the desktop ad network) and checks that
//   - every line of the sink is a row of the table, whoever sent it, and
//   - the sender's own rows all arrive, in the order of the table.
// A new sender adds its rows to `kTable` under its own name and a test that drives it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/flow_game.h"
#include "island/AnimalMove.h"
#include "island/BubbleChat.h"
#include "island/BubbleGold.h"
#include "island/EnemyIsland.h"
#include "island/House.h"
#include "island/IslandItem.h"
#include "island/MyIsland.h"
#include "island/UI_Build.h"
#include "rewards/ChestController.h"
#include "rewards/UnlockPanel.h"
#include "shop/ShopManager.h"
#include "shop/SkinItem.h"
#include "shop/UIShop.h"
#include "support/AdsDouble.h"

using namespace game;

namespace {

enum class Kind { Text, Int, Decimal };  // Decimal: text holding a whole number, no leading zeros

// A parameter (or a property's value). `fixed` empty: any value of the kind; ending in '#': that text
// followed by a decimal number; otherwise exactly that text, or one of several parted by '|'.
struct Param {
  std::string name;
  Kind kind;
  std::string fixed;
};

struct Row {
  std::string sender;
  std::string event;     // an event's name, or "property:" and the user property's name; '#' as above
  std::vector<Param> params;
};

Param placement(const std::string& p) { return {"placement", Kind::Text, p}; }
Param goldSource(const std::string& s) { return {"source", Kind::Text, s}; }
const Param kAmount{"amount", Kind::Int, ""};
const Param kDuration{"duration", Kind::Int, ""};
const Param kLevelType{"level_type", Kind::Text, "Swim|Shoot|Fly|AnimalRun|Boss|Jump"};

// The senders' rows, each in the order its sender sends them.
const std::vector<Row> kTable = {
    {"start-up", "property:retent_type", {{"value", Kind::Decimal, ""}}},
    {"start-up", "property:days_played", {{"value", Kind::Decimal, ""}}},

    {"level won", "checkpoint_#", {{"position", Kind::Text, "start_level_#"}}},
    {"level won", "checkpoint_#", {{"position", Kind::Text, "end_level_#"}}},
    {"level won", "property:checkpoint_passed", {{"value", Kind::Decimal, ""}}},
    {"level won", "gold_earn", {goldSource("win_game"), kAmount}},
    {"level won", "level_end", {{"result", Kind::Text, "win"}, kDuration, {"level_number", Kind::Int, ""}}},
    {"level won", "ads_reward_offer", {placement("end_game_offer")}},
    {"level won", "ads_reward_click", {placement("xpoint_win_game")}},
    {"level won", "ads_reward_show", {placement("xpoint_win_game")}},
    {"level won", "ads_reward_complete", {placement("xpoint_win_game")}},
    {"level won", "gold_earn", {goldSource("xpoint_win_game"), kAmount}},

    {"structure finished", "checkpoint_#", {{"position", Kind::Text, "end_level_#"}}},
    {"structure finished", "property:checkpoint_passed", {{"value", Kind::Decimal, ""}}},
    {"structure finished", "gold_earn", {goldSource("win_game"), kAmount}},
    {"structure finished", "level_end", {{"result", Kind::Text, "win"}, kDuration, {"level_number", Kind::Int, ""}}},
    {"structure finished", "ads_reward_offer", {placement("Get_Hammer")}},
    {"structure finished", "ads_reward_click", {placement("Get_Hammer")}},
    {"structure finished", "ads_reward_show", {placement("Get_Hammer")}},

    {"level lost", "level_end", {{"result", Kind::Text, "lose"}, kDuration, {"level_number", Kind::Int, ""}}},
    {"level lost", "ads_reward_click", {placement("revive")}},
    {"level lost", "ads_reward_show", {placement("revive")}},
    {"level lost", "ads_reward_complete", {placement("revive")}},

    {"special map", "checkpoint_#", {{"position", Kind::Text, "end_level_#"}}},
    {"special map", "property:checkpoint_passed", {{"value", Kind::Decimal, ""}}},
    {"special map", "random_map_end", {{"result", Kind::Text, "win"}, kDuration, kLevelType}},
    {"special map", "random_map_end", {{"result", Kind::Text, "lose"}, kDuration, kLevelType}},

    {"unlock panel", "ads_reward_offer", {placement("unlock_skin_offer")}},
    {"unlock panel", "ads_reward_click", {placement("unlock_end_game")}},
    {"unlock panel", "ads_reward_show", {placement("unlock_end_game")}},
    {"unlock panel", "ads_reward_complete", {placement("unlock_end_game")}},
    {"unlock panel", "ads_reward_offer", {placement("unlock_weapon_offer")}},

    {"chest room", "ads_reward_complete", {placement("chest_reward")}},
    {"chest room", "ads_reward_offer", {placement("open_chest_offer")}},
    {"chest room", "ads_reward_click", {placement("open_chest")}},
    {"chest room", "ads_reward_show", {placement("open_chest")}},
    {"chest room", "ads_reward_complete", {placement("open_chest")}},
    {"chest room", "gold_earn", {goldSource("open_chest"), kAmount}},

    {"home island", "ads_reward_offer", {placement("attact_offer")}},
    {"home island", "gold_earn", {goldSource("island_bubble_gold"), {"amount", Kind::Int, ""}}},

    {"raid", "ads_reward_click", {placement("Attack_Island")}},
    {"raid", "ads_reward_show", {placement("Attack_Island")}},
    {"raid", "ads_reward_complete", {placement("Attack_Island")}},
    {"raid", "gold_earn", {goldSource("island_catapult"), kAmount}},
    {"raid", "ads_reward_offer", {placement("attact_continue_offer")}},
    {"raid", "ads_reward_click", {placement("Attack_Island_Tnt")}},
    {"raid", "ads_reward_show", {placement("Attack_Island_Tnt")}},
    {"raid", "ads_reward_complete", {placement("Attack_Island_Tnt")}},
    {"shop", "ads_reward_offer", {placement("shop_offer")}},
    {"shop", "ads_reward_click", {placement("shop_reward")}},
    {"shop", "ads_reward_show", {placement("shop_reward")}},
    {"shop", "gold_earn", {goldSource("shop_ads"), kAmount}},
    {"shop", "gold_spend", {{"spend_for", Kind::Text, "shop"}, kAmount}},
    {"shop", "ads_reward_complete", {placement("shop_reward")}},
    {"ad network", "ads_reward_fail", {}},
};

bool isDecimal(const std::string& s) {
  if (s.empty() || (s.size() > 1 && s[0] == '0')) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

bool textMatches(const std::string& pattern, const std::string& text) {
  if (const size_t bar = pattern.find('|'); bar != std::string::npos)
    return textMatches(pattern.substr(0, bar), text) || textMatches(pattern.substr(bar + 1), text);
  if (pattern.empty() || pattern.back() != '#') return pattern == text;
  const std::string prefix = pattern.substr(0, pattern.size() - 1);
  return text.rfind(prefix, 0) == 0 && isDecimal(text.substr(prefix.size()));
}

bool valueMatches(const Param& p, const nlohmann::json& v) {
  switch (p.kind) {
    case Kind::Int: return v.is_number_integer();
    case Kind::Decimal: return v.is_string() && isDecimal(v.get<std::string>());
    case Kind::Text: return v.is_string() && (p.fixed.empty() || textMatches(p.fixed, v.get<std::string>()));
  }
  return false;
}

bool matches(const Row& row, const nlohmann::json& line) {
  static const std::string kProperty = "property:";
  if (row.event.rfind(kProperty, 0) == 0) {
    return line.size() == 2 && line.contains("user_property") && line.contains("value") &&
           line["user_property"] == row.event.substr(kProperty.size()) && valueMatches(row.params.at(0), line["value"]);
  }
  if (line.size() != 2 || !line.contains("event") || !line["event"].is_string() || !line.contains("params")) return false;
  if (!textMatches(row.event, line["event"].get<std::string>())) return false;
  const nlohmann::json& params = line["params"];
  if (!params.is_array() || params.size() != row.params.size()) return false;
  for (size_t i = 0; i < row.params.size(); ++i) {
    const nlohmann::json& p = params[i];
    if (!p.is_array() || p.size() != 2 || p[0] != row.params[i].name || !valueMatches(row.params[i], p[1])) return false;
  }
  return true;
}

std::vector<nlohmann::json> readLines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> out;
  std::istringstream in(test::ReadFile(file));
  std::string line;
  while (std::getline(in, line))
    if (!line.empty()) out.push_back(nlohmann::json::parse(line));
  return out;
}

std::string describe(const Row& row) {
  std::string s = row.event + " (";
  for (const Param& p : row.params) s += p.name + (p.fixed.empty() ? "" : "=" + p.fixed) + " ";
  return s + ")";
}

// Every sink line is a row of the table, and every row of `sender` arrived, in the table's order.
void ExpectSinkFollowsTable(const std::vector<nlohmann::json>& sink, const std::string& sender) {
  std::string all;
  for (const auto& line : sink) {
    all += line.dump() + "\n";
    bool known = false;
    for (const Row& row : kTable) known = known || matches(row, line);
    EXPECT_TRUE(known) << "not an event or property of the table: " << line.dump();
  }
  size_t next = 0;
  for (const Row& row : kTable) {
    if (row.sender != sender) continue;
    while (next < sink.size() && !matches(row, sink[next])) ++next;
    if (next == sink.size()) {
      ADD_FAILURE() << sender << ": " << describe(row) << " did not arrive (or not in this order); the sink:\n" << all;
      return;
    }
    ++next;
  }
}

class AnalyticsTable : public test::FlowGame {
 protected:
  std::vector<nlohmann::json> sink() { return readLines(game->dataDir() / "analytics.jsonl"); }

  void expectTable(const std::string& sender) {
    const auto lines = sink();
    ExpectSinkFollowsTable(lines, sender);
    // Each video that started went to the attribution service too, with an empty value map.
    size_t shows = 0;
    for (const auto& line : lines) shows += line.value("event", "") == "ads_reward_show";
    const auto attribution = readLines(game->dataDir() / "attribution.jsonl");
    EXPECT_EQ(attribution.size(), shows);
    for (const auto& line : attribution) EXPECT_EQ(line, nlohmann::json::parse(R"({"event": "show_rewarded", "values": {}})"));
  }

  bool sent(const std::string& event, const std::string& placement) {
    for (const auto& line : sink())
      if (line.value("event", "") == event && line["params"].size() == 1 && line["params"][0][1] == placement) return true;
    return false;
  }

  // Presses `control` once it can be pressed, then waits for the desktop video to pay out.
  void watchVideo(const std::string& control, const std::string& placementName) {
    ASSERT_TRUE(game->runUntil([&] { return engine::EventSystem::PressControl(control); }, 10.0)) << control;
    ASSERT_TRUE(game->runUntil([&] { return sent("ads_reward_show", placementName); }, 3.0)) << placementName;
    game->step(7 * 60);
  }

  void play(int level) {
    startLevel(level);
    flow().Button_TapToStart();
    game->step(90);
  }
};

TEST_F(AnalyticsTable, StartUp) {
  // Installed on the 2nd, started again on the 10th: eight days retained, one more day played.
  test::TempDir dir;
  test::HarnessOptions o;
  o.dataDir = dir.path();
  o.clock = "02/06/2026 09:00:00";
  boot(o);
  game->quit();
  o.clock = "10/06/2026 10:00:00";
  boot(o);
  expectTable("start-up");
  const auto lines = sink();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"user_property": "retent_type", "value": "0"})"));
  EXPECT_EQ(lines[1], nlohmann::json::parse(R"({"user_property": "days_played", "value": "0"})"));
  EXPECT_EQ(lines[2], nlohmann::json::parse(R"({"user_property": "retent_type", "value": "8"})"));
  EXPECT_EQ(lines[3], nlohmann::json::parse(R"({"user_property": "days_played", "value": "1"})"));
  game.reset();  // before its data dir goes
}

// The first level of a fresh record won on the reward panel, and the multiplier video watched.
TEST_F(AnalyticsTable, LevelWon) {
  play(0);
  runner().Character_Win();
  watchVideo("CompletePanel.OnRollClick", "xpoint_win_game");
  expectTable("level won");
  const auto lines = sink();
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[2], nlohmann::json::parse(R"({"event": "checkpoint_1", "params": [["position", "start_level_1"]]})"));
  EXPECT_EQ(lines[3], nlohmann::json::parse(R"({"event": "checkpoint_2", "params": [["position", "end_level_1"]]})"));
  EXPECT_EQ(lines[4], nlohmann::json::parse(R"({"user_property": "checkpoint_passed", "value": "1"})"));
  EXPECT_EQ(lines[6]["params"], nlohmann::json::parse(R"([["result", "win"], ["duration", 1], ["level_number", 1]])"));
}

TEST_F(AnalyticsTable, StructureFinished) {
  record().island.assign(1, {});
  record().island[0].group.resize(2);  // hammers for a third structure: more than one level pays
  play(0);
  House::Ins->_ratioBuild = 100;
  runner().Character_Win();
  watchVideo("EndGameToBuild.Button_Ads", "Get_Hammer");
  expectTable("structure finished");
}

TEST_F(AnalyticsTable, LevelLost) {
  play(2);
  runner().Character_Die();
  game->step(1);
  watchVideo("LosePanel.Revive", "revive");
  expectTable("level lost");
  EXPECT_EQ(sink()[3]["params"], nlohmann::json::parse(R"([["result", "lose"], ["duration", 1], ["level_number", 3]])"));
}

TEST_F(AnalyticsTable, SpecialMap) {
  startLevel(13);  // past the lock, at no level of a one-time offer
  ASSERT_TRUE(press("MiniGameManager.Button_Spin"));
  ASSERT_TRUE(press("MinigameItem.Button_Start"));  // swimming
  ASSERT_TRUE(flow().isSpecialMap);
  flow().Button_TapToStart();
  game->step(90);
  runner().Character_Win();
  game->step(60);
  ui().ResetGame();
  ASSERT_TRUE(press("MiniGameManager.Button_Spin"));
  ASSERT_TRUE(press("MinigameItem.Button_Start"));
  flow().Button_TapToStart();
  game->step(90);
  runner().Character_Die();
  game->step(1);
  expectTable("special map");
  std::vector<nlohmann::json> types;
  for (const auto& line : sink())
    if (line.value("event", "") == "random_map_end") types.push_back(line["params"][2]);
  EXPECT_EQ(types, std::vector<nlohmann::json>(2, nlohmann::json::parse(R"(["level_type", "Swim"])")));
}

TEST_F(AnalyticsTable, UnlockPanel) {
  record().unlockItem = {1, 80.0f};
  ui().ShowUnlockPanel();
  UnlockPanel::Ins->OpenUnlockPanel();
  watchVideo("UnlockPanel.Claim", "unlock_end_game");
  runner().prefabWeaponOffer = "Weapon_Sword";
  runner().idWeaponOffer = 2;
  record().listWeapon[2].isUnlock = false;
  ui().ShowUnlockPanel();
  UnlockPanel::Ins->OpenUnlockPanel();
  game->step(30);
  expectTable("unlock panel");
}

// The first room ever: its skin comes from one of the free keys; then the key video, and a chest it
// opens pays gold.
TEST_F(AnalyticsTable, ChestRoom) {
  record().key = 3;
  ui().ShowChest();
  game->step(1);
  auto openChest = [&] {
    ASSERT_TRUE(press("ChestLucky.OnClick"));
    game->step(70);
  };
  for (int chest = 0; chest < 3; ++chest) openChest();
  watchVideo("ChestController.OnShowAds", "open_chest");
  openChest();
  expectTable("chest room");
}

TEST_F(AnalyticsTable, HomeIsland) {
  // The islands are made as the scene starts: a record with an animal on the first island.
  PlayerData planted = record();
  planted.isFirstIsland = false;
  const IslandData& slot = data().island[0].island[0];
  ASSERT_EQ(slot.type, IslandType::Animal);
  planted.island.assign(1, {});
  planted.island[0].group.push_back({static_cast<int>(slot.type), static_cast<int>(slot.id[0])});
  test::TempDir dir;
  test::HarnessOptions o;
  o.dataDir = dir.path();
  o.record = planted.ToJson();
  boot(o);
  ui().ShowButtonBuild(true);
  ASSERT_TRUE(press("UI_Build.Button_Build_Show"));
  BubbleGold* bubble = UI_Build::Instance->myIsland->dicIsland.at(0)->animalMove->bubbleGold->GetComponent<BubbleGold>();
  ASSERT_TRUE(game->runUntil([&] { return bubble->gameObject()->activeInHierarchy(); }, 10.0));
  bubble->Button_Claim();
  expectTable("home island");
  game.reset();  // before its data dir goes
}

// A raid started with its video, one target hit, and a second throw bought with another video.
TEST_F(AnalyticsTable, Raid) {
  record().isFirstIsland = false;
  ui().ShowButtonBuild(true);
  ASSERT_TRUE(press("UI_Build.Button_Build_Show"));
  watchVideo("UI_Build.Button_Build_Attack", "Attack_Island");
  EnemyIsland& rival = *UI_Build::Instance->enemyIsland->GetComponent<EnemyIsland>();
  ASSERT_TRUE(game->runUntil([&] { return rival.bubbleAtk[0]->isShown(); }, 2.0));
  rival.bubbleAtk[0]->Button_Shot();
  ASSERT_TRUE(game->runUntil([&] { return rival.AttackEnd->activeInHierarchy(); }, 5.0));
  watchVideo("UI_Build.Button_Ads_Attack", "Attack_Island_Tnt");
  expectTable("raid");
}

// The shop opened, its video watched for gold, and a locked skin bought with that gold.
TEST_F(AnalyticsTable, Shop) {
  record().gold = 0;
  ASSERT_TRUE(press("ShopManager.ShowShop"));
  watchVideo("UIShop.Button_Buy_Ads", "shop_reward");
  const auto& tiles = ShopManager::Ins->skinShop->tiles();
  size_t locked = 0;
  while (locked < tiles.size() && record().listCharSkin[locked].isUnlock) ++locked;
  ASSERT_LT(locked, tiles.size());
  tiles[locked]->Button_Click();
  ASSERT_TRUE(press("UIShop.UnLockRandom"));
  expectTable("shop");
}

TEST_F(AnalyticsTable, AdNetworkFailure) {
  test::AdsDouble& ads = test::AdsDouble::Install();
  ads.FailLoad();
  game->step(1);
  expectTable("ad network");
}

// A long bot run sends nothing the table does not hold.
TEST(AnalyticsTableBotRun, EveryLineOfALongRunIsInTheTable) {
  test::HarnessOptions o;
  o.bot = true;
  o.trace = false;
  test::Harness h(o);
  ASSERT_TRUE(h.runUntil([] { return DataManager::Instance && DataManager::Instance->playerData.level >= 32; }, 3600.0));
  ExpectSinkFollowsTable(readLines(h.dataDir() / "analytics.jsonl"), "start-up");
}

}  // namespace
