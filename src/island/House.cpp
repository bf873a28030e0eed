#include "island/House.h"

#include <algorithm>
#include <cstdint>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "obstacles/Feedback.h"
#include "services/SoundController.h"
#include "runner/CameraManager.h"
#include "runner/InputMove.h"

namespace game {

void House::ReadFields(engine::FieldReader& f) {
  f.ReadRef("transRota", transRota);
  f.ReadRef("hitBox", hitBox);
  f.Read("speedRotate", speedRotate);
  f.Read("timeBuild", timeBuild);
}

void House::Awake() { authoredTimeBuild_ = timeBuild; }

// The structure stands on the level's end piece, which comes from the pool: every activation is a new
// level, so the structure is read from the record afresh each time.
void House::OnEnable() {
  Ins = this;
  autoBuild = false;
  _ratioBuild = 0;
  timeBuild = authoredTimeBuild_;
  if (hitBox) hitBox->SetEnabled(true);
  if (transRota) transRota->SetLocalRotation(engine::quat(1, 0, 0, 0));
  createStructure();
}

void House::OnDisable() {
  // Deferred: the structure hangs below this object, which is being switched off right now.
  if (transHouse) engine::Destroy(transHouse->gameObject());
  transHouse = nullptr;
  if (Ins.get() == this) Ins = nullptr;
}

void House::createStructure() {
  entryIndex_ = -1;
  _ratioOld = 0;
  blockStart = 0;
  DataManager* data = DataManager::Instance.get();
  if (!data || data->playerData.buildComplete.empty()) return;
  entryIndex_ = static_cast<int>(data->playerData.buildComplete.size()) - 1;
  const BuildComplete& entry = data->playerData.buildComplete[entryIndex_];
  _ratioOld = entry.ratio;
  idBuild = static_cast<ID>(entry.id);
  blockStart = entry.block;

  std::string prefab = data->Get_Prefab_From_Island(idBuild);
  engine::GameObject* structure =
      prefab.empty() ? nullptr : engine::TemplateLibrary::Get().Instantiate(prefab, transRota ? transRota.get() : &transform());
  if (!structure) {
    engine::Log::Error("House: no structure template for id {}", entry.id);
    return;
  }
  transHouse = &structure->transform();
  // The record is checked at load; a block count beyond this structure must still never index outside it.
  blockStart = std::clamp(blockStart, 0, transHouse->childCount());
  for (int i = 0; i < transHouse->childCount(); ++i) transHouse->GetChild(i)->gameObject()->SetActive(i < blockStart);
}

int House::blockCount() const { return transHouse ? transHouse->childCount() : 0; }

House::BuildResult House::Build_Target(int placed, int wood, int blockCount) {
  // Wide, so a count near the int limit cannot wrap into a small or negative one.
  const std::int64_t reached = std::int64_t{std::max(placed, 0)} + std::max(wood, 0);
  if (reached < blockCount) return {static_cast<int>(reached), static_cast<int>(reached * 100 / blockCount)};
  return {blockCount, 100};
}

void House::AutoBuilder(std::function<void()> _action) {
  if (autoBuild) return;
  if (hitBox) hitBox->SetEnabled(false);
  StartCoroutine(IE_Build(std::move(_action)));
  autoBuild = true;
  if (CameraManager* camera = CameraManager::instance.get()) camera->Show_EndGame();
}

engine::Routine House::IE_Build(std::function<void()> _action) {
  _ratioBuild = 100;
  GameManager* flow = GameManager::instance.get();
  InputMove* runner = InputMove::instance.get();
  engine::vec3 start = runner ? runner->transform().position() : engine::vec3(0.0f);
  int wood = flow ? flow->valueWood : 0;
  if (wood > kQuickBuildWood) timeBuild = kQuickBuildTime;

  BuildResult target = Build_Target(blockStart, wood, blockCount());
  _ratioBuild = target.ratio;

  if (flow) flow->Update_Block(0);
  showHammer(runner, true);

  for (int i = blockStart; i < target.block; ++i) {
    engine::Transform* block = transHouse->GetChild(i);
    ShowPooledFx(EnumPrefab::Fx_Build, block->position());
    SoundController::Play(&SoundController::Player_Building);
    block->gameObject()->SetActive(true);
    if (runner) runner->transform().SetPositionAndRotation(block->position() + engine::vec3(0, 0.5f, 0), block->rotation());
    VibrateLight();
    if (flow) flow->Update_Wood(-1);
    if (runner) runner->ShowWood();
    co_await engine::Yielders::Get(timeBuild);
    runner = InputMove::instance.get();
    flow = GameManager::instance.get();
  }

  if (runner) runner->transform().SetPosition({0.0f, start.y, start.z});
  if (flow) {
    flow->valueWood = 0;
    flow->Update_Wood(0);
  }
  if (runner) runner->ShowWood();
  showHammer(runner, false);

  saveProgress(target.block);
  if (_action) _action();
  StartCoroutine(IE_Rotate());
}

void House::showHammer(InputMove* runner, bool building) {
  if (!runner) return;
  if (runner->weapons_Current) runner->weapons_Current->SetActive(!building);
  if (runner->weapons_Hammer) runner->weapons_Hammer->SetActive(building);
}

void House::saveProgress(int blocks) {
  DataManager* data = DataManager::Instance.get();
  if (!data || entryIndex_ < 0) return;
  std::vector<BuildComplete>& built = data->playerData.buildComplete;
  if (_ratioBuild == 100) queueNextStructure(*data);
  // The entry built on is the one read at level start, not the one just queued.
  if (entryIndex_ < static_cast<int>(built.size())) {
    built[entryIndex_].ratio = _ratioBuild;
    built[entryIndex_].block = blocks;
  }
}

// Structures come in the build order; once it is used up, any of its structures may come again.
void House::queueNextStructure(DataManager& data) {
  const std::vector<ID>& order = data.buildAnimal.builds;
  if (order.empty()) return;
  std::vector<BuildComplete>& built = data.playerData.buildComplete;
  size_t k = built.size();
  if (k >= order.size()) k = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(order.size())));
  built.push_back({static_cast<int>(order[k]), 0, 0});
}

engine::Routine House::IE_Rotate() {
  co_await engine::Yielders::Get(2.0f);
  while (transRota) {
    transRota->Rotate({0.0f, speedRotate * engine::Time::deltaTime, 0.0f}, engine::Space::World);
    co_await engine::NextFrame{};
  }
}

}  // namespace game
