#pragma once
// The bot on the home island, with a finger's taps only: it picks one of the offered structures at
// random, taps a gold bubble it sees, and stays a little while an animal walks so that a bubble may
// show. Building and leaving are the bot's screen controls.
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace app {

class BotIsland {
 public:
  explicit BotIsland(float linger) : linger_(linger) {}
  // True when it tapped or keeps waiting on the island now; false leaves the screen to the controls.
  bool Act(double now);

 private:
  static bool tapIfReached(engine::vec2 pixels, const engine::GameObject* target);

  float linger_;
  double openedAt_ = -1.0;  // when the islands were last seen opening; < 0 while they are hidden
  bool picked_ = false;     // a choice tapped for the slot on offer
};

}  // namespace app
