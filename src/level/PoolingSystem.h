#pragma once
// The shared object pool: one first-in-first-out queue of idle instances per template name. Every
// instance it makes bears exactly its template's name, which is how a returning object finds its queue,
// so an object must keep its name while it is out of the pool.
#include <deque>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/GameTables.h"
#include "core/Tables.h"
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

namespace game {

// The pooled effects, looked up through `PoolingSystem::Prefabs`.
enum class EnumPrefab : int {
  Fx_Explosive = 0,
  Fx_ExplosiveEnemy = 1,
  Fx_Text = 2,
  Fx_Gold = 3,
  Fx_Explosive_Gold = 4,
  Fx_Tnt = 5,
  Fx_Build = 6,
  Fx_Build_Island = 7,
  Fx_JumpBoots = 8,
  Fx_Explosive_Island = 9,
  Fx_Explosive_TreeFake = 10,
  Fx_GoldEarn = 11,
  Fx_ExplosiveEnemy_Yellow = 12,
  fx_Swim = 13,
  Prefab_Arrow = 14,
};

// The value's name as the content writes it ("Fx_Gold"); false for an unknown name.
bool EnumPrefabFromName(const std::string& name, EnumPrefab& out);

struct ObjPrefab {
  EnumPrefab id = EnumPrefab::Fx_Explosive;
  std::string prefab;  // template name
};

class PoolingSystem : public engine::Component {
 public:
  static inline engine::Ref<PoolingSystem> instance;

  engine::Ref<engine::Transform> pools;  // where idle instances wait; the pool's own object when unset
  std::unordered_map<std::string, std::deque<engine::Ref<engine::GameObject>>> hashTableObjects;
  std::vector<ObjPrefab> Prefabs;
  std::map<ID, Prefab> dicPrefab;
  engine::Ref<engine::GameObject> fx_GoldEarn;
  std::vector<engine::Ref<engine::GameObject>> _lstObjRemove;
  // How many copies of each template the pool has made: once play is warm these stop growing.
  std::unordered_map<std::string, int> copiesMade;

  void Awake() override;
  void ReadFields(engine::FieldReader& f) override;

  // An active instance of the template, left where it is (a reused one still hangs under `pools`).
  engine::GameObject* Spawn_Object(const std::string& _obj);
  // The same, at the top of the scene at `position` and `rotation`, placed before it wakes: a body
  // starts there instead of being swept from where it waited.
  engine::GameObject* Spawn_Object(const std::string& _obj, engine::vec3 position, engine::quat rotation);
  // An active instance of the effect at `_pos` moved 0.5 towards -z; nullptr for an unlisted effect.
  engine::GameObject* SpawnOnNewPooling(EnumPrefab _id, engine::vec3 _pos);
  // An active instance of the structure's template at `_pos` moved 0.5 towards -z.
  engine::GameObject* Instantiate(ID _id, engine::vec3 _pos);
  // Makes (or takes) one instance of the effect and puts it back after half a second.
  void SpawnAwake(EnumPrefab _id);
  // Back to the pool at once: deactivated, under `pools`, at the end of its template's queue.
  void RemoveObject(engine::GameObject* _object);
  // Back to the pool after `waitTime` seconds, on the pool's own routine; `childCount` is not used.
  void RemoveObject(engine::GameObject* _object, float waitTime, int childCount = 0);
  // Restarts the gold-earn effect when `_b` (off, then on) and switches it off after a second.
  void Spawn_FX_GoldEarn(bool _b);

  const std::string* FindPrefab(EnumPrefab id) const;

 private:
  engine::GameObject* take(const std::string& key);
  void activate(engine::GameObject& g);
  engine::Transform& idleParent();
  engine::Routine IE_RemoveLater(engine::Ref<engine::GameObject> obj, float waitTime);
  engine::Routine IE_GoldEarnOff();

  engine::Coroutine goldEarnRoutine_;
  engine::Ref<engine::GameObject> freshHolder_;
};

}  // namespace game
