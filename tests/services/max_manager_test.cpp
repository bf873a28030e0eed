// The rewarded-video wrapper in the running game, with a scripted ad network behind it.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/GameContent.h"
#include "core/UIManager.h"
#include "core/WarningPopup.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "services/MaxManager.h"
#include "support/AdsDouble.h"
#include "support/Harness.h"

namespace {

using game::MaxManager;

// Runs the rewarded-video wrapper inside a live game while a scripted ad network answers only when
// a test tells it to. Tests go through initialising, loading, showing, rewarding and closing in
// that order, because a show succeeds only after a load has been answered. Results are read from
// the double's recorded calls, from the JSON-lines files in the data directory and from the game's
// trace. The settings test at the end needs no running game: it loads a copy of the content with
// one setting broken at a time. A log file that does not exist reads as an empty list, so checks
// for "nothing sent" also hold before the first write.
std::vector<nlohmann::json> jsonLines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line))
    if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

class MaxManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game = std::make_unique<test::Harness>();
    // In place before the first frame, when the data owner starts the wrapper.
    ads = &test::AdsDouble::Install();
    // The warning popup has to exist before a test body runs, since warningShown and warningText
    // dereference it unchecked.
    ASSERT_TRUE(game->runUntil([] { return game::UIManager::Ins && game::UIManager::Ins->warning; }, 8.0));
    ASSERT_EQ(ads->initializeCalls, 1);
    ASSERT_TRUE(ads->keySet);
    ASSERT_TRUE(ads->loads.empty()) << "nothing loads before the SDK says it has initialised";
  }

  // The SDK finishes initialising; the wrapper loads its first video.
  void initialise() {
    // The one load asserted here is the baseline for the counts in the tests: the next load,
    // whatever its cause, makes two.
    ads->FinishInit();
    ASSERT_EQ(ads->loads.size(), 1u);
  }

  MaxManager& max() { return *MaxManager::Ins; }

  // Placements of the analytics events of that name, in the order sent.
  std::vector<std::string> placements(const std::string& event) const {
    std::vector<std::string> out;
    // Parameters are stored as name and value pairs, and the value of the first pair is taken. An
    // event without parameters still adds an empty string, so the size of the result is the number
    // of events sent.
    for (auto& line : jsonLines(game->dataDir() / "analytics.jsonl"))
      if (line.value("event", "") == event) out.push_back(line["params"].empty() ? "" : line["params"][0][1].get<std::string>());
    return out;
  }
  std::vector<nlohmann::json> attributions() const { return jsonLines(game->dataDir() / "attribution.jsonl"); }

  bool warningShown() const { return game::UIManager::Ins->warning->gameObject()->activeSelf(); }
  std::string warningText() const { return game::UIManager::Ins->warning->title->text; }

  std::unique_ptr<test::Harness> game;
  // Not owned here: it points at the double that Install put in place.
  test::AdsDouble* ads = nullptr;
};

// A click is logged for a request even when it is refused, while the show event and the
// attribution line wait for a video that really starts. Both refusals return false at once and
// drop the action.
TEST_F(MaxManagerTest, NoVideoReadyWarnsOnTwoLinesAndNeverRewards) {
  int rewarded = 0;
  // Before initialisation, and after it while the first video is still loading.
  EXPECT_FALSE(max().Show_Reward_Ads([&] { ++rewarded; }, "revive"));
  initialise();
  EXPECT_FALSE(max().Show_Reward_Ads([&] { ++rewarded; }, "shop_reward"));

  EXPECT_TRUE(warningShown());
  EXPECT_EQ(warningText(), "Video loaded fail\nPlease try again!");
  EXPECT_EQ(placements("ads_reward_click"), (std::vector<std::string>{"revive", "shop_reward"}));
  EXPECT_TRUE(placements("ads_reward_show").empty());
  EXPECT_TRUE(attributions().empty());
  EXPECT_TRUE(ads->shows.empty());
  // Runs a further 60 frames so that an action kept for later would have time to show itself.
  game->step(60);
  EXPECT_EQ(rewarded, 0);
}

// Reward and close are two separate notifications. The reward only marks the video as earned, and
// the action runs when the close arrives.
TEST_F(MaxManagerTest, AVideoWatchedToTheRewardPaysOnceAfterItCloses) {
  initialise();
  ads->Loaded();
  int rewarded = 0;
  ASSERT_TRUE(max().Show_Reward_Ads([&] { ++rewarded; }, "xpoint_win_game"));
  EXPECT_FALSE(warningShown());
  EXPECT_EQ(placements("ads_reward_click"), std::vector<std::string>{"xpoint_win_game"});
  EXPECT_EQ(placements("ads_reward_show"), std::vector<std::string>{"xpoint_win_game"});
  ASSERT_EQ(attributions().size(), 1u);
  EXPECT_EQ(attributions()[0], (nlohmann::json{{"event", "show_rewarded"}, {"values", nlohmann::json::object()}}));

  ads->Reward();
  // Ten frames between reward and close show that the payment waits for the close and not merely
  // for the next frame.
  game->step(10);
  EXPECT_EQ(rewarded, 0) << "nothing while the video is on screen";
  ads->Close();
  // No frame is stepped after Close, so the action must have run inside the close notification
  // itself.
  EXPECT_EQ(rewarded, 1);
  EXPECT_EQ(ads->loads.size(), 2u) << "the next video loads when one closes";
  ads->Close();  // a stray second close pays nothing more
  EXPECT_EQ(rewarded, 1);
}

// The first action must not survive its unrewarded close. If it did, the reward of the second
// video would pay it as well and first would become 1.
TEST_F(MaxManagerTest, AVideoClosedEarlyPaysNothingAndTheNextRequestReplacesTheAction) {
  initialise();
  ads->Loaded();
  int first = 0, second = 0;
  ASSERT_TRUE(max().Show_Reward_Ads([&] { ++first; }, "open_chest"));
  ads->Close();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(ads->loads.size(), 2u);

  // Answers the load started by the close above; without it the second request would be refused as
  // not ready.
  ads->Loaded();
  ASSERT_TRUE(max().Show_Reward_Ads([&] { ++second; }, "Get_Hammer"));
  ads->Reward();
  ads->Close();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(placements("ads_reward_show"), (std::vector<std::string>{"open_chest", "Get_Hammer"}));
}

// A failed display differs from a failed load in two ways: the next load starts at once with no
// five-second wait, and no ads_reward_fail event is sent.
TEST_F(MaxManagerTest, AVideoThatFailsToDisplayLoadsAgainAtOnceAndSaysNothing) {
  initialise();
  ads->Loaded();
  int rewarded = 0;
  ASSERT_TRUE(max().Show_Reward_Ads([&] { ++rewarded; }, "revive"));
  ads->FailDisplay();
  EXPECT_EQ(ads->loads.size(), 2u);
  game->step(60);
  EXPECT_EQ(rewarded, 0);
  EXPECT_FALSE(warningShown());
  EXPECT_TRUE(placements("ads_reward_fail").empty());
}

TEST_F(MaxManagerTest, LoadFailuresAreReportedAndRetriedFiveSecondsLaterWithoutLimit) {
  initialise();
  // Before each failure the number of loads equals the failure number. For failure 2 there are two
  // loads, they stay two through the wait, and the retry makes them three, ready to fail in the
  // next round.
  for (size_t failure = 1; failure <= 3; ++failure) {
    ads->FailLoad();
    double failedAt = engine::Time::time;
    // Four seconds of frames stay short of the five-second delay; the two further seconds allowed
    // below reach past it.
    game->step(60 * 4);
    EXPECT_EQ(ads->loads.size(), failure) << "not before 5 s";
    ASSERT_TRUE(game->runUntil([&] { return ads->loads.size() == failure + 1; }, 2.0)) << "failure " << failure;
    // The retry can only happen on a frame, so the measured delay may miss the constant by a
    // frame's length; one and a half frames are tolerated.
    EXPECT_NEAR(ads->loadTimes.back() - failedAt, MaxManager::kReloadAfterFailSeconds, 1.5 / 60.0);
  }
  EXPECT_EQ(placements("ads_reward_fail").size(), 3u);
}

// Reuses the whole fixture and adds one parameter, the value given to isIOS.
class MaxManagerUnitTest : public MaxManagerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MaxManagerUnitTest, EveryRewardedOperationUsesThePlatformsUnit) {
  const auto& settings = game::GameContent::Get().settings;
  const std::string android = settings.at("rewardedAdUnitId"), ios = settings.at("rewardedAdUnitIdIOS");
  // If both platforms shared one unit, the comparison at the end could not tell a wrong choice
  // from a right one.
  ASSERT_NE(android, ios);
  EXPECT_FALSE(max().isIOS) << "the product's setting";
  // Set after the wrapper has started but before initialisation finishes, so the first load must
  // already pick its unit by this value.
  max().isIOS = GetParam();
  const std::string& unit = GetParam() ? ios : android;

  initialise();
  ads->FailLoad();
  // Six seconds of frames carry the run past the five-second retry, which makes the second load.
  game->step(60 * 6);
  ads->Loaded();
  ASSERT_TRUE(max().Show_Reward_Ads([] {}, "unlock_end_game"));
  ads->FailDisplay();
  ads->Loaded();
  ASSERT_TRUE(max().Show_Reward_Ads([] {}, "unlock_end_game"));
  ads->Close();

  std::vector<std::string> used = ads->loads;
  used.insert(used.end(), ads->readyAsks.begin(), ads->readyAsks.end());
  used.insert(used.end(), ads->shows.begin(), ads->shows.end());
  // Four loads: after initialising, the retry after the failed load, after the failed display and
  // after the close. The two show requests add one readiness question and one show each, so eight
  // identical units are expected.
  EXPECT_EQ(used, std::vector<std::string>(4 + 2 + 2, unit));
}

INSTANTIATE_TEST_SUITE_P(Platforms, MaxManagerUnitTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "iOS" : "Android"; });

TEST_F(MaxManagerTest, TheTraceNamesEveryCallAndNotificationButNeverTheKeyOrUnits) {
  initialise();
  ads->Loaded();
  ASSERT_TRUE(max().Show_Reward_Ads([] {}, "Attack_Island"));
  ads->Reward();
  ads->Close();
  ads->FailLoad();
  game->step(1);

  std::vector<std::string> seen;
  const auto& settings = game::GameContent::Get().settings;
  for (auto& line : game->traceLines()) {
    if (line.value("event", "") != "ads") continue;
    // The whole line is searched as text, so a key or unit would be found under whatever field it
    // was written.
    std::string text = line.dump();
    for (const char* secret : {"maxSdkKey", "rewardedAdUnitId", "rewardedAdUnitIdIOS"})
      EXPECT_EQ(text.find(settings.at(secret).get<std::string>()), std::string::npos) << text;
    // Requests to the network keep their plain name, and notifications from it get an "on_"
    // prefix, which lets one list check how the two interleave.
    seen.push_back(line.contains("call") ? line["call"].get<std::string>() : "on_" + line["callback"].get<std::string>());
  }
  // The key is set before initialising, and the close is traced before the load it causes. The
  // list ends at the failed load because the single frame stepped after it is far too short for
  // the retry.
  EXPECT_EQ(seen, (std::vector<std::string>{"set_sdk_key", "initialize", "on_initialized", "load", "on_loaded", "is_ready",
                                            "show", "on_displayed", "on_reward", "on_hidden", "load", "on_load_failed"}));
}

}  // namespace

namespace {

// A null value means that the field is removed from the settings, not that null is written into
// it.
struct BadSetting {
  const char* field;
  nlohmann::json value;
  const char* problem;
};

// Everything is written to a temporary copy, so the real content directory stays unchanged.
TEST(MaxManagerSettings, TheKeyAndUnitsAreCheckedForTheirFormAtLoadWithoutRepeatingThem) {
  test::TempDir copy;
  std::filesystem::copy(game::GameContent::Dir(), copy.path(), std::filesystem::copy_options::recursive);
  const nlohmann::json good = nlohmann::json::parse(test::ReadFile(game::GameContent::Dir() / "settings.json"));
  const std::string key = good.at("maxSdkKey");
  // The key cases break one rule each: dropping the first character leaves 85, and adding "!"
  // restores the length but brings in a character outside the set. Likewise one unit has 16
  // characters with a "g" among them, and the other has 15 valid digits.
  const BadSetting cases[] = {
      {"maxSdkKey", key.substr(1), "/maxSdkKey: expected 86 letters, digits, \"-\" and \"_\""},
      {"maxSdkKey", key.substr(1) + "!", "/maxSdkKey: expected 86 letters, digits, \"-\" and \"_\""},
      {"rewardedAdUnitId", "0123456789abcdeg", "/rewardedAdUnitId: expected 16 hexadecimal digits"},
      {"rewardedAdUnitIdIOS", "0123456789abcde", "/rewardedAdUnitIdIOS: expected 16 hexadecimal digits"},
      {"rewardedAdUnitIdIOS", nullptr, "/rewardedAdUnitIdIOS: expected 16 hexadecimal digits"},
      {"isIOS", "no", "/isIOS: expected true or false"},
      {"storePageIOS", "http://apps.apple.com/app/id1", "/storePageIOS: expected a store page address starting with https://"},
      {"storePageAndroid", nullptr, "/storePageAndroid: expected a store page address starting with https://"},
  };
  // Only the settings' problems: the copy's sounds and clips meet those already loaded from the content.
  auto settingsProblems = [&] {
    game::GameContent content;
    std::vector<std::string> problems, found;
    content.Load(copy.path(), problems);
    for (auto& p : problems)
      if (p.find("settings.json") != std::string::npos) found.push_back(p);
    return found;
  };
  for (const BadSetting& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " = " + c.value.dump());
    // Each case starts again from the good settings, so exactly one problem can be expected.
    nlohmann::json settings = good;
    if (c.value.is_null()) settings.erase(c.field);
    else settings[c.field] = c.value;
    // The unnamed stream is destroyed at the end of the statement, which closes the file before
    // the content is loaded from it.
    std::ofstream(copy.path() / "settings.json") << settings.dump(2);
    std::vector<std::string> problems = settingsProblems();
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_NE(problems[0].find("settings.json: " + std::string(c.problem)), std::string::npos) << problems[0];
    // A rejected value must not be quoted in the message, because it may be nearly the real key.
    // Removed fields have no value to look for.
    if (c.value.is_string()) {
      EXPECT_EQ(problems[0].find(c.value.get<std::string>()), std::string::npos) << problems[0];
    }
  }
  // The control run: with the good settings back, the copy loads without a settings problem, so
  // the problems above came from the changed field alone.
  std::ofstream(copy.path() / "settings.json") << good.dump(2);
  EXPECT_TRUE(settingsProblems().empty()) << ::testing::PrintToString(settingsProblems());
}

}  // namespace
