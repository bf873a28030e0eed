#pragma once
// The bot's aim in shooting levels: the runner's arrows fly straight down the track on their own,
// so aiming is lining the runner up with the nearest foe or fight dummy in the band ahead where an
// arrow still reaches it and the runner still has room to step aside.
#include <optional>

namespace game {
class InputMove;
}

namespace app {

struct AimBand {
  float nearest = 7.0f;    // a foe closer than this is dodged, not aimed at
  float farthest = 24.0f;  // about where an arrow has risen over a foe's head
  float dodgeWidth = 1.2f; // how far to either side a danger in the near part still is in the way
  float farSide = 1.6f;    // where it passes a foe it could not shoot down in time
  float dodgeUnshootable = 12.0f;  // the near part for what arrows cannot stop (arrows, stones)
};

// The lane (x) to hold for a shot, or nothing when no target stands in the band or the level is
// not a shooting one, or when something deadly inside the near part is in the runner's way.
std::optional<float> AimLane(const game::InputMove& runner, const AimBand& band = {});

}  // namespace app
