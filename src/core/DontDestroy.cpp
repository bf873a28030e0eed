/*
 * Applies the isTest choice once on waking, either keeping the object across scene loads or
 * destroying it immediately.
 */
#include "core/DontDestroy.h"

#include "engine/scene/Template.h"

namespace game {

void DontDestroy::ReadFields(engine::FieldReader& f) { f.Read("isTest", isTest); }

void DontDestroy::Awake() {
  if (isTest)
    engine::DontDestroyOnLoad(gameObject());
  else
    engine::DestroyImmediate(gameObject());
}

}  // namespace game
