#pragma once
// The gold bubble over a walking animal: a tap pays 100 gold and sends the animal round its loop again
// (its walk clip brings the bubble back).
#include "engine/scene/GameObject.h"

namespace game {

class AnimalMove;

class BubbleGold : public engine::Component {
 public:
  static constexpr int kGold = 100;

  engine::Ref<AnimalMove> animalMove;

  void ReadFields(engine::FieldReader& f) override;
  void Button_Claim();
};

}  // namespace game
