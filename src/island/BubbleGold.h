#pragma once
// The gold bubble over a walking animal: a tap pays 100 gold and sends the animal round its loop again
// (its walk clip brings the bubble back). A finger reaches it through its collider.
#include "engine/scene/GameObject.h"
#include "engine/ui/PointerHandler.h"

namespace game {

class AnimalMove;

class BubbleGold : public engine::Component, public engine::PointerHandler {
 public:
  static constexpr int kGold = 100;

  engine::Ref<AnimalMove> animalMove;

  void ReadFields(engine::FieldReader& f) override;
  void Button_Claim();

  unsigned pointerEvents() const override { return engine::PointerEvents::Press; }
  void OnPointerClick(const engine::PointerEventData&) override { Button_Claim(); }
};

}  // namespace game
