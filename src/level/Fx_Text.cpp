#include "level/Fx_Text.h"

#include "engine/scene/Template.h"

namespace game {

void Fx_Text::ReadFields(engine::FieldReader& f) { f.Read("label", label); }

}  // namespace game
