/*
 * Turns the player record into JSON text and back, and draws the next skin to unlock. Each struct
 * has one `fields` list, and a visitor passed to it does the work: Writer stores each member under
 * its key, Reader fetches and checks it. Both recurse through the same lists for nested records
 * and vectors. FromJson adds checks on the whole record and gathers everything it notices in the
 * caller's `problems`.
 */
#include "core/PlayerData.h"

#include <algorithm>
#include <climits>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <set>

#include "engine/core/Random.h"

namespace game {

using nlohmann::ordered_json;

namespace {

// Every record lists its fields once, in declaration order; the writer and the reader walk that list.
template <class V> void fields(PlayerDance& r, V& v) {
  v("obj", r.obj); v("type", r.type); v("price", r.price); v("avatar", r.avatar); v("isLock", r.isLock); v("isEquip", r.isEquip);
}
// The quoted keys are the stored format. Renaming one makes the old key in existing saves an
// unknown field, and the member falls back to its default.
template <class V> void fields(Island& r, V& v) { v("islandType", r.islandType); v("id", r.id); }
template <class V> void fields(IslandGroup& r, V& v) { v("group", r.group); v("isComplete", r.isComplete); }
template <class V> void fields(BuildComplete& r, V& v) { v("id", r.id); v("ratio", r.ratio); v("block", r.block); }
template <class V> void fields(UnlockItem& r, V& v) { v("id", r.id); v("progress", r.progress); }
template <class V> void fields(FirebaseData& r, V& v) {
  v("checkLevel", r.checkLevel); v("checkpoint", r.checkpoint); v("days_retent", r.days_retent);
  v("days_played", r.days_played); v("timeInstall", r.timeInstall); v("timeCurrent", r.timeCurrent);
}
template <class V> void fields(CharSkin_Save& r, V& v) {
  v("id", r.id); v("keyID", r.keyID); v("isUnlock", r.isUnlock); v("amountVideAds", r.amountVideAds);
  v("play1Game_Unlock1Time", r.play1Game_Unlock1Time);
}
template <class V> void fields(Weapon_Save& r, V& v) { v("id", r.id); v("keyID", r.keyID); v("isUnlock", r.isUnlock); }
template <class V> void fields(PlayerData& r, V& v) {
  v("level", r.level); v("gold", r.gold); v("key", r.key); v("level_Weapon", r.level_Weapon);
  v("level_Earning", r.level_Earning); v("levelMini", r.levelMini); v("dances", r.dances);
  v("isFirstIsland", r.isFirstIsland); v("island", r.island); v("islandLevel", r.islandLevel);
  v("islandHammer", r.islandHammer); v("buildComplete", r.buildComplete); v("unlockItem", r.unlockItem);
  v("firebaseData", r.firebaseData); v("idCharSkin", r.idCharSkin); v("listCharSkin", r.listCharSkin);
  v("idWeapon", r.idWeapon); v("listWeapon", r.listWeapon);
}

// Overload resolution picks the conversion: the exact scalar types win over the templates, and the
// vector template wins over the plain record one. A member of another type, such as double, would
// land in the record template and not compile, because it has no `fields` list.
struct Writer {
  ordered_json& out;
  void operator()(const char* k, int& x) { out[k] = x; }
  void operator()(const char* k, bool& x) { out[k] = x; }
  void operator()(const char* k, float& x) { out[k] = x; }
  void operator()(const char* k, std::string& x) { out[k] = x; }
  template <class R> void operator()(const char* k, R& rec) { out[k] = write(rec); }
  template <class R> void operator()(const char* k, std::vector<R>& list) {
    // Starting from an explicit array makes an empty list come out as []. A default JSON value
    // would be written as null, which Reader reports as a problem.
    ordered_json a = ordered_json::array();
    for (R& r : list) a.push_back(write(r));
    out[k] = std::move(a);
  }
  template <class R> static ordered_json write(R& rec) {
    ordered_json o = ordered_json::object();
    Writer w{o};
    fields(rec, w);
    return o;
  }
};

// Reads what is there and repairs what it cannot take. A missing key keeps its default quietly (an older
// version did not write it); a null, a value of the wrong type, an integer outside int or a key no record
// has keeps the default (or the nearest int) and is noted in `problems` as "<json path>: <what>".
struct Reader {
  const nlohmann::json& in;
  std::string path;
  std::vector<std::string>& problems;
  std::set<std::string> known = {};  // the keys this record has, seen while reading

  const nlohmann::json* at(const char* k, const char* expected) {
    // Noted before the lookup, so a key whose value is null or of the wrong type still counts as
    // known and is not reported a second time as "no such field".
    known.insert(k);
    auto it = in.find(k);
    // Missing and null both return nullptr, and the callers then leave the member untouched; only
    // null is reported.
    if (it == in.end()) return nullptr;
    if (it->is_null()) {
      problems.push_back(path + "/" + k + ": null where " + expected + " belongs; the default is kept");
      return nullptr;
    }
    return &*it;
  }
  void wrongType(const char* k, const char* expected) {
    problems.push_back(path + "/" + k + ": expected " + expected + "; the default is kept");
  }
  void operator()(const char* k, int& x) {
    const nlohmann::json* v = at(k, "an integer");
    if (!v) return;
    if (!v->is_number()) return wrongType(k, "an integer");
    // Wider than int on purpose: a stored 4294967295 must not wrap to -1.
    long double wide = v->is_number_unsigned() ? static_cast<long double>(v->get<std::uint64_t>())
                       : v->is_number_integer() ? static_cast<long double>(v->get<std::int64_t>())
                                                : std::trunc(static_cast<long double>(v->get<double>()));
    // The clamp comes before the cast because converting an out-of-range value to int is not
    // defined. For example, 3000000000 becomes 2147483647 and is noted as out of range, while 2.7
    // was already cut to 2 above and is noted as not an integer.
    x = static_cast<int>(std::clamp<long double>(wide, INT_MIN, INT_MAX));
    // is_number_integer() also holds for unsigned values, so only numbers with a fraction or
    // exponent get this note, even 5.0, whose value does not change.
    if (!v->is_number_integer()) problems.push_back(path + "/" + k + ": " + v->dump() + " is not an integer; now " + std::to_string(x));
    else if (wide != x) problems.push_back(path + "/" + k + ": " + v->dump() + " is out of range; now " + std::to_string(x));
  }
  void operator()(const char* k, bool& x) {
    if (const nlohmann::json* v = at(k, "true or false")) {
      if (v->is_boolean()) x = v->get<bool>();
      else wrongType(k, "true or false");
    }
  }
  void operator()(const char* k, float& x) {
    if (const nlohmann::json* v = at(k, "a number")) {
      // Whole numbers are accepted as well. The value is limited to the float range first, since a
      // double beyond it, such as 1e300, has no defined conversion.
      if (v->is_number()) x = static_cast<float>(std::clamp(v->get<double>(), -double{FLT_MAX}, double{FLT_MAX}));
      else wrongType(k, "a number");
    }
  }
  void operator()(const char* k, std::string& x) {
    if (const nlohmann::json* v = at(k, "a text")) {
      if (v->is_string()) x = v->get<std::string>();
      else wrongType(k, "a text");
    }
  }
  template <class R> void operator()(const char* k, R& rec) {
    if (const nlohmann::json* v = at(k, "an object")) {
      if (!v->is_object()) return wrongType(k, "an object");
      read(*v, path + "/" + k, rec, problems);
    }
  }
  template <class R> void operator()(const char* k, std::vector<R>& list) {
    const nlohmann::json* v = at(k, "a list");
    if (!v) return;
    if (!v->is_array()) return wrongType(k, "a list");
    // The stored list replaces the current one instead of adding to it. This happens only after
    // the type check, so a value that is not an array leaves the member as it was.
    list.clear();
    for (size_t i = 0; i < v->size(); ++i) {
      const auto& item = (*v)[i];
      std::string p = path + "/" + k + "/" + std::to_string(i);
      if (!item.is_object()) {
        // The path uses the index in the text, not in the result. With [{}, 5, {}] the note names
        // entry 1 and the list ends up with two records, the last one moving to index 1.
        problems.push_back(p + ": expected an object; the entry is left out");
        continue;
      }
      // A fresh record per entry lets missing keys take the struct's own defaults, such as isLock
      // = true for a dance.
      R rec{};
      read(item, p, rec, problems);
      list.push_back(std::move(rec));
    }
  }
  // Reads one record; returns how many of its keys the text had.
  template <class R>
  static size_t read(const nlohmann::json& in, const std::string& path, R& rec, std::vector<std::string>& problems) {
    Reader r{in, path, problems};
    // Has to run before the loop below: visiting the fields is what fills `known`, and without it
    // every key would be reported as unknown.
    fields(rec, r);
    size_t found = 0;
    for (const auto& [key, value] : in.items()) {
      if (r.known.count(key)) ++found;
      else problems.push_back(path + "/" + key + ": no such field; it is left out");
    }
    return found;
  }
};

}  // namespace

std::string PlayerData::ToJson() const {
  // The `fields` lists take non-const references because Reader writes through them, so a const
  // record is copied before it is visited.
  PlayerData copy = *this;
  return Writer::write(copy).dump();
}

std::optional<PlayerData> PlayerData::FromJson(const std::string& text, std::vector<std::string>& problems, bool stored) {
  // The last argument turns exceptions off; malformed text yields a discarded value, which is
  // tested next.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    problems.push_back("/: not valid JSON");
    return std::nullopt;
  }
  if (!doc.is_object()) {
    problems.push_back("/: expected an object");
    return std::nullopt;
  }
  PlayerData r;
  // The read stands on the left of && so that it runs for authored partial records too; `stored`
  // only decides whether finding no known key is reported. A stored "{}" gives three notes, this
  // one plus the missing level and gold, and still returns a record of defaults.
  if (Reader::read(doc, "", r, problems) == 0 && stored) problems.push_back("/: none of the record's fields is there");
  // Every version stored these two; a stored text without them is not a whole record of this game.
  for (const char* k : {"level", "gold"})
    if (stored && !doc.contains(k)) problems.push_back(std::string("/") + k + ": missing; now 0");
  // Missing, it is an older record that gets the first structure; stored empty, the record is damaged.
  if (stored && doc.contains("buildComplete") && r.buildComplete.empty())
    problems.push_back("/buildComplete: empty; the first structure of the build order starts");
  // A record comes back even when `problems` has entries, so the caller has to look at both.
  return r;
}

bool PlayerData::RefreshUnlockItem() {
  std::vector<int> locked;
  // Collects positions in listCharSkin, not the saved `id` values, and the target stored below is
  // such a position.
  for (size_t i = 0; i < listCharSkin.size(); ++i)
    if (!listCharSkin[i].isUnlock) locked.push_back(static_cast<int>(i));
  if (locked.empty()) {
    unlockItem = UnlockItem{};
    return false;
  }
  // The upper bound has to be exclusive for the index to stay inside `locked`; the early return
  // above guarantees at least one entry.
  int pick = locked[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(locked.size())))];
  // Index 0 with no progress is how UnlockItem says "none", so skin 0 cannot be a target. With
  // skins 0, 3 and 5 locked, drawing 0 clears the target and returns false although 3 and 5
  // remain.
  if (pick == 0) {
    unlockItem = UnlockItem{};
    return false;
  }
  unlockItem = UnlockItem{pick, 0.0f};
  return true;
}

}  // namespace game
