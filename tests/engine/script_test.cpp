// Scripted input: parsing with clear errors, and playback into the pointer at the right frames.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/Script.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

// Each message is compared whole: the file name passed in, then the slash path to the faulty step
// or field, then the reason. A step must carry exactly one action, so none at all and two together
// give the same message.
TEST(ScriptParse, RejectsBadStepsWithWhereAndWhy) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"{", "s.json: /: not valid JSON"},
      {"{}", "s.json: /: expected a list of steps"},
      {R"([{"tap": [0.5, 0.5]}])", "s.json: /0/at: needs a time in seconds, 0 or more"},
      {R"([{"at": 1, "tap": [0.5]}])", "s.json: /0/tap: expected [x, y] in viewport units"},
      {R"([{"at": 1, "drag": {"from": [0, 0], "to": [1, 1]}}])", "s.json: /0/drag/seconds: expected a duration, 0 or more"},
      {R"([{"at": 1, "press": ""}])", "s.json: /0/press: expected a control name such as \"LosePanel.Restart\""},
      {R"([{"at": 1, "pause": "yes"}])", "s.json: /0/pause: expected true or false"},
      {R"([{"at": 1}])", "s.json: /0: needs exactly one of tap, drag, press, pause, quit"},
      {R"([{"at": 1, "tap": [0, 0], "quit": true}])", "s.json: /0: needs exactly one of tap, drag, press, pause, quit"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseScript(c.text, "s.json", &error));
    EXPECT_EQ(error, c.expected);
  }
}

// Writes pointer edges and pause changes as text in the order they arrive, so that one comparison
// covers both order and position.
class PointerLog : public Component {
 public:
  std::vector<std::string> log;
  void Update() override {
    if (Input::GetMouseButtonDown(0)) log.push_back("down " + pos());
    if (Input::GetMouseButtonUp(0)) log.push_back("up " + pos());
  }
  void OnApplicationPause(bool p) override { log.push_back(p ? "pause" : "resume"); }
  // Gives the position in whole percent of the viewport, so 0.25, 0.75 reads "25,75". Rounding
  // comes before the cast because a float just short of 90 would otherwise be cut to 89.
  std::string pos() {
    vec2 v = Input::viewportPosition();
    return std::to_string(static_cast<int>(std::round(v.x * 100))) + "," + std::to_string(static_cast<int>(std::round(v.y * 100)));
  }
};

TEST(ScriptPlayback, TapsDragsPausesAndQuitsAtTheirTimes) {
  Engine engine;
  std::string error;
  auto steps = ParseScript(R"([{"at": 0.5, "tap": [0.25, 0.75]},
                               {"at": 1.0, "drag": {"from": [0.5, 0.3], "to": [0.9, 0.3], "seconds": 0.5}},
                               {"at": 2.0, "pause": true}, {"at": 2.5, "pause": false},
                               {"at": 3.0, "press": "LosePanel.Restart"},
                               {"at": 3.5, "quit": true}])",
                           "s", &error);
  ASSERT_TRUE(steps) << error;
  engine.AddSystem(std::make_unique<ScriptPlayer>(*steps));
  std::vector<std::string> pressed;
  // The lambda writes to a local that is destroyed before the engine, which was declared first, so
  // EventSystem is reset once the loop ends.
  EventSystem::SetPresser([&](const std::string& b, bool tap) {
    if (tap) pressed.push_back(b);
    return PressResult{true, ""};
  });
  auto* log = GameObject::Create("log")->AddComponent<PointerLog>();
  int frames = 0;
  // The cap of 600 frames, 10 s at this step, turns a quit that never comes into a failed count
  // instead of a hang.
  while (!engine.hasQuit() && frames < 600) {
    engine.RunFrame(1.0f / 60.0f);
    ++frames;
  }
  EventSystem::Reset();
  // The tap goes down and up at one point, while the drag is released at its end, 0.9 across.
  EXPECT_EQ(log->log, (std::vector<std::string>{"down 25,75", "up 25,75", "down 50,30", "up 90,30", "pause", "resume"}));
  EXPECT_EQ(pressed, (std::vector<std::string>{"LosePanel.Restart"}));
  // 3.5 s at 60 frames a second is 210 frames.
  EXPECT_EQ(frames, 210);  // quit at 3.5 s
}

}  // namespace
