/*
 * Repairs a loaded record in place. BringIntoRange goes through the plain counts, the structures,
 * the skin being unlocked, the analytics fields and the dances in turn; clampTo and indexInto add
 * a line to the caller's list when they change a value. Some limits are constants and others come
 * from the data owner's tables, so those must be filled before the check.
 */
#include "core/RecordRanges.h"

#include "core/DataManager.h"
#include "core/GameContent.h"
#include "engine/core/DateTime.h"

namespace game {

namespace {

void clampTo(int& value, int lo, int hi, const std::string& path, std::vector<std::string>& problems) {
  const int was = value;
  value = std::clamp(value, lo, hi);
  if (value != was) problems.push_back(path + ": " + std::to_string(was) + " is out of range; now " + std::to_string(value));
}

// An index into a table of `size` entries; `fallback` when it points at none.
void indexInto(int& index, size_t size, int fallback, const std::string& path, std::vector<std::string>& problems) {
  // With 5 entries, 0 to 4 pass and 5 takes the fallback; a negative index is caught before the
  // cast, which would make it a huge number.
  if (index >= 0 && static_cast<size_t>(index) < size) return;
  problems.push_back(path + ": " + std::to_string(index) + " is not an entry of its table (" + std::to_string(size) +
                     " entries); now " + std::to_string(fallback));
  index = fallback;
}

void checkStructures(PlayerData& p, const DataManager& owner, std::vector<std::string>& problems) {
  const std::vector<ID>& order = owner.buildAnimal.builds;
  // The reading names a stored empty list; a missing one is an older record's, filled without a word.
  if (p.buildComplete.empty() && !order.empty()) p.buildComplete.push_back(BuildComplete{order.front(), 0, 0});
  for (size_t i = 0; i < p.buildComplete.size(); ++i) {
    BuildComplete& b = p.buildComplete[i];
    const std::string path = "/buildComplete/" + std::to_string(i);
    // An id without a registered prefab is replaced by the first structure of the build order, its
    // progress back at zero. With an empty order there is nothing to put in its place, so the
    // entry stays and only its numbers are clamped.
    if (!owner.dicPrefab.count(static_cast<ID>(b.id)) && !order.empty()) {
      problems.push_back(path + "/id: " + std::to_string(b.id) + " is no registered structure; " +
                         IdName(order.front()) + " starts anew");
      b = BuildComplete{order.front(), 0, 0};
      continue;
    }
    clampTo(b.ratio, 0, 100, path + "/ratio", problems);
    const BlockModel* model = GameContent::Get().FindModel(owner.Get_Prefab_From_Island(static_cast<ID>(b.id)));
    // Without a model the number of blocks is unknown, so only negative counts are corrected. The
    // upper end is the size itself: with 40 blocks, 40 is allowed.
    clampTo(b.block, 0, model ? static_cast<int>(model->blocks.size()) : INT_MAX, path + "/block", problems);
  }
}

}  // namespace

void BringIntoRange(PlayerData& p, const DataManager& owner, std::vector<std::string>& problems) {
  clampTo(p.level, 0, kMaxLevel, "/level", problems);
  clampTo(p.gold, 0, INT_MAX, "/gold", problems);
  clampTo(p.key, 0, kMaxKeys, "/key", problems);
  clampTo(p.islandHammer, 0, INT_MAX, "/islandHammer", problems);
  // The island being filled is the record's last one; past the authored tables they are used again.
  clampTo(p.islandLevel, 0, std::max(0, static_cast<int>(p.island.size()) - 1), "/islandLevel", problems);
  checkStructures(p, owner, problems);

  // Skin 0 is always owned, so a target of 0 already means "none"; any other index must be a skin.
  if (p.unlockItem.id != 0 && (p.unlockItem.id < 0 || static_cast<size_t>(p.unlockItem.id) >= owner.listCharSkin.size())) {
    problems.push_back("/unlockItem/id: " + std::to_string(p.unlockItem.id) + " is not a skin; no target now");
    p.unlockItem = UnlockItem{};
  }
  if (!(p.unlockItem.progress >= 0.0f && p.unlockItem.progress <= 100.0f)) {
    const float was = p.unlockItem.progress;
    p.unlockItem.progress = std::clamp(p.unlockItem.progress, 0.0f, 100.0f);
    problems.push_back("/unlockItem/progress: " + std::to_string(was) + " is out of range; now " +
                       std::to_string(p.unlockItem.progress));
  }

  FirebaseData& f = p.firebaseData;
  clampTo(f.checkLevel, 0, INT_MAX, "/firebaseData/checkLevel", problems);
  clampTo(f.checkpoint, 1, INT_MAX, "/firebaseData/checkpoint", problems);
  clampTo(f.days_retent, 0, INT_MAX, "/firebaseData/days_retent", problems);
  clampTo(f.days_played, 0, INT_MAX, "/firebaseData/days_played", problems);
  for (auto [name, time] : {std::pair{"timeInstall", &f.timeInstall}, std::pair{"timeCurrent", &f.timeCurrent}}) {
    // An empty date passes as it is, and an unreadable one is cleared to that same accepted state.
    if (time->empty() || engine::DateTime::Parse(*time)) continue;
    problems.push_back(std::string("/firebaseData/") + name + ": \"" + *time + "\" is not a date; now the start time");
    time->clear();
  }

  indexInto(p.idCharSkin, owner.listCharSkin.size(), 0, "/idCharSkin", problems);
  indexInto(p.idWeapon, owner.listWeapon.size(), 0, "/idWeapon", problems);
  for (size_t i = 0; i < p.dances.size(); ++i)
    clampTo(p.dances[i].price, 0, INT_MAX, "/dances/" + std::to_string(i) + "/price", problems);
  // The prices were checked first, so the positions in their messages are those of the loaded
  // list, before this shortens it. The predicate also writes the message; erase_if asks it once
  // per entry.
  std::erase_if(p.dances, [&](const PlayerDance& d) {
    if (owner.Dance_Get(static_cast<Dance_Type>(d.type))) return false;
    problems.push_back("/dances: type " + std::to_string(d.type) + " is no dance of the catalogue; it is left out");
    return true;
  });
}

}  // namespace game
