/*
 * Takes pieces for layout elements from the pool, poses them, and clears a parent again. Spawning
 * and posing are separate steps, so a loader can set up a piece, or hand it back, before it is
 * posed.
 */
#include "level/LevelPieces.h"

#include "engine/core/Log.h"
#include "level/PoolingSystem.h"
#include "level/PrefabRegister.h"

namespace game {

engine::GameObject* SpawnElement(const MapElement& element, engine::Transform& parent) {
  PrefabRegister* registry = PrefabRegister::Ins.get();
  PoolingSystem* pool = PoolingSystem::instance.get();
  if (!registry || !pool) {
    engine::Log::Error("cannot place \"{}\": no {} in the scene", element.name, registry ? "pool" : "template registry");
    return nullptr;
  }
  // The element's name is only an id; the pool is asked for the template name that the registry
  // maps it to.
  const std::string* prefab = registry->GetPrefab(element.name);
  if (!prefab) return nullptr;
  engine::GameObject* piece = pool->Spawn_Object(*prefab);
  if (piece) piece->transform().SetParent(&parent, false);
  return piece;
}

void PlaceElement(engine::GameObject& piece, const MapElement& element) {
  engine::Transform& t = piece.transform();
  t.SetLocalPosition(element.localPosition);
  t.SetLocalEulerAngles(element.localRotation);
  t.SetLocalScale(element.localScale);
}

void ReturnChildren(engine::Transform& parent, int firstIndex) {
  PoolingSystem* pool = PoolingSystem::instance.get();
  // Counting down keeps the remaining indices valid while children leave the parent: with 6
  // children and firstIndex 4 it handles 5, then 4, and leaves 0 to 3.
  for (int i = parent.childCount() - 1; i >= firstIndex; --i) {
    engine::GameObject* child = parent.GetChild(i)->gameObject();
    if (MadeForOneLevel(child->name()))
      engine::Destroy(child);
    else if (pool)
      pool->RemoveObject(child);
    else
      engine::DestroyImmediate(child);  // no pool to take it back: it must not stay in the level
  }
}

}  // namespace game
