#pragma once
// The claim panel that shows a won skin or weapon. This first version only leaves through the hub.
#include "engine/scene/GameObject.h"

namespace game {

class ClaimOutfitPanel : public engine::Component {
 public:
  void Close();
};

}  // namespace game
