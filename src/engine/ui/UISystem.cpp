#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/WorldPointer.h"
#include "engine/core/Trace.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIMeshBuilder.h"

namespace engine {

namespace {

bool Handles(const Component& c, const PointerHandler& h, unsigned kind) {
  return c.isActiveAndEnabled() && (h.pointerEvents() & kind) != 0;
}

// The nearest object from `hit` upwards with a handler for `kind`.
GameObject* Receiver(GameObject* hit, unsigned kind) {
  for (GameObject* g = hit; g; g = g->parent())
    for (auto& c : g->components())
      if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && Handles(*c, *h, kind)) return g;
  return nullptr;
}

// Calls `fn` on every handler of `kind` on the target; handlers may destroy anything meanwhile.
void Send(const Ref<GameObject>& target, unsigned kind, void (PointerHandler::*fn)(const PointerEventData&),
          const PointerEventData& e) {
  GameObject* g = target.get();
  if (!g) return;
  std::vector<Ref<Component>> receivers;
  for (auto& c : g->components())
    if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && Handles(*c, *h, kind)) receivers.emplace_back(c.get());
  for (auto& r : receivers)
    if (Component* c = r.get()) (dynamic_cast<PointerHandler*>(c)->*fn)(e);
}

}  // namespace

UISystem::UISystem(bool headless) : headless_(headless) {}

void UISystem::visit(GameObject* g, const RectTransform* parent, const Canvas* rootCanvas, GroupState group, bool root) {
  if (!g->activeInHierarchy()) return;
  RectTransform* rect = g->GetComponent<RectTransform>();
  const RectTransform::Parts* parts = rect ? &rect->parts() : nullptr;
  Canvas* canvas = parts ? parts->canvas : g->GetComponent<Canvas>();
  if (!root && canvas) return;  // a nested canvas draws on its own
  group.Apply(parts ? parts->group : g->GetComponent<CanvasGroup>());
  if (group.hidden()) return;
  if (rect) rect->UpdateLayout(parent, rootCanvas);
  Node node{g, rect, parts ? parts->button : g->GetComponent<Button>(), group, static_cast<uint32_t>(graphics_.size()), 0};
  if (parts)
    for (Graphic* gr : parts->graphics)
      if (gr->enabled() && !gr->culled) graphics_.push_back(gr);
  node.graphicCount = static_cast<uint32_t>(graphics_.size()) - node.firstGraphic;
  nodes_.push_back(node);
  for (size_t i = 0; i < g->children().size(); ++i) visit(g->children()[i].get(), rect, rootCanvas, group, false);
}

void UISystem::collect(bool pointerOnly) {
  nodes_.clear();
  graphics_.clear();
  canvases_.clear();
  struct Drawn {
    Canvas* canvas;
    float depth;  // world canvases: distance from the camera
  };
  std::vector<Drawn> drawn;
  for (Canvas* c : Canvas::all()) {
    // Labels in the world never take the pointer: a hit test need not place them.
    if (!c->isActiveAndEnabled() || (pointerOnly && c->worldSpace())) continue;
    Canvas::Root r = c->worldSpace() ? c->root() : Canvas::Root{};
    if (r.visible) drawn.push_back({c, r.depth});
  }
  // World labels lie under the screens, the farthest first; screens by sorting order, then creation.
  std::sort(drawn.begin(), drawn.end(), [](const Drawn& x, const Drawn& y) {
    const Canvas *a = x.canvas, *b = y.canvas;
    if (a->worldSpace() != b->worldSpace()) return a->worldSpace();
    if (a->worldSpace() && x.depth != y.depth) return x.depth > y.depth;
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->serial() < b->serial();
  });
  for (const Drawn& d : drawn) canvases_.push_back(d.canvas);
  for (Canvas* c : canvases_) {
    GameObject* above = c->gameObject()->parent();
    GroupState group = above ? GroupStateOf(*above) : GroupState{};
    if (c->worldSpace()) group.blocksRaycasts = false;  // labels in the world never take the pointer
    visit(c->gameObject(), nullptr, c, group, true);
  }
}

Placement UISystem::placement(const Node& n) { return Placement{n.rect->rect_, n.rect->toScreen_, n.group.alpha}; }

Graphic* UISystem::Raycast(vec2 pixels) {
  collect(true);
  for (size_t n = nodes_.size(); n-- > 0;) {
    const Node& node = nodes_[n];
    if (!node.group.blocksRaycasts || node.graphicCount == 0) continue;
    const glm::mat3& m = node.rect->toScreen_;
    if (std::fabs(glm::determinant(m)) < 1e-12f) continue;
    if (!node.rect->rect_.Contains(vec2(glm::inverse(m) * vec3(pixels, 1.0f)))) continue;
    for (uint32_t i = node.graphicCount; i-- > 0;)
      if (Graphic* g = graphics_[node.firstGraphic + i]; g->raycastTarget) return g;
  }
  return nullptr;
}

GameObject* UISystem::PressReceiverAt(vec2 pixels) { return Receiver(TargetAt(pixels, Raycast(pixels)), PointerEvents::Press); }

PointerEventData UISystem::event(const Gesture& g, vec2 position) {
  PointerEventData e;
  e.position = position;
  e.delta = position - g.lastPosition;
  e.pressPosition = g.pressPosition;
  e.pressed = g.pressTarget.get();
  e.dragging = g.dragging;
  e.source = g.source;
  return e;
}

GameObject* UISystem::WorldTargetAt(vec2 pixels) {
  return WorldObjectAt(pixels, [](GameObject* g) { return Receiver(g, PointerEvents::All) != nullptr; });
}

GameObject* UISystem::TargetAt(vec2 pixels, Graphic* uiHit) { return uiHit ? uiHit->gameObject() : WorldTargetAt(pixels); }

void UISystem::pointerDown(Gesture& g, vec2 pos, GameObject* hitObject, bool inWorld) {
  g.pressing = true;
  g.dragging = false;
  g.pressPosition = g.lastPosition = pos;
  g.pressTarget = Receiver(hitObject, PointerEvents::Press);
  g.dragTarget = Receiver(hitObject, PointerEvents::Drag);
  g.inWorld = inWorld && (g.pressTarget || g.dragTarget);
  Button* control = g.pressTarget ? g.pressTarget->GetComponent<Button>() : nullptr;
  EventSystem::SetSelectedGameObject(control && control->IsInteractable() ? g.pressTarget.get() : nullptr);
  Send(g.pressTarget, PointerEvents::Press, &PointerHandler::OnPointerDown, event(g, pos));
}

void UISystem::pointerUp(Gesture& g, vec2 pos, GameObject* hitObject) {
  PointerEventData e = event(g, pos);
  Send(g.pressTarget, PointerEvents::Press, &PointerHandler::OnPointerUp, e);
  if (g.pressTarget && !g.dragging && Receiver(hitObject, PointerEvents::Press) == g.pressTarget.get()) {
    // A control traces its own click; an object in the world is traced here, named before it may go.
    if (g.inWorld) Trace::Emit("tap_object", {{"object", g.pressTarget->name()}, {"by", g.source}});
    Send(g.pressTarget, PointerEvents::Press, &PointerHandler::OnPointerClick, e);
  }
  if (g.dragging) Send(g.dragTarget, PointerEvents::Drag, &PointerHandler::OnEndDrag, e);
  g.pressing = g.dragging = g.inWorld = false;
  g.pressTarget = g.dragTarget = nullptr;
}

void UISystem::cutOff(Gesture& g) {
  if (!g.pressing) return;
  PointerEventData e = event(g, g.lastPosition);
  // Cleared first: a handler may pause or reset again from inside.
  Ref<GameObject> pressTarget = g.pressTarget, dragTarget = g.dragTarget;
  const bool dragging = g.dragging;
  g.pressing = g.dragging = false;
  g.pressTarget = g.dragTarget = nullptr;
  Send(pressTarget, PointerEvents::Press, &PointerHandler::OnPointerUp, e);
  if (dragging) Send(dragTarget, PointerEvents::Drag, &PointerHandler::OnEndDrag, e);
}

void UISystem::OnApplicationPause(bool paused) {
  if (paused) cutOff(pointer_);
}

void UISystem::ProcessInput() {
  const bool down = Input::GetMouseButtonDown(), held = Input::GetMouseButton(), up = Input::GetMouseButtonUp();
  Gesture& g = pointer_;
  if (!down && !held && !up) {
    EventSystem::SetPointerOverUI(false);
    cutOff(g);
    return;
  }
  const vec2 pos = Input::mousePosition();
  // A finger only held needs the hit test for nothing but the over-UI flag: that is left to a query.
  Graphic* hit = down || up ? Raycast(pos) : nullptr;
  if (down) {
    pointerDown(g, pos, TargetAt(pos, hit), !hit);
    EventSystem::SetPointerOverUI(hit || g.inWorld);
    return;
  }
  // A press an object in the world took stays off the game's taps until it is released.
  const bool worldPress = g.pressing && g.inWorld;
  if (up) {
    EventSystem::SetPointerOverUI(hit || worldPress);
  } else {
    // Looked up when asked, so a query left from an engine that is gone answers for no UI.
    EventSystem::SetPointerOverUIQuery([pos, worldPress] {
      UISystem* ui = Engine::Exists() ? Engine::Get().GetSystem<UISystem>() : nullptr;
      return worldPress || (ui && ui->Raycast(pos));
    });
  }
  if (!g.pressing) return;  // held since before the UI saw a press

  if (!g.dragging && g.dragTarget && glm::length(pos - g.pressPosition) >= kDragThreshold) {
    g.dragging = true;
    Send(g.dragTarget, PointerEvents::Drag, &PointerHandler::OnBeginDrag, event(g, pos));
    // A drag taken by another object ends the press without a click.
    if (g.pressTarget && g.pressTarget.get() != g.dragTarget.get()) {
      Send(g.pressTarget, PointerEvents::Press, &PointerHandler::OnPointerUp, event(g, pos));
      g.pressTarget = nullptr;
    }
  }
  if (g.dragging && pos != g.lastPosition) Send(g.dragTarget, PointerEvents::Drag, &PointerHandler::OnDrag, event(g, pos));

  // Only a press the world took can end in a click on the world.
  if (up) pointerUp(g, pos, hit ? hit->gameObject() : g.inWorld ? WorldTargetAt(pos) : nullptr);
  else g.lastPosition = pos;
}

void UISystem::Render() {
  if (!headless_) BuildDrawList(UIDrawList());
}

void UISystem::OnSceneUnloaded() { pointer_ = Gesture{}; }

void UISystem::BuildDrawList(DrawList2D& list) {
  list.Clear();
  collect();
  for (const Node& n : nodes_)
    if (n.button && n.button->isActiveAndEnabled()) n.button->ApplyTint(n.group.interactable && n.button->interactable);
  for (const Node& n : nodes_)
    for (uint32_t i = 0; i < n.graphicCount; ++i) graphics_[n.firstGraphic + i]->Prepare(placement(n));
  GlyphAtlas& atlas = Font::Default().atlas();
  UIMeshBuilder mesh(list, atlas.whiteUV());
  for (const Node& n : nodes_)
    for (uint32_t i = 0; i < n.graphicCount; ++i) graphics_[n.firstGraphic + i]->Populate(mesh, placement(n));
}

std::string UISystem::whyNotPressable(const Button& button, vec2 centre) {
  if (!button.IsInteractable()) return "not interactable";
  if (centre.x < 0 || centre.y < 0 || centre.x > Screen::width || centre.y > Screen::height) return "off-screen";
  Graphic* hit = Raycast(centre);
  GameObject* receiver = Receiver(hit ? hit->gameObject() : nullptr, PointerEvents::Press);
  if (receiver == button.gameObject()) return "";
  if (!hit) return "not reachable by the pointer";
  return "covered by " + hit->gameObject()->name();
}

PressResult UISystem::PressBinding(const std::string& binding, bool tap) {
  collect();
  // Raycasts collect the nodes afresh, so the candidates are taken first.
  std::vector<std::pair<Ref<GameObject>, vec2>> candidates;
  for (const Node& n : nodes_)
    if (n.button && n.button->isActiveAndEnabled() && n.button->binding() == binding && n.rect)
      candidates.emplace_back(n.object, vec2(n.rect->toScreen_ * vec3(n.rect->rect_.center(), 1.0f)));
  if (candidates.empty()) return {false, "no shown control is bound to it"};
  std::string firstReason;
  for (auto& [object, centre] : candidates) {
    Button* button = object ? object->GetComponent<Button>() : nullptr;
    if (!button) continue;
    std::string why = whyNotPressable(*button, centre);
    if (why.empty()) {
      if (tap) {
        // The tap's own gesture leaves a finger that is down elsewhere as it was.
        Gesture press;
        press.source = "script";
        Graphic* hit = Raycast(centre);
        pointerDown(press, centre, hit ? hit->gameObject() : nullptr, false);
        hit = Raycast(centre);
        pointerUp(press, centre, hit ? hit->gameObject() : nullptr);
      }
      return {true, ""};
    }
    if (firstReason.empty()) firstReason = why;
  }
  return {false, firstReason.empty() ? "no shown control is bound to it" : firstReason};
}

}  // namespace engine
