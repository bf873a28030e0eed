#pragma once
// A marker bubble over one target of the rival island. A tap on its collider (or a press of its
// control) chooses the target: the bubble goes, and the catapult is sent at the target it marks.
#include "engine/scene/GameObject.h"
#include "engine/ui/PointerHandler.h"

namespace game {

class BubbleChat : public engine::Component, public engine::PointerHandler {
 public:
  engine::Ref<engine::Transform> transTarget;  // the target slot it marks; the catapult aims at it
  engine::Ref<engine::GameObject> objBubble;   // the visible marker (its collider takes the tap)
  bool isDead = false;                         // hit, or chosen for the throw under way

  void ReadFields(engine::FieldReader& f) override;

  unsigned pointerEvents() const override { return engine::PointerEvents::Press; }
  void OnPointerClick(const engine::PointerEventData&) override { Button_Shot(); }

  void Button_Shot();
  void Show();
  void Hide();
  // A fresh raid: the target stands again and its marker shows.
  void Show_Building();
  bool isShown() const;
};

}  // namespace game
