/*
 * Breaks tree blocks that stay in contact with the dam. The block is searched for from the touched
 * object upwards, so a tagged child will do.
 */
#include "obstacles/DeadDam.h"

#include "core/GameTables.h"
#include "engine/physics/Collision.h"
#include "engine/scene/GameObject.h"
#include "obstacles/PuzzleCube.h"

namespace game {

void DeadDam::OnCollisionStay(const engine::Collision& c) {
  if (!c.gameObject || !c.gameObject->CompareTag(Tag::Puzzle_Cube)) return;
  if (PuzzleCube* block = c.gameObject->GetComponentInParent<PuzzleCube>()) block->Break();
}

}  // namespace game
