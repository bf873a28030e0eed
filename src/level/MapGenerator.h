#pragma once
// The procedural level generator: strings pooled pieces end to end along +z under its own object and
// hands them back to the pool when the level goes. Every index it draws is recorded in `_oldMap`, so a
// restart rebuilds the same level.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "level/MapData.h"

namespace game {

class LoadPrefab;

class MapGenerator : public engine::Component {
 public:
  static inline engine::Ref<MapGenerator> Ins;

  engine::Ref<game::LoadPrefab> LoadPrefab;
  engine::vec3 distanceJumpLand{0.0f};
  engine::vec3 distanceToBonusLand{0.0f};
  engine::vec3 distanceToBuldingLand{0.0f};
  engine::vec3 rootPos{0.0f};
  bool isBonus = false;
  int from = 0, to = 0;
  bool isTest = false;
  bool isTestMap = false;
  std::vector<int> _oldMap;
  int _oldNumGroup = 0;
  int min = 0, max = 0, mapDifficult = 0;

  void Awake() override;
  void ReadFields(engine::FieldReader& f) override;

  // Unless restarting, forgets the recorded draws; then builds a bonus or a normal level.
  void GenMap(bool isBonus, bool isRestart);
  // Takes the generated level away at once: its pieces go back to the pool.
  void ResetMap();
  // Pre-start, start group, N-1 middle groups (N in 5..7), end, then a bonus land and a building land.
  void GeneratorMap(bool isRestart);
  // Pre-start, bonus start, N middle groups (jump lands land 3 lower or 3 higher), end land, the bonus
  // end and a chest land.
  void GeneratorMapBonus(bool isRestart);

 private:
  int drawIndex(int size, bool isRestart, bool middle);
  // The entry at a drawn index; nullptr (logged) for an empty list or a test range outside it.
  template <class T>
  const T* drawFrom(const std::vector<T>& list, bool isRestart, bool middle, const char* what);
  engine::GameObject* placeTemplate(const std::string& name, engine::vec3 at);
  engine::GameObject* placeGroup(const MapData& layout, engine::vec3 at);
  engine::GameObject* spawn(const std::string& name);
  void putAway(engine::GameObject& piece);
  bool readyToBuild();

  size_t readCursor_ = 0;  // next recorded draw a restart reads
};

}  // namespace game
