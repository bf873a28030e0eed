// A death in the headless game: what it sends to analytics on a normal level and on a special map.
#include <gtest/gtest.h>

#include <sstream>

#include "core/GameManager.h"
#include "runner/InputMove.h"
#include "support/Harness.h"

namespace {

// Plays the headless game, kills the runner twice and reads the analytics file back to see which
// end event each death wrote. The helper parses the whole file again on each call, so its counts
// add up over the test rather than covering only the latest death.
std::vector<nlohmann::json> events(const test::Harness& h, const std::string& name) {
  std::vector<nlohmann::json> out;
  std::istringstream in(test::ReadFile(h.dataDir() / "analytics.jsonl"));
  std::string line;
  // A line without an event key gives the empty default instead of throwing, so it matches no real
  // event name.
  while (std::getline(in, line))
    if (auto j = nlohmann::json::parse(line); j.value("event", "") == name) out.push_back(j);
  return out;
}

TEST(RunnerDeathTest, ADeathSendsALostLevelEndOrALostSpecialMapEnd) {
  test::HarnessOptions o;
  o.script = R"([{"at": 6.0, "tap": [0.5, 0.5]}])";
  test::Harness h(o);
  auto running = [] { return game::InputMove::instance && !game::InputMove::instance->isStart; };
  ASSERT_TRUE(h.runUntil(running, 10.0));
  // 130 frames are about 2.17 seconds, which the event below reports as the whole number 2.
  h.step(130);  // a little over two seconds of running
  game::InputMove* runner = game::InputMove::instance;
  runner->Character_Die();
  h.step();
  auto ends = events(h, "level_end");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0]["params"], nlohmann::json::parse(R"([["result", "lose"], ["duration", 2], ["level_number", 1]])"));

  // The fields are set by hand on the running game, so the second death is reported as a special
  // map's without one being loaded.
  game::GameManager::instance->isSpecialMap = true;
  game::GameManager::instance->levelType = "Jump";
  runner->RevivePlayer();
  ASSERT_TRUE(h.runUntil([&] { return !runner->isEndGame; }, 3.0));
  runner->Character_Die();
  h.step();
  auto special = events(h, "random_map_end");
  ASSERT_EQ(special.size(), 1u);
  EXPECT_EQ(special[0]["params"][0], nlohmann::json::parse(R"(["result", "lose"])"));
  EXPECT_EQ(special[0]["params"][2], nlohmann::json::parse(R"(["level_type", "Jump"])"));
  // Still the one from the first death: the second added none.
  EXPECT_EQ(events(h, "level_end").size(), 1u);
}

}  // namespace
