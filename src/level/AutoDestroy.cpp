/*
 * Starts a timed wait at each enable, then returns the object to the pool, or leaves it alone
 * without a pool.
 */
#include "level/AutoDestroy.h"

#include "engine/scene/Template.h"
#include "level/PoolingSystem.h"

namespace game {

void AutoDestroy::ReadFields(engine::FieldReader& f) { f.Read("time", time); }

void AutoDestroy::OnEnable() { StartCoroutine(IE_Return()); }

engine::Routine AutoDestroy::IE_Return() {
  co_await engine::Yielders::Get(time);
  if (PoolingSystem::instance) PoolingSystem::instance->RemoveObject(gameObject());
}

}  // namespace game
