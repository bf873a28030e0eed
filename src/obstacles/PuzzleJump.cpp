/*
 * Fills the jump pad's impulse and buff flag from its template fields.
 */
#include "obstacles/PuzzleJump.h"

#include "engine/scene/Template.h"

namespace game {

void PuzzleJump::ReadFields(engine::FieldReader& f) {
  f.Read("forceJump", forceJump);
  f.Read("isBuff", isBuff);
}

}  // namespace game
