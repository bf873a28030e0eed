// The lose panel after a death: the countdown and when the restart control comes, the revive by
// rewarded video, a second death after a revive, and a revive with no video to show.
#include <functional>
#include <string>
#include <vector>

#include "core/flow_game.h"
#include "rewards/LosePanel.h"
#include "services/RewardedVideo.h"
#include "support/ScriptedVideos.h"

using namespace game;

namespace {

// Plays a death through the real level flow frame by frame, 60 frames to a second, and reads the
// panel's own objects between steps. The fixture joins the game with scripted videos: pressing the
// revive control records its placement, and with a video ready the reward waits in pendingReward
// until the test calls it. The test thus decides on which frame the video ends, and can check that
// nothing changed before it.
class LosePanelTest : public test::FlowGame, public test::ScriptedVideos {
 protected:

  LosePanel& panel() { return *ui().losePanel; }
  bool panelShown() { return panel().gameObject()->activeInHierarchy(); }
  bool restartShown() { return panel().resetBtn->activeInHierarchy(); }
  std::string count() { return panel().cooldownTxt->text; }
  float reviveScale() { return panel().BtnRevive->localScale().x; }

  // A death 0.5 s into the first level; the panel opens in the same frame.
  void dieInLevel() {
    startLevel(0);
    flow().Button_TapToStart();
    game->step(30);
    runner().Character_Die();
  }

  // The countdown values in the order shown, each with the frame it appeared on (from the death),
  // and the frame the restart control appeared on (-1: never within `frames`).
  struct Countdown {
    std::vector<std::string> values;
    std::vector<int> frames;
    int restartFrame = -1;
  };
  // Samples before stepping, so frame 0 is the moment of the death and the bound is inclusive. A
  // text is stored only when it differs from the last one: "5" stays up for sixty frames yet gives
  // one entry, with its frame at the same index.
  Countdown watch(int frames) {
    Countdown c;
    for (int f = 0; f <= frames; ++f) {
      if (c.values.empty() || c.values.back() != count()) {
        c.values.push_back(count());
        c.frames.push_back(f);
      }
      if (c.restartFrame < 0 && restartShown()) c.restartFrame = f;
      game->step(1);
    }
    return c;
  }

};

TEST_F(LosePanelTest, CountsDownOncePerSecondThenOffersTheRestart) {
  dieInLevel();
  ASSERT_TRUE(panelShown());
  ASSERT_EQ(panel().time, 5) << "the screen's authored countdown";
  // Seven seconds run one past the restart expected at frame 360, so a late one is still seen and
  // reported by its frame.
  Countdown c = watch(7 * 60);
  EXPECT_EQ(c.values, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
  for (size_t i = 0; i < c.frames.size(); ++i) EXPECT_NEAR(c.frames[i], 60 * static_cast<int>(i), 1) << "value " << c.values[i];
  // "0" appears at frame 300 and stays for a full second, which puts the restart at 360.
  EXPECT_NEAR(c.restartFrame, 6 * 60, 1) << "the restart comes time + 1 seconds after the panel";
  bool failedSound = false;
  for (const auto& s : game->traceEvents("sound")) failedSound |= s["name"] == "UI_Failed";
  EXPECT_TRUE(failedSound);
  EXPECT_TRUE(panelShown()) << "the end of the countdown does not close the panel";

  ASSERT_TRUE(press("LosePanel.Restart"));
  EXPECT_FALSE(panelShown());
  EXPECT_TRUE(runner().isStart) << "the level is prepared again";
}

TEST_F(LosePanelTest, NegativeTimeShowsTheRestartAtOnceWithoutANumber) {
  startLevel(0);
  flow().Button_TapToStart();
  // The panel opens within the death call, so the time has to be changed before it.
  panel().time = -1;
  runner().Character_Die();
  game->step(1);
  EXPECT_TRUE(restartShown());
  EXPECT_EQ(count(), "");
  EXPECT_TRUE(press("LosePanel.Restart"));
}

TEST_F(LosePanelTest, VideoRevivesTheRunnerAndASecondDeathCountsAfresh) {
  dieInLevel();
  game->step(90);
  EXPECT_GT(reviveScale(), 1.0f) << "the appearance clip set the controls pulsing";
  EXPECT_GT(panel().BtnSkip->localScale().x, 1.0f);

  ASSERT_TRUE(press("LosePanel.Revive"));
  EXPECT_EQ(placements, std::vector<std::string>{"revive"});
  EXPECT_TRUE(panelShown()) << "nothing happens before the video closes";
  ASSERT_TRUE(pendingReward);
  pendingReward();
  game->step(1);
  EXPECT_FALSE(panelShown());
  ASSERT_EQ(analytics("ads_reward_complete").size(), 1u);
  EXPECT_EQ(analytics("ads_reward_complete")[0]["params"], nlohmann::json::parse(R"([["placement", "revive"]])"));
  // The factor (1, 0, 1) drops the height, so only the distance along the ground from the origin
  // counts.
  EXPECT_LT(glm::length(runner().transform().position() * engine::vec3(1, 0, 1)), 0.5f) << "back at the level's start";
  ASSERT_TRUE(game->runUntil([&] { return !runner().isEndGame; }, 5.0)) << "the runner gets up and runs";

  runner().Character_Die();
  ASSERT_TRUE(panelShown()) << "every death shows the panel again";
  // The first panel was left 90 frames in, past the change to "4", so "5" shows that the countdown
  // began anew.
  EXPECT_EQ(count(), "5");
  EXPECT_FALSE(restartShown());
  for (int f = 0; f < 20; ++f) {
    // The first visit left the control pulsing; an exact 1 here means its scale was put back as
    // well.
    ASSERT_EQ(reviveScale(), 1.0f) << "no pulse before the appearance clip ends, frame " << f;
    game->step(1);
  }
  game->step(60);
  EXPECT_GT(reviveScale(), 1.0f);
}

TEST_F(LosePanelTest, NoVideoLeavesThePanelAsItIs) {
  videoReady = false;
  dieInLevel();
  ASSERT_TRUE(press("LosePanel.Revive"));
  EXPECT_EQ(placements, std::vector<std::string>{"revive"});
  game->step(30);
  EXPECT_TRUE(panelShown());
  EXPECT_TRUE(runner().isEndGame);
  EXPECT_TRUE(analytics("ads_reward_complete").empty());
  // The panel has been open for half a second, so about 5.5 s of the countdown remain.
  ASSERT_TRUE(game->runUntil([&] { return restartShown(); }, 7.0)) << "the restart still comes";
}

}  // namespace
