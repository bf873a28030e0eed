#include "app/BotAim.h"

#include <cmath>

#include "core/GameTables.h"
#include "enemies/IHealth.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "runner/InputMove.h"

namespace app {

using engine::vec3;

namespace {

bool isTarget(const engine::GameObject& g) {
  return g.GetComponent<game::IHealth>() || g.CompareTag(game::Tag::Stickman_Fight);
}

}  // namespace

std::optional<float> AimLane(const game::InputMove& runner, const AimBand& band) {
  if (runner.mode != game::PlayMode::Run_Hit) return std::nullopt;
  const vec3 at = runner.transform().position();
  // One sphere from the runner to the band's far end, centred on the track ahead.
  const float radius = band.farthest * 0.5f;
  const vec3 centre(0.0f, at.y + 1.0f, at.z + radius);
  std::optional<float> lane;
  float nearest = band.farthest;
  for (engine::Collider* c : engine::Physics::OverlapSphere(centre, radius, engine::LayerMask::Everything,
                                                            engine::QueryTriggerInteraction::Collide)) {
    const engine::GameObject& g = *c->gameObject();
    const vec3 p = g.transform().position();
    const float ahead = p.z - at.z;
    if (ahead <= 0.0f) continue;
    const bool target = isTarget(g);
    if (!target && !g.CompareTag(game::Tag::Puzzle_Lava)) continue;
    // Something deadly close in front: stepping aside comes before the next shot. What arrows
    // cannot stop (an archer's arrow, a stone) is stepped away from sooner.
    const float dodgeAt = target ? band.nearest : band.dodgeUnshootable;
    if (ahead < dodgeAt && std::fabs(p.x - at.x) < band.dodgeWidth) {
      // A foe turns to whoever passes it: the far side of the road is the only berth wide enough.
      if (target && g.CompareTag(game::Tag::Puzzle_Lava)) return p.x < 0.0f ? band.farSide : -band.farSide;
      return std::nullopt;
    }
    if (!target || ahead < band.nearest || ahead >= nearest) continue;
    nearest = ahead;
    lane = p.x;
  }
  return lane;
}

}  // namespace app
