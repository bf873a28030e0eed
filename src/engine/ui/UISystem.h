#pragma once
// The UI's part of the frame. Before any Update it routes the pointer: a press hit-tests the raycast
// targets top-most first (canvas order, then hierarchy order), the pressed control takes the selection
// and the press counts as over the UI, so the same press is not also a gameplay tap; drags and clicks
// follow. After LateUpdate it fills the 2D draw list (not headless). It also presses controls by their
// binding for scripts and the bot.
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Math.h"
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

  // Fills `list` with every canvas's triangles, in draw order (works headless too).
  void BuildDrawList(DrawList2D& list);
  // The top-most raycast target at a window pixel, nullptr when none.
  Graphic* Raycast(vec2 pixels);
  // Clicks the first button in draw order that is shown, interactable, reachable by the pointer and
  // bound to `binding`; false when there is none.
  bool PressBinding(const std::string& binding);

 private:
  struct Node {
    GameObject* object;
    RectTransform* rect;
    Button* button;
    GroupState group;
    uint32_t firstGraphic, graphicCount;
  };
  void collect();
  // A node's layout as of this pass (collect has just brought it up to date).
  static Placement placement(const Node& n);
  void visit(GameObject* g, const RectTransform* parent, const Canvas* canvas, GroupState group, bool root);
  PointerEventData event(vec2 position) const;

  bool headless_;
  std::vector<Canvas*> canvases_;
  std::vector<Node> nodes_;       // draw order
  std::vector<Graphic*> graphics_;

  // The pointer gesture in progress.
  bool pressing_ = false;
  bool dragging_ = false;
  vec2 pressPosition_{0.0f}, lastPosition_{0.0f};
  Ref<GameObject> pressTarget_, dragTarget_;
};

}  // namespace engine
