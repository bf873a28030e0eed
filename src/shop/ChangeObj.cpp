/*
 * Numbers the listed objects by position; a null entry still uses its number, so with entry 1 null
 * the names are Cube (0) and Cube (2).
 */
#include "shop/ChangeObj.h"

#include <string>

#include "engine/scene/Template.h"

namespace game {

void ChangeObj::ReadFields(engine::FieldReader& f) { f.ReadRefs("listfather", listfather); }

void ChangeObj::Start() {
  for (size_t i = 0; i < listfather.size(); ++i)
    if (listfather[i]) listfather[i]->gameObject()->SetName("Cube (" + std::to_string(i) + ")");
}

}  // namespace game
