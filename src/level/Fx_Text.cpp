#include "level/Fx_Text.h"

#include "engine/scene/Template.h"

namespace game {

void Fx_Text::ReadFields(engine::FieldReader& f) {
  f.Read("label", label);
  f.ReadRef("txtLabel", txtLabel);
}

void Fx_Text::Show(const std::string& text) {
  label = text;
  if (txtLabel) txtLabel->SetText(text);
}

}  // namespace game
