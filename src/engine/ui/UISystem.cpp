#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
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

void UISystem::collect() {
  nodes_.clear();
  graphics_.clear();
  canvases_.clear();
  struct Drawn {
    Canvas* canvas;
    float depth;  // world canvases: distance from the camera
  };
  std::vector<Drawn> drawn;
  for (Canvas* c : Canvas::all()) {
    if (!c->isActiveAndEnabled()) continue;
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
  collect();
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

PointerEventData UISystem::event(vec2 position) const {
  PointerEventData e;
  e.position = position;
  e.delta = position - lastPosition_;
  e.pressPosition = pressPosition_;
  e.pressed = pressTarget_.get();
  e.dragging = dragging_;
  return e;
}

void UISystem::ProcessInput() {
  const bool down = Input::GetMouseButtonDown(), held = Input::GetMouseButton(), up = Input::GetMouseButtonUp();
  if (!down && !held && !up) {
    EventSystem::SetPointerOverUI(false);
    pressing_ = dragging_ = false;
    return;
  }
  const vec2 pos = Input::mousePosition();
  Graphic* hit = Raycast(pos);
  GameObject* hitObject = hit ? hit->gameObject() : nullptr;
  EventSystem::SetPointerOverUI(hit != nullptr);

  if (down) {
    pressing_ = true;
    dragging_ = false;
    pressPosition_ = lastPosition_ = pos;
    pressTarget_ = Receiver(hitObject, PointerEvents::Press);
    dragTarget_ = Receiver(hitObject, PointerEvents::Drag);
    Button* control = pressTarget_ ? pressTarget_->GetComponent<Button>() : nullptr;
    EventSystem::SetSelectedGameObject(control && control->IsInteractable() ? pressTarget_.get() : nullptr);
    Send(pressTarget_, PointerEvents::Press, &PointerHandler::OnPointerDown, event(pos));
    return;
  }
  if (!pressing_) return;  // held since before the UI saw a press

  if (!dragging_ && dragTarget_ && glm::length(pos - pressPosition_) >= kDragThreshold) {
    dragging_ = true;
    Send(dragTarget_, PointerEvents::Drag, &PointerHandler::OnBeginDrag, event(pos));
    // A drag taken by another object ends the press without a click.
    if (pressTarget_ && pressTarget_.get() != dragTarget_.get()) {
      Send(pressTarget_, PointerEvents::Press, &PointerHandler::OnPointerUp, event(pos));
      pressTarget_ = nullptr;
    }
  }
  if (dragging_ && pos != lastPosition_) Send(dragTarget_, PointerEvents::Drag, &PointerHandler::OnDrag, event(pos));

  if (up) {
    PointerEventData e = event(pos);
    Send(pressTarget_, PointerEvents::Press, &PointerHandler::OnPointerUp, e);
    if (pressTarget_ && !dragging_ && Receiver(hitObject, PointerEvents::Press) == pressTarget_.get())
      Send(pressTarget_, PointerEvents::Press, &PointerHandler::OnPointerClick, e);
    if (dragging_) Send(dragTarget_, PointerEvents::Drag, &PointerHandler::OnEndDrag, e);
    pressing_ = dragging_ = false;
    pressTarget_ = dragTarget_ = nullptr;
  }
  lastPosition_ = pos;
}

void UISystem::Render() {
  if (!headless_) BuildDrawList(UIDrawList());
}

void UISystem::OnSceneUnloaded() {
  pressing_ = dragging_ = false;
  pressTarget_ = dragTarget_ = nullptr;
}

void UISystem::BuildDrawList(DrawList2D& list) {
  list.Clear();
  collect();
  for (const Node& n : nodes_)
    if (n.button && n.button->isActiveAndEnabled()) n.button->ApplyTint(n.group.interactable && n.button->interactable);
  for (const Node& n : nodes_)
    for (uint32_t i = 0; i < n.graphicCount; ++i) graphics_[n.firstGraphic + i]->Prepare(placement(n));
  GlyphAtlas& atlas = Font::Default().atlas();
  UIMeshBuilder mesh(list, atlas.texture().get(), atlas.whiteUV());
  for (const Node& n : nodes_)
    for (uint32_t i = 0; i < n.graphicCount; ++i) graphics_[n.firstGraphic + i]->Populate(mesh, placement(n));
}

bool UISystem::PressBinding(const std::string& binding) {
  collect();
  for (const Node& n : nodes_) {
    Button* b = n.button;
    if (!b || !b->isActiveAndEnabled() || !b->interactable || b->binding() != binding) continue;
    if (!n.group.interactable || !n.group.blocksRaycasts) continue;
    EventSystem::SetSelectedGameObject(n.object);
    return b->Press();
  }
  return false;
}

}  // namespace engine
