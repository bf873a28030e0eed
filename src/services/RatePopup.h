#pragma once
// The five-star rating prompt. This first version shows the popup and closes it; the stars and the
// store page come with its own work.
#include "engine/scene/GameObject.h"

namespace game {

class RatePopup : public engine::Component {
 public:
  void Hide();
};

}  // namespace game
