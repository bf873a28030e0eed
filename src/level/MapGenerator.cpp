/*
 * Strings pieces one after another into a level: a piece is placed at `pos`, then endOf reads its
 * end marker to find where the next one goes. GenMap chooses the normal or the bonus track; both
 * put the old level away, rewind the record of draws and pick from LoadPrefab's lists through
 * drawFrom. The record holds bare indices without the name of their list, so a restart repeats the
 * level only while the draws keep their order. Pieces come from the pool, or are fresh copies when
 * isTestMap is set.
 */
#include "level/MapGenerator.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Template.h"
#include "level/GroupSetting.h"
#include "level/LevelPieces.h"
#include "level/LoadGroup.h"
#include "level/LoadPrefab.h"
#include "level/PoolingSystem.h"
#include "obstacles/PuzzleJump.h"

namespace game {

namespace {

constexpr int kMinGroups = 5, kMaxGroups = 7;
// The offset to the next piece and the force of the pad are used as a pair, so a change to one
// calls for a look at the other.
constexpr engine::vec3 kJumpDown{0.0f, -3.0f, 5.5f}, kJumpDownForce{0.0f, 6.0f, 0.0f};
constexpr engine::vec3 kJumpUp{0.0f, 3.0f, 9.5f}, kJumpUpForce{0.0f, 15.0f, 5.0f};

// Where the next piece begins: the piece's end marker, or `current` when it has none.
engine::vec3 endOf(engine::GameObject* piece, engine::vec3 current) {
  // Call it only after the piece has been placed, since the marker's world position moves with it.
  // For a failed spawn it returns `current`, so the next piece takes the empty spot.
  if (!piece) return current;
  auto* settings = piece->GetComponent<GroupSetting>();
  if (!settings || !settings->endPos) return current;
  return settings->endPos->transform().position();
}

}  // namespace

void MapGenerator::Awake() {
  Ins = this;
  // The member has the same name as the class and hides it here, hence the namespace. The instance
  // may still be null at this point; readyToBuild asks again.
  LoadPrefab = game::LoadPrefab::Ins;
}

void MapGenerator::ReadFields(engine::FieldReader& f) {
  f.Read("distanceJumpLand", distanceJumpLand);
  f.Read("distanceToBonusLand", distanceToBonusLand);
  f.Read("distanceToBuldingLand", distanceToBuldingLand);
  f.Read("rootPos", rootPos);
  f.Read("from", from);
  f.Read("to", to);
  f.Read("isTest", isTest);
  f.Read("isTestMap", isTestMap);
  f.Read("min", min);
  f.Read("max", max);
  f.Read("mapDifficult", mapDifficult);
}

void MapGenerator::GenMap(bool bonus, bool isRestart) {
  // A restart keeps the recorded draws, and the build reads them again from the first.
  if (!isRestart) _oldMap.clear();
  isBonus = bonus;
  if (isBonus)
    GeneratorMapBonus(isRestart);
  else
    GeneratorMap(isRestart);
}

void MapGenerator::ResetMap() {
  engine::Transform& t = transform();
  // Runs backwards because putAway takes pieces out of the parent, which would shift the indices
  // still to come.
  for (int i = t.childCount() - 1; i >= 0; --i) putAway(*t.GetChild(i)->gameObject());
}

// Out of the level at once. A group empties its pieces into the pool and goes back under its
// template's name; pieces made for one level, and the fresh copies of the test switch, are destroyed.
void MapGenerator::putAway(engine::GameObject& piece) {
  PoolingSystem* pool = PoolingSystem::instance.get();
  auto* group = piece.GetComponent<LoadGroup>();
  // A group carries its layout's name, which could happen to contain "Plane", so the name test is
  // kept for other pieces.
  bool oneLevelOnly = !group && MadeForOneLevel(piece.name());
  // Without LoadPrefab a group's template name is unknown and cannot be restored, so the group is
  // destroyed instead of pooled.
  if (isTestMap || !pool || oneLevelOnly || (group && !LoadPrefab)) {
    engine::DestroyImmediate(&piece);
    return;
  }
  if (group) {
    group->clearMap();
    piece.SetName(LoadPrefab->groupBase);
  }
  pool->RemoveObject(&piece);
}

bool MapGenerator::readyToBuild() {
  if (!LoadPrefab) LoadPrefab = game::LoadPrefab::Ins;  // the lists may have been created after us
  if (LoadPrefab) return true;
  engine::Log::Error("MapGenerator \"{}\": no LoadPrefab with the generator's pieces", name());
  return false;
}

// A restart reads the next recorded draw; a fresh build draws and records. A restart that runs out of
// recorded draws, or finds one beyond its list, draws afresh and records that draw in its place.
int MapGenerator::drawIndex(int size, bool isRestart, bool middle) {
  auto fresh = [&] { return middle && isTest ? engine::Random::Range(from, to) : engine::Random::Range(0, size); };
  if (isRestart && readCursor_ < _oldMap.size()) {
    int recorded = _oldMap[readCursor_];
    // Say the record is {2, 5, 1} and the second list now has 4 entries: 2 is replayed, 5 is
    // replaced by a new draw, and 1 is still used for the third.
    if (recorded >= 0 && recorded < size) {
      ++readCursor_;
      return recorded;
    }
    _oldMap[readCursor_++] = fresh();
    return _oldMap[readCursor_ - 1];
  }
  int k = fresh();
  if (isRestart) _oldMap.resize(readCursor_);  // keep the record in drawing order
  _oldMap.push_back(k);
  readCursor_ = _oldMap.size();
  return k;
}

template <class T>
const T* MapGenerator::drawFrom(const std::vector<T>& list, bool isRestart, bool middle, const char* what) {
  if (list.empty()) {
    engine::Log::Error("MapGenerator: the list {} is empty", what);
    return nullptr;
  }
  int k = drawIndex(static_cast<int>(list.size()), isRestart, middle);
  if (k < 0 || k >= static_cast<int>(list.size())) {  // only the test range can point outside
    engine::Log::Error("MapGenerator: index {} is outside {} ({} entries)", k, what, list.size());
    return nullptr;
  }
  // Points into LoadPrefab's own list, so it holds only while that list is not changed.
  return &list[static_cast<size_t>(k)];
}

engine::GameObject* MapGenerator::spawn(const std::string& name) {
  if (isTestMap) return engine::TemplateLibrary::Get().Instantiate(name);
  if (!PoolingSystem::instance) {
    engine::Log::Error("MapGenerator \"{}\": no pool to take \"{}\" from", this->name(), name);
    return nullptr;
  }
  return PoolingSystem::instance->Spawn_Object(name);
}

engine::GameObject* MapGenerator::placeTemplate(const std::string& name, engine::vec3 at) {
  engine::GameObject* piece = spawn(name);
  if (!piece) return nullptr;
  piece->transform().SetParent(&transform(), false);
  // The position is set after the parent, so the change of parent cannot disturb it.
  piece->transform().SetPosition(at);
  return piece;
}

engine::GameObject* MapGenerator::placeGroup(const MapData& layout, engine::vec3 at) {
  engine::GameObject* group = spawn(LoadPrefab->groupBase);
  if (!group) return nullptr;
  // This replaces the template name, which putAway has to restore before the pool gets the group
  // back.
  group->SetName(layout.name);
  group->transform().SetParent(&transform(), false);
  if (auto* loader = group->GetComponent<LoadGroup>())
    loader->genWithData(layout);
  else
    engine::Log::Error("MapGenerator: the group template \"{}\" has no LoadGroup", LoadPrefab->groupBase);
  // The layout supplies only the rotation of the group's root; its place in the level comes from
  // `at`. A group without a loader is still placed, just not filled.
  group->transform().SetPosition(at);
  return group;
}

void MapGenerator::GeneratorMap(bool isRestart) {
  ResetMap();
  readCursor_ = 0;
  if (!readyToBuild()) return;
  const game::LoadPrefab& lists = *LoadPrefab;

  // The upper end is left out of the range, so + 1 makes 7 possible. The start group is part of
  // the count: 5 means one start group and four middle ones.
  int n = engine::Random::Range(kMinGroups, kMaxGroups + 1);
  // Both tracks store their count in _oldNumGroup. The range check turns down a 1 left by a bonus
  // track, and the new draw is used instead.
  if (isRestart && _oldNumGroup >= kMinGroups && _oldNumGroup <= kMaxGroups)
    n = _oldNumGroup;
  else
    _oldNumGroup = n;

  engine::vec3 pos = rootPos;

  pos = endOf(placeTemplate(lists.GroupPreStart, pos), pos);
  if (const MapData* start = drawFrom(lists.GroupElementStart, isRestart, false, "GroupElementStart"))
    pos = endOf(placeGroup(*start, pos), pos);
  for (int j = 1; j <= n - 1; ++j)
    if (const MapData* middle = drawFrom(lists.GroupElement, isRestart, true, "GroupElement"))
      pos = endOf(placeGroup(*middle, pos), pos);
  pos = endOf(placeTemplate(lists.GroupElementEnd, pos), pos);

  if (const std::string* bonus = drawFrom(lists.GroupBonus, isRestart, false, "GroupBonus")) {
    engine::GameObject* land = placeTemplate(*bonus, pos + distanceToBonusLand);
    if (land)
      if (auto* settings = land->GetComponent<GroupSetting>()) settings->RemoveCollider();
    // If the land has no end marker, the building is measured from where the land begins, not from
    // the end of the track.
    pos = endOf(land, pos + distanceToBonusLand);
  }
  if (const std::string* building = drawFrom(lists.GroupBuilding, isRestart, false, "GroupBuilding"))
    placeTemplate(*building, pos + distanceToBuldingLand);
}

void MapGenerator::GeneratorMapBonus(bool isRestart) {
  ResetMap();
  readCursor_ = 0;
  if (!readyToBuild()) return;
  const game::LoadPrefab& lists = *LoadPrefab;

  // A fresh bonus track gets one middle group; a restart repeats the stored count.
  int n = isRestart && _oldNumGroup > 0 ? _oldNumGroup : 1;
  _oldNumGroup = n;

  engine::vec3 pos = rootPos;
  // After each track piece: a jump land throws the runner 3 down and 5.5 on, or 3 up and 9.5 on; the
  // choice is not recorded, so a restart may jump the other way.
  auto afterTrackPiece = [&](engine::GameObject* piece) {
    pos = endOf(piece, pos);
    auto* settings = piece ? piece->GetComponent<GroupSetting>() : nullptr;
    if (!settings || !settings->isJumpLand) return;
    bool down = engine::Random::Range(0, 2) == 1;
    distanceJumpLand = down ? kJumpDown : kJumpUp;
    // Added to the end of the piece: from (0, 0, 40) the next one begins at (0, -3, 45.5) going
    // down or (0, 3, 49.5) going up. The pad then gets the force of the same choice.
    pos += distanceJumpLand;
    if (settings->jumpEndLand) settings->jumpEndLand->forceJump = down ? kJumpDownForce : kJumpUpForce;
  };

  afterTrackPiece(placeTemplate(lists.GroupPreStart, pos));
  afterTrackPiece(placeTemplate(lists.GroupBonusStart, pos));
  for (int j = 1; j <= n; ++j)
    if (const MapData* middle = drawFrom(lists.GroupElementBonus, isRestart, true, "GroupElementBonus"))
      afterTrackPiece(placeGroup(*middle, pos));

  // From here on pieces bypass afterTrackPiece, so isJumpLand on the end land opens no gap.
  if (const MapData* endLand = drawFrom(lists.GroupBonusEndLand, isRestart, false, "GroupBonusEndLand"))
    pos = endOf(placeGroup(*endLand, pos), pos);
  pos = endOf(placeTemplate(lists.GroupBonusEnd, pos), pos);
  if (const std::string* chest = drawFrom(lists.GroupChest, isRestart, false, "GroupChest"))
    placeTemplate(*chest, pos + distanceToBuldingLand);
}

}  // namespace game
