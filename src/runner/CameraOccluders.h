#pragma once
// Scenery that stands between the camera and what it follows (a gate's beam, an arch, a ramp; most
// have no collider for the camera to come in front of) is drawn see-through for as long as it stands
// there: its renderer gets blended copies of its materials at `alpha`, and its own materials back once
// the sight line is clear, the renderer is switched off, or the fading is cleared.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"

namespace game {

// Whether the segment from `from` to `to` passes through the renderer's mesh box (its own space, so
// exact for turned blocks).
bool SegmentCrossesRenderer(const engine::MeshRenderer& renderer, engine::vec3 from, engine::vec3 to);

class CameraOccluders {
 public:
  float alpha = 0.3f;

  // Fades what the sight line from `eye` to `target` crosses now; the renderers under `ignore` (the
  // followed object's own body) never fade.
  void Update(engine::vec3 eye, engine::vec3 target, const engine::Transform* ignore);
  // Gives every faded renderer its own materials back.
  void Clear();

 private:
  struct Faded {
    engine::Ref<engine::MeshRenderer> renderer;
    std::vector<engine::MaterialPtr> own;
    bool seen = false;  // still in the way this update
  };
  std::vector<Faded> faded_;
};

}  // namespace game
