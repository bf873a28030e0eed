#pragma once
// The UI's part of the frame. Before any Update it routes the pointer: a press hit-tests the raycast
// targets top-most first (canvas order, then hierarchy order), the pressed control takes the selection
// and the press counts as over the UI, so the same press is not also a gameplay tap; drags and clicks
// follow. After LateUpdate it fills the 2D draw list (not headless). It also presses controls by their
// binding for scripts and the bot: a tap at the control's centre that goes the same way as the
// pointer's, so only what is on top there can take it. A press that no UI element took goes on to the
// 3D world (WorldPointer.h): the object of the collider under it hears it like a control would.
//
// Every drag that began ends: with the release, or, when the gesture is cut off without one (the app
// goes to the background, the pointer state is reset), at the last position seen; the press it held
// then ends without a click.
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Math.h"
#include "engine/input/EventSystem.h"
#include "engine/render/DrawList2D.h"
#include "engine/scene/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Button;
class Canvas;
class GameObject;
class Graphic;
class RectTransform;
struct Placement;

class UISystem : public EngineSystem {
 public:
  // How far (window pixels) a held pointer moves before a drag begins.
  static constexpr float kDragThreshold = 10.0f;

  explicit UISystem(bool headless);

  void ProcessInput() override;
  void Render() override;
  void OnSceneUnloaded() override;
  void OnApplicationPause(bool paused) override;

  // Fills `list` with every canvas's triangles, in draw order (works headless too).
  void BuildDrawList(DrawList2D& list);
  // The top-most raycast target at a window pixel, nullptr when none.
  Graphic* Raycast(vec2 pixels);
  // The object a press at a window pixel would go to (a control, or an object in the world), nullptr
  // when the press would be the game's: what a finger would reach there.
  GameObject* PressReceiverAt(vec2 pixels);
  // Taps (or with `tap` false only looks at) the centre of the shown buttons bound to `binding`, in
  // draw order, until one would take the tap; when none would, the first one's reason.
  PressResult PressBinding(const std::string& binding, bool tap);

 private:
  struct Node {
    GameObject* object;
    RectTransform* rect;
    Button* button;
    GroupState group;
    uint32_t firstGraphic, graphicCount;
  };
  // With `pointerOnly`, only what may take the pointer (world-space canvases left out).
  void collect(bool pointerOnly = false);
  // A node's layout as of this pass (collect has just brought it up to date).
  static Placement placement(const Node& n);
  void visit(GameObject* g, const RectTransform* parent, const Canvas* canvas, GroupState group, bool root);

  // A pointer gesture in progress: the device's, or a named press's own tap.
  struct Gesture {
    const char* source = "pointer";
    bool pressing = false;
    bool dragging = false;
    bool inWorld = false;  // taken by an object in the 3D world, not by a UI element
    vec2 pressPosition{0.0f}, lastPosition{0.0f};
    Ref<GameObject> pressTarget, dragTarget;
  };
  // What a press at `pixels` goes to: the UI element hit, else the object of the collider under it.
  static GameObject* TargetAt(vec2 pixels, Graphic* uiHit);
  // The object of the nearest collider there whose handlers hear the pointer.
  static GameObject* WorldTargetAt(vec2 pixels);
  void pointerDown(Gesture& g, vec2 pos, GameObject* hitObject, bool inWorld);
  void pointerUp(Gesture& g, vec2 pos, GameObject* hitObject);
  // Ends a gesture that had no release: the press without a click, the drag at its last position.
  void cutOff(Gesture& g);
  static PointerEventData event(const Gesture& g, vec2 position);
  // Why a tap at `centre` would not press `button`, "" when it would.
  std::string whyNotPressable(const Button& button, vec2 centre);

  bool headless_;
  std::vector<Canvas*> canvases_;
  std::vector<Node> nodes_;       // draw order
  std::vector<Graphic*> graphics_;

  Gesture pointer_;
};

}  // namespace engine
