#pragma once
// The structure at the end of a normal level. The runner's hit starts the build: the wood carried
// through the level goes onto the structure block by block, and the progress is saved in the record.
#include <functional>

#include "core/GameTables.h"
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Collider;
}

namespace game {

class DataManager;
class InputMove;

class House : public engine::Component {
 public:
  static inline engine::Ref<House> Ins;

  engine::Ref<engine::Transform> transHouse;
  engine::Ref<engine::Transform> transRota;
  engine::Ref<engine::Collider> hitBox;
  bool autoBuild = false;
  int blockStart = 0;
  float speedRotate = 5.0f;
  ID idBuild = ID::NONE;
  int _ratioOld = 0;
  int _ratioBuild = 0;
  float timeBuild = 0.4f;

  // More wood than this builds at the quicker pace.
  static constexpr int kQuickBuildWood = 15;
  static constexpr float kQuickBuildTime = 0.2f;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void ReadFields(engine::FieldReader& f) override;

  void AutoBuilder(std::function<void()> _action);

  // How far `wood` more blocks take a structure of `blockCount` blocks that has `placed` of them:
  // the block count reached and the ratio to save.
  struct BuildResult {
    int block;
    int ratio;
  };
  static BuildResult Build_Target(int placed, int wood, int blockCount);

 private:
  engine::Routine IE_Build(std::function<void()> _action);
  engine::Routine IE_Rotate();
  void createStructure();
  int blockCount() const;
  void showHammer(InputMove* runner, bool building);
  void saveProgress(int blocks);
  static void queueNextStructure(DataManager& data);

  int entryIndex_ = -1;            // the record entry read at level start
  float authoredTimeBuild_ = 0.4f;  // the quick pace of one level must not carry over to the next
};

}  // namespace game
