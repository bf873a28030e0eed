// Sound and vibration: the named effects, the music source, the player's switches stored under "S"
// and "V", vibration gated by its switch through the haptics stand-in, and the developer level jump.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/flow_game.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Trace.h"
#include "engine/store/Store.h"
#include "services/SettingPopup.h"
#include "services/SoundController.h"

using namespace game;

namespace {

// Checks sound, music and vibration through what the game traces, what it stores and the state of
// its audio sources. The fixture collects trace lines from boot onwards, and take removes the
// lines of one kind, so tests call it once to discard old events and again after the action under
// test. The switches are pressed in the settings popup, which has to be opened first. The last
// tests cover the developer's level field and jump.
class SoundSettings : public test::FlowGame {
 protected:
  void SetUp() override {
    // Registered before the game boots, so events traced during start-up are collected too.
    observer_ = engine::Trace::AddObserver([this](const nlohmann::ordered_json& line) { events.push_back(line); });
    FlowGame::SetUp();
  }
  // The observer captures this fixture, so it has to be removed before the fixture is destroyed.
  void TearDown() override { engine::Trace::RemoveObserver(observer_); }

  SoundController& sound() { return *SoundController::Instance; }
  SettingPopup& settings() { return *SettingPopup::Ins; }
  engine::AudioSource& music() { return *sound().BackgroundSound; }
  engine::AudioSource& effects() { return *sound().SoundFx; }

  // The traced events of a kind ("sound", "music", "haptics") since the last take of that kind.
  std::vector<std::string> take(const std::string& kind, const char* field = "name") {
    // Lines of other kinds are kept in their order, so taking "sound" loses no "music" or
    // "haptics" line. A field that is not a string counts as an empty name, which keeps the number
    // of events right.
    std::vector<std::string> out;
    std::vector<nlohmann::ordered_json> rest;
    for (auto& e : events) {
      if (e["event"] != kind) rest.push_back(e);
      else out.push_back(e[field].is_string() ? e[field].get<std::string>() : "");
    }
    events = std::move(rest);
    return out;
  }
  void openSettings() {
    ui().ShowSetting();
    game->step(1);
  }

  std::vector<nlohmann::ordered_json> events;

 private:
  int observer_ = 0;
};

TEST_F(SoundSettings, EveryNamedEffectHasItsClip) {
  for (const auto& e : SoundController::Entries()) {
    // Each entry pairs a name with a pointer to a member of the controller, so this reads the
    // field that belongs to the name.
    const SoundInfor& entry = sound().*e.entry;
    ASSERT_TRUE(entry.Clip) << e.name;
    EXPECT_EQ(entry.Clip->name, e.name);
    EXPECT_GT(entry.Volume, 0.0f) << e.name;
    EXPECT_LE(entry.Volume, 1.0f) << e.name;
  }
  EXPECT_TRUE(SoundController::Instance->gameObject()->scene() == game->engine().persistentScene())
      << "the sound controller outlives the gameplay scene";
}

TEST_F(SoundSettings, FirstStartWritesBothSwitchesOn) {
  // The default of -1 shows that a 1 was really written and does not come from a fallback.
  EXPECT_EQ(engine::Store::GetInt(SettingPopup::kSoundKey, -1), 1);
  EXPECT_EQ(engine::Store::GetInt(SettingPopup::kVibrationKey, -1), 1);
  EXPECT_TRUE(settings().isSound);
  EXPECT_TRUE(settings().isVibra);
  EXPECT_TRUE(settings().SoundOn->activeSelf());
  EXPECT_FALSE(settings().SoundOff->activeSelf());
}

TEST_F(SoundSettings, SoundOffSilencesAtOnceAndMusicReturnsWithTheNextStart) {
  flow().Button_TapToStart();
  // An effect must still be playing when the sound is switched off, or the check that effects are
  // cut would prove nothing.
  sound().PlaySoundEffect(sound().Player_RatioCount);
  game->step(5);
  ASSERT_TRUE(music().isPlaying());
  ASSERT_TRUE(effects().isPlaying());
  openSettings();
  // Discards the sounds made so far, so the next take holds only what the switch itself causes.
  take("sound");

  ASSERT_TRUE(press("SettingPopup.SwitchStageSound"));
  EXPECT_FALSE(settings().isSound);
  EXPECT_EQ(engine::Store::GetInt(SettingPopup::kSoundKey), 0);
  EXPECT_TRUE(settings().SoundOff->activeSelf());
  EXPECT_FALSE(settings().SoundOn->activeSelf());
  EXPECT_EQ(music().volume(), 0.0f);
  EXPECT_TRUE(music().isPlaying()) << "silenced, not stopped";
  EXPECT_FALSE(effects().isPlaying()) << "effects are cut";
  EXPECT_TRUE(take("sound").empty()) << "the click of turning sound off is not heard";
  sound().PlaySoundEffect(sound().Player_Jump);
  EXPECT_TRUE(take("sound").empty());

  ASSERT_TRUE(press("SettingPopup.SwitchStageSound"));
  // Switching on is heard and switching off is not, so the new setting already applies when the
  // click is played.
  EXPECT_EQ(take("sound"), std::vector<std::string>{"UI_Click"});
  EXPECT_EQ(engine::Store::GetInt(SettingPopup::kSoundKey), 1);
  EXPECT_EQ(music().volume(), 0.0f) << "the music waits for the next start";

  press("SettingPopup.Hide");
  // Drops earlier music events, so the take after the new start can only show music begun by that
  // start.
  take("music");
  startLevel(record().level, true);
  flow().Button_TapToStart();
  EXPECT_EQ(take("music"), std::vector<std::string>{"InGameBg"});
  EXPECT_EQ(music().volume(), 1.0f);
}

TEST_F(SoundSettings, VibrationSwitchGatesHapticsOnly) {
  take("haptics");
  settings().Vibrate_Trigger();
  settings().Vibrate_LightImpact();
  // Haptics events are read by their "kind" field, not by name.
  EXPECT_EQ(take("haptics", "kind"), (std::vector<std::string>{"standard", "light"}));

  openSettings();
  ASSERT_TRUE(press("SettingPopup.SwitchStageVibration"));
  EXPECT_EQ(engine::Store::GetInt(SettingPopup::kVibrationKey), 0);
  EXPECT_TRUE(settings().vibraOff->activeSelf());
  take("sound");
  settings().Vibrate_Trigger();
  settings().Vibrate_LightImpact();
  sound().PlaySoundEffect(sound().Player_GoldCollect);
  EXPECT_TRUE(take("haptics").empty());
  EXPECT_EQ(take("sound"), std::vector<std::string>{"Player_GoldCollect"}) << "sounds still play";
}

TEST_F(SoundSettings, SwitchesAreReadBackAtTheNextStart) {
  test::TempDir dir;
  test::HarnessOptions inDir;
  inDir.dataDir = dir.path();
  // Replaces the fixture's game with one on a directory of the test's own, so that the second boot
  // below reads what the first one stored.
  boot(inDir);
  openSettings();
  press("SettingPopup.SwitchStageSound");
  press("SettingPopup.SwitchStageVibration");
  game->quit();
  boot(inDir);
  // Cleared after the second boot, so the empty checks below cover only the tap to start and the
  // vibration request.
  events.clear();
  EXPECT_FALSE(settings().isSound);
  EXPECT_FALSE(settings().isVibra);
  EXPECT_TRUE(settings().SoundOff->activeSelf());
  EXPECT_TRUE(settings().vibraOff->activeSelf());
  flow().Button_TapToStart();
  settings().Vibrate_Trigger();
  EXPECT_TRUE(take("music").empty());
  EXPECT_TRUE(take("haptics").empty());
}

TEST_F(SoundSettings, LevelFieldTakesWholeNumbersOnly) {
  struct Case {
    const char* typed;
    int levelCheat;
  };
  // The whole text must be a number: "12x", " 4" and "2.5" are refused outright, not cut to 12, 4
  // or 2, and a refusal keeps the earlier value of 3. A minus sign is accepted.
  for (Case c : {Case{"7", 7}, Case{"-1", -1}, Case{"12x", 3}, Case{"", 3}, Case{" 4", 3}, Case{"2.5", 3}}) {
    settings().levelCheat = 3;
    settings().SetLevelCheat(c.typed);
    EXPECT_EQ(settings().levelCheat, c.levelCheat) << "typed \"" << c.typed << "\"";
  }
}

TEST_F(SoundSettings, LevelJumpStartsTheChosenLevel) {
  struct Case {
    int levelCheat;
    int levelAfter;
    const char* caption;
  };
  // The typed level counts from 1 and the stored one from 0, so 5 gives level 4 with the caption
  // "LEVEL 5". With 0 or -1 the level stays at 2, captioned "LEVEL 3".
  for (Case c : {Case{5, 4, "LEVEL 5"}, Case{0, 2, "LEVEL 3"}, Case{-1, 2, "LEVEL 3"}}) {
    SCOPED_TRACE("levelCheat " + std::to_string(c.levelCheat));
    startLevel(2);
    settings().levelCheat = c.levelCheat;
    settings().BtnChangeLevel();
    EXPECT_EQ(record().level, c.levelAfter);
    EXPECT_EQ(caption(), c.caption);
  }
  // Set before the popup is opened, since the step buttons appear only in test builds.
  data().isTest = true;
  openSettings();
  settings().levelCheat = 8;
  ASSERT_TRUE(press("SettingPopup.Button_LevelCheatStep")) << "the field's step buttons show in test builds";
  // 8 - 10 gives -2: the step is plain addition and does not stop at zero.
  EXPECT_EQ(settings().levelCheat, -2) << "the first step button is -10";
}

}  // namespace
