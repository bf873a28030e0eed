#pragma once
// Scene-wide look: ambient light, distance fog and the blob shadows' ground. One set per process,
// back to the defaults when an engine starts.
#include <functional>
#include <optional>

#include "engine/core/Math.h"

namespace engine {

struct RenderSettings {
  vec4 ambientLight{0.55f, 0.58f, 0.66f, 1.0f};
  bool fog = true;
  vec4 fogColor{0.53f, 0.81f, 0.92f, 1.0f};
  float fogStartDistance = 30.0f;
  float fogEndDistance = 90.0f;

  // Blob shadows fall on the ground plane y = shadowGroundY, unless `groundHeight` (e.g. a ray down
  // through the physics world) gives the ground under a point; nullopt there means no ground: no blob.
  float shadowGroundY = 0.0f;
  std::function<std::optional<float>(vec3 from)> groundHeight;
  float shadowStrength = 0.45f;   // alpha of a blob right on the ground
  float shadowFadeHeight = 6.0f;  // height above the ground where a blob has faded out

  static RenderSettings& Get() {
    static RenderSettings settings;
    return settings;
  }
  static void Reset() { Get() = RenderSettings{}; }
};

}  // namespace engine
