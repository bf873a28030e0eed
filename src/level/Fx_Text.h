#pragma once
// The pooled floating text ("+20", "+1"): `Show` sets its label, drawn by its UI text.
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

class Fx_Text : public engine::Component {
 public:
  std::string label;
  engine::Ref<engine::Text> txtLabel;

  void Show(const std::string& text);
  void ReadFields(engine::FieldReader& f) override;
};

}  // namespace game
