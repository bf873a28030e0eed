// The stand-in ad network: the --ads flag of the executable, each behaviour under the wrapper, and the
// overlay the window shows.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "core/UIManager.h"
#include "core/WarningPopup.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/Services.h"
#include "services/MaxManager.h"
#include "support/Harness.h"

namespace {

using platform::AdsMode;
using platform::DesktopAds;

// Keeps the "ads" events of a JSON-lines trace in file order. Empty lines are skipped because
// parsing one would throw, and a file that cannot be opened gives an empty list, so callers check
// the size before they index.
std::vector<nlohmann::json> adLines(const std::filesystem::path& trace) {
  std::vector<nlohmann::json> out;
  std::ifstream in(trace);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    auto j = nlohmann::json::parse(line);
    if (j.value("event", "") == "ads") out.push_back(std::move(j));
  }
  return out;
}

// Good names are parsed in-process and must come back unchanged from AdsModeName; without the flag
// the option stays unset. Bad values go through the real executable, which has to exit with an
// error that mentions --ads. "Watch" shows that case matters, and "player" is refused although
// AdsMode has a Player value.
TEST(AdsFlag, ParsesTheFourBehavioursAndNamesABadOne) {
  for (const char* name : {"watch", "skip", "nofill", "faildisplay"}) {
    const char* argv[] = {"game", "--headless", "--ads", name};
    auto parsed = app::ParseCommandLine(4, argv);
    ASSERT_TRUE(std::holds_alternative<app::Options>(parsed)) << name;
    ASSERT_TRUE(std::get<app::Options>(parsed).ads.has_value());
    EXPECT_STREQ(platform::AdsModeName(*std::get<app::Options>(parsed).ads), name);
  }
  const char* none[] = {"game", "--headless"};
  EXPECT_FALSE(std::get<app::Options>(app::ParseCommandLine(2, none)).ads.has_value());

  test::TempDir dir;
  for (const char* bad : {"player", "Watch", ""}) {
    auto r = test::RunGame({"--headless", "--seconds", "1", "--data-dir", dir.path().string(), "--ads", bad});
    EXPECT_NE(r.status, 0) << bad;
    EXPECT_NE(r.err.find("--ads"), std::string::npos) << r.err;
  }
}

// The executable's own stand-in: a video ready about a second after the load, or no fill with the
// wrapper's retry 5 s after each failure.
TEST(AdsFlag, TheExecutablesStandInLoadsOrFailsAsTold) {
  test::TempDir watch, nofill;
  for (auto* dir : {&watch, &nofill}) {
    // The nofill run needs two failures, each followed by a 5 s wait, before its third load, which
    // takes more than 10 s; 14 s leaves room for that.
    std::vector<std::string> args{"--headless", "--seconds", "14", "--data-dir", dir->path().string(),
                                  "--trace", (dir->path() / "trace.jsonl").string()};
    // The other run gets no --ads flag, so it checks what the executable does by default.
    if (dir == &nofill) args.insert(args.end(), {"--ads", "nofill"});
    auto r = test::RunGame(args);
    ASSERT_EQ(r.status, 0) << r.err;
  }
  auto watched = adLines(watch.path() / "trace.jsonl");
  // Entries 3 and 4 are read below, so at least five must exist.
  ASSERT_GE(watched.size(), 5u);
  EXPECT_EQ(watched[3].value("call", ""), "load");
  EXPECT_EQ(watched[4].value("callback", ""), "loaded");
  EXPECT_NEAR(watched[4]["t"].get<double>() - watched[3]["t"].get<double>(), DesktopAds::kLoadSeconds, 0.05);

  std::vector<double> loads, failures;
  for (auto& l : adLines(nofill.path() / "trace.jsonl")) {
    if (l.value("call", "") == "load") loads.push_back(l["t"]);
    if (l.value("callback", "") == "load_failed") failures.push_back(l["t"]);
  }
  // The first load has no failure before it, so failure i is paired with load i + 1: loads[1]
  // answers failures[0], and loads[2] answers failures[1].
  ASSERT_GE(failures.size(), 2u);
  ASSERT_GE(loads.size(), 3u);
  EXPECT_NEAR(loads[1] - failures[0], game::MaxManager::kReloadAfterFailSeconds, 0.05);
  EXPECT_NEAR(loads[2] - failures[1], game::MaxManager::kReloadAfterFailSeconds, 0.05);
  std::string analytics = test::ReadFile(nofill.path() / "analytics.jsonl");
  EXPECT_NE(analytics.find(R"({"event":"ads_reward_fail","params":[]})"), std::string::npos);
}

// A game with the stand-in in the given behaviour, waiting for its first video.
class StandIn {
 public:
  StandIn(AdsMode mode, bool overlay) {
    game = std::make_unique<test::Harness>();
    // Before the first frame, when the data owner starts the wrapper.
    auto network = std::make_unique<DesktopAds>(mode, overlay);
    // Ownership moves to Services on the next line, so a plain pointer is kept for the tests to
    // query.
    ads = network.get();
    platform::Services::Get().ads.Use(std::move(network));
    // The warning popup has to exist before a test starts, because the no-fill case reads its
    // active state.
    game->runUntil([] { return game::UIManager::Ins && game::UIManager::Ins->warning; }, 8.0);
    game->step(120);  // initialised, and a video loaded unless there is no fill
  }
  game::MaxManager& max() { return *game::MaxManager::Ins; }
  std::unique_ptr<test::Harness> game;
  DesktopAds* ads = nullptr;
};

// What one mode should lead to: whether Show_Reward_Ads reports a start, how many rewards are
// paid, and whether the warning popup is up afterwards.
struct Behaviour {
  AdsMode mode;
  bool started;
  int rewards;
  bool warned;
};

TEST(AdsStandIn, EachBehaviourUnderTheWrapper) {
  for (const Behaviour& b : {Behaviour{AdsMode::Watch, true, 1, false}, Behaviour{AdsMode::Skip, true, 0, false},
                             Behaviour{AdsMode::NoFill, false, 0, true}, Behaviour{AdsMode::FailDisplay, true, 0, false}}) {
    SCOPED_TRACE(platform::AdsModeName(b.mode));
    StandIn s(b.mode, false);
    int rewards = 0;
    EXPECT_EQ(s.max().Show_Reward_Ads([&] { ++rewards; }, "revive"), b.started);
    // At 60 steps a second this is 294 steps, or 4.9 s, just short of the video's end. The 12
    // steps that follow bring it to 306, or 5.1 s, just past it.
    s.game->step(60 * 5 - 6);
    EXPECT_EQ(rewards, 0) << "not before the 5 s of the video";
    s.game->step(12);
    EXPECT_EQ(rewards, b.rewards);
    EXPECT_FALSE(s.ads->playing());
    EXPECT_EQ(game::UIManager::Ins->warning->gameObject()->activeSelf(), b.warned);
    if (b.started) {  // the next video is there a second after the last one went
      s.game->step(70);
      EXPECT_TRUE(platform::Services::Get().ads.IsRewardedAdReady(s.max().RewardedAdUnitId));
    }
  }
}

// Plays two videos in Player mode, where the close control ends the video: the first is closed
// early and pays nothing, the second is watched to the end and pays only once closed.
TEST(AdsStandIn, TheWindowShowsACountdownAndACloseControlFromTheStart) {
  StandIn s(AdsMode::Player, true);
  // Looks the overlay up afresh on each call and gives null when the screen or the part is absent,
  // so null doubles as the sign that no video is showing.
  auto part = [](const char* path) -> engine::GameObject* {
    engine::GameObject* screen = engine::GameObject::Find("Screen_RewardedVideo");
    engine::Transform* t = screen ? screen->transform().Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
  };
  // This and the close helper use the part without a null check, so they may run only while the
  // overlay is up; the ASSERT_NE below establishes that.
  auto countdown = [&] { return part("Countdown")->GetComponent<engine::Text>()->text; };
  auto close = [&] { return part("BtnClose")->GetComponent<engine::Button>()->Press(); };

  int rewards = 0;
  ASSERT_EQ(part("Countdown"), nullptr);
  ASSERT_TRUE(s.max().Show_Reward_Ads([&] { ++rewards; }, "shop_reward"));
  ASSERT_NE(part("Countdown"), nullptr);
  EXPECT_EQ(countdown(), "Reward in 5");
  // 121 steps is just over 2 s, which leaves 3 of the 5 seconds on the countdown.
  s.game->step(60 * 2 + 1);
  EXPECT_EQ(countdown(), "Reward in 3");
  ASSERT_TRUE(close());
  s.game->step(2);
  EXPECT_EQ(rewards, 0) << "closed early";
  EXPECT_EQ(part("Countdown"), nullptr);

  // Gives the next video time to load, which takes about a second; 70 steps is nearly 1.2 s.
  s.game->step(70);
  ASSERT_TRUE(s.max().Show_Reward_Ads([&] { ++rewards; }, "shop_reward"));
  // Six seconds is past the end of the video, yet the overlay stays and the reward is held back
  // until the close control is pressed.
  s.game->step(60 * 6);
  EXPECT_EQ(countdown(), "Reward granted");
  EXPECT_TRUE(s.ads->playing()) << "the player closes it";
  EXPECT_EQ(rewards, 0);
  ASSERT_TRUE(close());
  s.game->step(2);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(part("Countdown"), nullptr);
}

}  // namespace
