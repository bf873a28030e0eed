/*
 * Projects a world point to the screen each LateUpdate and moves the RectTransform there,
 * remembering in behind_ which side of the camera the point was on last time.
 */
#include "engine/ui/WorldFollower.h"

#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void WorldFollower::ReadFields(FieldReader& f) {
  f.ReadRef("target", target);
  f.Read("worldPoint", worldPoint);
  f.Read("worldOffset", worldOffset);
  f.Read("screenOffset", screenOffset);
}

bool WorldFollower::Follow() {
  Camera* camera = Camera::main();
  auto* rect = GetComponent<RectTransform>();
  if (!camera || !rect) return false;
  vec3 world = (target ? target->position() : worldPoint) + worldOffset;
  vec3 screen = camera->WorldToScreenPoint(world);
  bool behind = screen.z <= 0.0f;
  // The child graphics are searched and flagged only when the point crosses the camera plane, not
  // on every frame.
  if (behind != behind_) cull(behind);
  behind_ = behind;
  if (behind) return true;
  Canvas* canvas = rect->canvas();
  float scale = canvas ? canvas->scaleFactor() : 1.0f;
  // The projected point is in window pixels, so the offset is scaled to match: 10 canvas units at
  // a scale of 2 become 20 pixels.
  rect->SetScreenPosition(vec2(screen) + screenOffset * scale);
  return true;
}

void WorldFollower::cull(bool culled) {
  std::vector<Graphic*> graphics;
  gameObject()->GetComponentsInChildren<Graphic>(graphics, true);
  for (Graphic* g : graphics) g->culled = culled;
}

}  // namespace engine
