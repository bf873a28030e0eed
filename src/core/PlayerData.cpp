#include "core/PlayerData.h"

#include "engine/core/Random.h"

namespace game {

using nlohmann::ordered_json;

namespace {

// Every record lists its fields once, in declaration order; the writer and the reader walk that list.
template <class V> void fields(PlayerDance& r, V& v) {
  v("obj", r.obj); v("type", r.type); v("price", r.price); v("avatar", r.avatar); v("isLock", r.isLock); v("isEquip", r.isEquip);
}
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

struct Writer {
  ordered_json& out;
  void operator()(const char* k, int& x) { out[k] = x; }
  void operator()(const char* k, bool& x) { out[k] = x; }
  void operator()(const char* k, float& x) { out[k] = x; }
  void operator()(const char* k, std::string& x) { out[k] = x; }
  template <class R> void operator()(const char* k, R& rec) { out[k] = write(rec); }
  template <class R> void operator()(const char* k, std::vector<R>& list) {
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

// Reads what is there; a missing key keeps its default, a key of the wrong type is an error.
struct Reader {
  const nlohmann::json& in;
  std::string path;
  std::string* error;
  bool ok = true;

  const nlohmann::json* at(const char* k) {
    if (!ok) return nullptr;
    auto it = in.find(k);
    return it == in.end() || it->is_null() ? nullptr : &*it;
  }
  void fail(const char* k, const char* what) {
    if (ok && error) *error = path + "/" + k + ": expected " + what;
    ok = false;
  }
  void operator()(const char* k, int& x) {
    if (auto* v = at(k)) {
      if (v->is_number_integer()) x = v->get<int>();
      else fail(k, "an integer");
    }
  }
  void operator()(const char* k, bool& x) {
    if (auto* v = at(k)) {
      if (v->is_boolean()) x = v->get<bool>();
      else fail(k, "true or false");
    }
  }
  void operator()(const char* k, float& x) {
    if (auto* v = at(k)) {
      if (v->is_number()) x = v->get<float>();
      else fail(k, "a number");
    }
  }
  void operator()(const char* k, std::string& x) {
    if (auto* v = at(k)) {
      if (v->is_string()) x = v->get<std::string>();
      else fail(k, "a text");
    }
  }
  template <class R> void operator()(const char* k, R& rec) {
    if (auto* v = at(k)) {
      if (!v->is_object()) return fail(k, "an object");
      Reader r{*v, path + "/" + k, error};
      fields(rec, r);
      ok = r.ok;
    }
  }
  template <class R> void operator()(const char* k, std::vector<R>& list) {
    auto* v = at(k);
    if (!v) return;
    if (!v->is_array()) return fail(k, "a list");
    list.clear();
    for (size_t i = 0; i < v->size() && ok; ++i) {
      const auto& item = (*v)[i];
      std::string p = path + "/" + k + "/" + std::to_string(i);
      if (!item.is_object()) {
        if (error) *error = p + ": expected an object";
        ok = false;
        return;
      }
      R rec{};
      Reader r{item, p, error};
      fields(rec, r);
      ok = r.ok;
      list.push_back(std::move(rec));
    }
  }
};

}  // namespace

std::string PlayerData::ToJson() const {
  PlayerData copy = *this;
  return Writer::write(copy).dump();
}

std::optional<PlayerData> PlayerData::FromJson(const std::string& text, std::string* error) {
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    if (error) *error = "/: not valid JSON";
    return std::nullopt;
  }
  if (!doc.is_object()) {
    if (error) *error = "/: expected an object";
    return std::nullopt;
  }
  PlayerData r;
  Reader reader{doc, "", error};
  fields(r, reader);
  if (!reader.ok) return std::nullopt;
  return r;
}

bool PlayerData::RefreshUnlockItem() {
  std::vector<int> locked;
  for (size_t i = 0; i < listCharSkin.size(); ++i)
    if (!listCharSkin[i].isUnlock) locked.push_back(static_cast<int>(i));
  if (locked.empty()) {
    unlockItem = UnlockItem{};
    return false;
  }
  int pick = locked[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(locked.size())))];
  if (pick == 0) {
    unlockItem = UnlockItem{};
    return false;
  }
  unlockItem = UnlockItem{pick, 0.0f};
  return true;
}

}  // namespace game
