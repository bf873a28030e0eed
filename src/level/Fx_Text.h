#pragma once
// The pooled floating text ("+20", "+1"): `Show` sets its label.
#include <string>

#include "engine/scene/Component.h"

namespace game {

class Fx_Text : public engine::Component {
 public:
  std::string label;

  void Show(const std::string& text) { label = text; }
  void ReadFields(engine::FieldReader& f) override;
};

}  // namespace game
