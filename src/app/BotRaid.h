#pragma once
// The bot's raids on rival islands, as a player makes them: on the home island it asks for the raid's
// video once per visit; on the rival island it taps a bubble with its finger whenever the catapult is
// idle (only where a tap there would reach the bubble), takes every further throw it is offered, and
// leaves the rest (the way back) to the bot's screen controls once the raid is over.

namespace app {

class BotRaid {
 public:
  // One step while no run is going on; true when it acted or its raid is still under way, so that
  // nothing else may press now.
  bool Act();

 private:
  bool raidedThisVisit_ = false;
  double waitUntil_ = 0.0;  // after a tap or a press, until the game has answered
  double stuckSince_ = -1.0;  // on the rival island with nothing to do, since
};

}  // namespace app
