#include "level/PoolingSystem.h"

#include <algorithm>
#include <array>

#include "core/DataManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Template.h"

namespace game {

namespace {

constexpr std::array<const char*, 15> kEnumPrefabNames = {
    "Fx_Explosive", "Fx_ExplosiveEnemy", "Fx_Text", "Fx_Gold", "Fx_Explosive_Gold",
    "Fx_Tnt", "Fx_Build", "Fx_Build_Island", "Fx_JumpBoots", "Fx_Explosive_Island",
    "Fx_Explosive_TreeFake", "Fx_GoldEarn", "Fx_ExplosiveEnemy_Yellow", "fx_Swim", "Prefab_Arrow"};

// Effects and structures appear half a unit short of the point asked for, towards the camera side.
constexpr engine::vec3 kSpawnOffset{0.0f, 0.0f, -0.5f};

}  // namespace

bool EnumPrefabFromName(const std::string& name, EnumPrefab& out) {
  for (size_t i = 0; i < kEnumPrefabNames.size(); ++i)
    if (name == kEnumPrefabNames[i]) {
      out = static_cast<EnumPrefab>(i);
      return true;
    }
  return false;
}

void PoolingSystem::Awake() {
  instance = this;
  if (DataManager::Instance) dicPrefab = DataManager::Instance->dicPrefab;
}

void PoolingSystem::ReadFields(engine::FieldReader& f) {
  f.ReadRef("pools", pools);
  f.ReadRef("fx_GoldEarn", fx_GoldEarn);
  const nlohmann::json& list = f.Raw("Prefabs");
  if (list.is_null()) return;
  if (!list.is_array()) {
    f.Error("Prefabs", "expected a list of {\"id\": effect name, \"prefab\": template name}");
    return;
  }
  Prefabs.clear();
  for (size_t i = 0; i < list.size(); ++i) {
    const nlohmann::json& e = list[i];
    ObjPrefab p;
    if (!e.is_object() || !e.contains("id") || !e["id"].is_string() || !EnumPrefabFromName(e["id"].get<std::string>(), p.id)) {
      f.ErrorAt(e.is_object() && e.contains("id") ? e["id"] : e, "\"id\" must name an effect (\"Fx_Gold\", \"Fx_Text\", ...)");
      continue;
    }
    if (!e.contains("prefab") || !e["prefab"].is_string()) {
      f.ErrorAt(e.contains("prefab") ? e["prefab"] : e, "\"prefab\" must name a template");
      continue;
    }
    p.prefab = e["prefab"].get<std::string>();
    if (!engine::TemplateLibrary::Get().Has(p.prefab)) f.ErrorAt(e["prefab"], "no template \"" + p.prefab + "\"");
    Prefabs.push_back(std::move(p));
  }
  // Effects are spawned by id all through play: every one needs its template.
  for (size_t id = 0; id < kEnumPrefabNames.size(); ++id)
    if (!FindPrefab(static_cast<EnumPrefab>(id))) f.Error("Prefabs", std::string("no entry for the effect ") + kEnumPrefabNames[id]);
}

engine::Transform& PoolingSystem::idleParent() { return pools ? *pools.get() : transform(); }

const std::string* PoolingSystem::FindPrefab(EnumPrefab id) const {
  for (const ObjPrefab& p : Prefabs)
    if (p.id == id) return &p.prefab;
  return nullptr;
}

// The oldest idle instance of the template, or a fresh copy named exactly as the template. Either way
// it is not yet active, so that its OnEnable (an effect's burst) runs where the caller puts it: a fresh
// copy waits under an inactive holder until `activate` moves it to the top of the scene.
engine::GameObject* PoolingSystem::take(const std::string& key) {
  auto& queue = hashTableObjects[key];
  while (!queue.empty()) {
    engine::GameObject* g = queue.front().get();
    queue.pop_front();
    if (g) return g;  // an instance destroyed while idle is skipped
  }
  if (!freshHolder_) {
    freshHolder_ = engine::GameObject::Create("FreshCopies", &transform());
    freshHolder_->SetActive(false);
  }
  engine::GameObject* g = engine::TemplateLibrary::Get().Instantiate(key, &freshHolder_->transform());
  if (!g) return nullptr;
  g->SetName(key);
  ++copiesMade[key];
  return g;
}

void PoolingSystem::activate(engine::GameObject& g) {
  if (g.parent() == freshHolder_.get()) g.transform().SetParent(nullptr, true);
  g.SetActive(true);
}

engine::GameObject* PoolingSystem::Spawn_Object(const std::string& _obj) {
  engine::GameObject* g = take(_obj);
  if (g) activate(*g);
  return g;
}

engine::GameObject* PoolingSystem::Spawn_Object(const std::string& _obj, engine::vec3 position, engine::quat rotation) {
  engine::GameObject* g = take(_obj);
  if (!g) return nullptr;
  // Placed while it still sleeps (idle under `pools`, or fresh under the inactive holder).
  g->transform().SetPosition(position);
  g->transform().SetRotation(rotation);
  if (g->parent() != freshHolder_.get()) g->transform().SetParent(nullptr, true);
  activate(*g);
  return g;
}

engine::GameObject* PoolingSystem::SpawnOnNewPooling(EnumPrefab _id, engine::vec3 _pos) {
  const std::string* prefab = FindPrefab(_id);
  if (!prefab) {
    engine::Log::Error("the pool has no template for effect {}", kEnumPrefabNames[static_cast<size_t>(_id)]);
    return nullptr;
  }
  engine::GameObject* g = take(*prefab);
  if (!g) return nullptr;
  g->transform().SetPosition(_pos + kSpawnOffset);
  activate(*g);
  return g;
}

engine::GameObject* PoolingSystem::Instantiate(ID _id, engine::vec3 _pos) {
  auto it = dicPrefab.find(_id);
  if (it == dicPrefab.end() || it->second.prefab.empty()) {
    engine::Log::Error("the pool has no structure template for id {}", static_cast<int>(_id));
    return nullptr;
  }
  engine::GameObject* g = take(it->second.prefab);
  if (!g) return nullptr;
  g->transform().SetPosition(_pos + kSpawnOffset);
  activate(*g);
  return g;
}

void PoolingSystem::SpawnAwake(EnumPrefab _id) {
  const std::string* prefab = FindPrefab(_id);
  if (!prefab) {
    engine::Log::Error("the pool has no template for effect {}", kEnumPrefabNames[static_cast<size_t>(_id)]);
    return;
  }
  engine::GameObject* g = take(*prefab);
  if (!g) return;
  g->SetActive(false);
  RemoveObject(g, 0.5f);
}

void PoolingSystem::RemoveObject(engine::GameObject* _object) {
  if (!_object || !_object->isAlive()) return;
  _object->SetActive(false);
  auto& queue = hashTableObjects[_object->name()];
  _object->transform().SetParent(&idleParent(), true);
  // A second return of an idle object (a delayed return landing after an early one) must not queue
  // it twice, or two callers would be handed the same instance.
  if (std::any_of(queue.begin(), queue.end(), [&](const auto& idle) { return idle.get() == _object; })) return;
  queue.emplace_back(_object);
}

void PoolingSystem::RemoveObject(engine::GameObject* _object, float waitTime, int) {
  if (!_object || !_object->isAlive()) return;
  _lstObjRemove.emplace_back(_object);
  StartCoroutine(IE_RemoveLater(engine::Ref<engine::GameObject>(_object), waitTime));
}

engine::Routine PoolingSystem::IE_RemoveLater(engine::Ref<engine::GameObject> obj, float waitTime) {
  co_await engine::Yielders::Get(waitTime);
  auto it = std::find_if(_lstObjRemove.begin(), _lstObjRemove.end(), [&](const auto& r) { return r.get() == obj.get(); });
  if (it != _lstObjRemove.end()) _lstObjRemove.erase(it);
  std::erase_if(_lstObjRemove, [](const engine::Ref<engine::GameObject>& r) { return !r; });
  RemoveObject(obj.get());
}

void PoolingSystem::Spawn_FX_GoldEarn(bool _b) {
  if (!fx_GoldEarn) return;
  fx_GoldEarn->SetActive(false);
  if (_b) fx_GoldEarn->SetActive(true);
  // A new show gets its full second even if an earlier one is still counting down.
  if (goldEarnRoutine_) StopCoroutine(goldEarnRoutine_);
  goldEarnRoutine_ = StartCoroutine(IE_GoldEarnOff());
}

engine::Routine PoolingSystem::IE_GoldEarnOff() {
  co_await engine::Yielders::Get(1.0f);
  if (fx_GoldEarn) fx_GoldEarn->SetActive(false);
}

}  // namespace game
