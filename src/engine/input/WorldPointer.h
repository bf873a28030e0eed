#pragma once
// Taps on the 3D world. A press that no UI element took goes as a ray from the main camera through the
// pressed pixel to the nearest collider on the camera's culling layers (triggers included); the UI's
// pointer routing then sends that press, its release and its click to the collider's object, or its
// nearest ancestor with pointer handlers, exactly as it does for a control (PointerHandler: OnPointerDown,
// OnPointerUp, OnPointerClick, drags). Colliders of objects that hear no pointer are passed through
// (a hidden player body or a big trigger volume in front does not swallow the tap); a press that reaches
// no object that hears it stays the game's.
// The ray sees the colliders where the last physics step left them, so a tap never changes how the
// simulation plays out.
#include <functional>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// The object of the nearest collider under a window pixel that `hears` accepts; nullptr with no camera,
// no physics world or nothing there.
GameObject* WorldObjectAt(vec2 pixels, const std::function<bool(GameObject*)>& hears);

}  // namespace engine
