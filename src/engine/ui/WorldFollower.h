#pragma once
// Keeps a UI element over a point in the world (a floating "+10" where a coin was taken, a marker over
// a runner): every LateUpdate the point goes through the main camera to window pixels and the element's
// pivot is moved there. While the point is behind the camera the element's graphics are culled.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class Transform;

class WorldFollower : public Component {
 public:
  Ref<Transform> target;      // followed; when absent, worldPoint is
  vec3 worldPoint{0.0f};
  vec3 worldOffset{0.0f};     // added to the point, world units
  vec2 screenOffset{0.0f};    // added on the screen, canvas units

  void ReadFields(FieldReader& f) override;
  void LateUpdate() override { Follow(); }

  // Moves the element now; false (and nothing moved) without a main camera or a RectTransform.
  bool Follow();
  bool behindCamera() const { return behind_; }

 private:
  void cull(bool culled);
  bool behind_ = false;
};

}  // namespace engine
