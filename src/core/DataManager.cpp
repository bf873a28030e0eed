/*
 * Loads, repairs and saves the player record, and holds copies of the authored tables it is
 * checked against. Awake fills the tables, then Start runs Game_Load, which reads the stored text
 * or begins a new record, rebuilds the skin and weapon lists and finally sets isLoad. Game_Save
 * does nothing before that flag is set. The remaining methods work on playerData in memory, and
 * their changes reach the store with the next Game_Save.
 */
#include "core/DataManager.h"

#include "core/GameContent.h"
#include "core/RecordRanges.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/store/Store.h"
#include "level/MapDataLoader.h"
#include "services/FirebaseManager.h"
#include "services/MaxManager.h"

namespace game {

namespace {

// One log line, however much is wrong: the first few problems and how many more there are.
std::string summary(const std::vector<std::string>& problems) {
  // Six problems give the first four followed by "; and 2 more".
  constexpr size_t kShown = 4;
  std::string out;
  for (size_t i = 0; i < problems.size() && i < kShown; ++i) out += (i ? "; " : "") + problems[i];
  if (problems.size() > kShown) out += "; and " + std::to_string(problems.size() - kShown) + " more";
  return out;
}

}  // namespace

void DataManager::Awake() {
  // An instance that fails the claim leaves before it makes its object persistent or copies a
  // table.
  if (!engine::ClaimSingleInstance(Instance, this)) return;
  engine::DontDestroyOnLoad(gameObject());
  const GameContent& c = GameContent::Get();
  dances = c.dances;
  island = c.island;
  prefabsBuild = c.prefabsBuild;
  buildAnimal = c.buildAnimal;
  listCharSkin = c.listCharSkin;
  listColorsChar = c.listColorsChar;
  listColors = c.listColors;
  listWeapon = c.listWeapon;
  const LevelLayouts& layouts = LevelLayouts::Shared();
  mapData = layouts.mapData;
  mapSwim = layouts.mapSwim;
  mapHitRun = layouts.mapHitRun;
  mapFly = layouts.mapFly;
  mapRaceAnimal = layouts.mapRaceAnimal;
  mapBoss = layouts.mapBoss;
  mapJump = layouts.mapJump;
}

void DataManager::ReadFields(engine::FieldReader& f) {
  f.Read("isTest", isTest);
  const nlohmann::json& initial = f.Raw("initialRecord");
  if (!initial.is_null()) {
    std::vector<std::string> problems;
    // If no record comes out, initialRecord keeps its former value; the problems are reported
    // either way.
    if (auto r = PlayerData::FromJson(initial.dump(), problems, false)) initialRecord = *r;
    for (const std::string& problem : problems) f.Error("initialRecord", problem);
  }
}

void DataManager::Start() {
  Game_Load();
  if (loadingScreen) return;  // the loading screen takes it from here
  if (engine::SceneManager::IsRegistered("gameplay")) engine::SceneManager::LoadScene("gameplay");
}

// The flag is ignored, so the record is saved whichever value arrives.
void DataManager::OnApplicationPause(bool) { Game_Save(); }
void DataManager::OnApplicationQuit() { Game_Save(); }

void DataManager::keepOriginalRecord(const std::string& text, const std::vector<std::string>& problems, bool readable) {
  // The player's old text is never overwritten: it stays under a key of its own, a new one for each
  // different text even when two starts share the clock's second.
  const std::string base = std::string(KEY::GAME_DATA) + ".corrupt " + engine::Clock::Now().Format();
  std::string key = base;
  // A key that already holds this same text is reused. If the base key holds another text, " #2"
  // is tried, then " #3", until a key is free or matches.
  for (int n = 2; engine::Store::HasKey(key) && engine::Store::GetString(key) != text; ++n)
    key = base + " #" + std::to_string(n);
  engine::Store::SetString(key, text);
  std::string why;
  if (!engine::Store::Flush(&why)) engine::Log::Error("the copy of the saved record could not be written yet: {}", why);
  engine::Log::Error("the saved record \"{}\" {} ({}); the original text is kept under \"{}\"", KEY::GAME_DATA,
                     readable ? "was repaired" : "could not be read and a new record starts", summary(problems), key);
}

void DataManager::Game_Load() {
  dicPrefab.clear();
  for (const Prefab& p : prefabsBuild.prefabs) dicPrefab.emplace(p.id, p);  // the first entry of an id wins

  const std::string now = engine::Clock::Now().Format();
  const std::string key(KEY::GAME_DATA);
  const bool stored = engine::Store::HasKey(key);
  const std::string text = stored ? engine::Store::GetString(key) : std::string();
  std::vector<std::string> problems;
  // Three outcomes follow: no record, a clean record with no problems, or a repaired record
  // together with its problems.
  std::optional<PlayerData> record = stored ? PlayerData::FromJson(text, problems) : std::nullopt;
  if (record) {
    playerData = std::move(*record);
    BringIntoRange(playerData, *this, problems);
    FirebaseData& f = playerData.firebaseData;
    // Empty times are filled before the parse below, so such a record starts counting from today.
    if (f.timeInstall.empty()) f.timeInstall = now;
    if (f.timeCurrent.empty()) f.timeCurrent = now;
    // A later calendar date is one more day played, across a month's or a year's end too.
    auto last = engine::DateTime::Parse(f.timeCurrent);
    // From 31 December 23:50 to 1 January 00:10 counts as one day. A week away also adds just one,
    // and a clock set back adds none.
    if (last && engine::Clock::Now().Date() > last->Date()) {
      f.timeCurrent = now;
      f.days_played = SaturatingAdd(f.days_played, 1);
    }
  } else {
    // The old text must be put aside now, because the next Game_Save writes the new record over
    // its key.
    if (stored) keepOriginalRecord(text, problems, false);
    // The authored values are only a base: the fields set below override whatever they say.
    playerData = initialRecord;
    playerData.level = 0;
    playerData.gold = 0;
    playerData.idCharSkin = 0;
    playerData.idWeapon = 0;
    playerData.buildComplete.clear();
    if (!buildAnimal.builds.empty()) playerData.buildComplete.push_back(BuildComplete{buildAnimal.builds.front(), 0, 0});
    playerData.firebaseData.timeInstall = now;
    playerData.firebaseData.timeCurrent = now;
  }
  // This waits until the range repairs are done so that their problems can be included. Moving the
  // value out leaves the optional engaged, so record still tells that the text was readable.
  if (record && !problems.empty()) keepOriginalRecord(text, problems, true);
  // A record without dances receives the catalogue's Win dance, already equipped; if the catalogue
  // has none, the list stays empty.
  if (playerData.dances.empty()) {
    if (const PlayerDance* win = Dance_Get(Dance_Type::Win)) {
      PlayerDance d = *win;
      d.isEquip = true;
      Game_Add_Dance(d);
    }
  }
  LoadListCharSkin();
  LoadListWeapon();
  // The lists must be rebuilt first, or the unlocks set here would go to entries about to be
  // replaced. These values are part of the record and are saved with it.
  if (isTest) {
    playerData.level = 50;
    for (auto& s : playerData.listCharSkin) s.isUnlock = true;
    for (auto& w : playerData.listWeapon) w.isUnlock = true;
    playerData.islandHammer = 100;
    playerData.gold = 99999;
  }
  if (MaxManager* ads = MaxManager::Ins.get()) ads->OnStart();
  // From here on Game_Save may write; earlier it could have replaced the stored text with a
  // half-built record.
  isLoad = true;
  auto install = engine::DateTime::Parse(playerData.firebaseData.timeInstall);
  auto current = engine::DateTime::Parse(playerData.firebaseData.timeCurrent);
  // Counts whole spans of 86400 seconds, not calendar dates: 12 hours across midnight give 0, and
  // 30 hours give 1. A time that does not parse gives 0.
  playerData.firebaseData.days_retent =
      install && current ? static_cast<int>(engine::SecondsBetween(*install, *current) / 86400) : 0;
  if (FirebaseManager::Instance) {
    FirebaseManager::Instance->Retent_Type(playerData.firebaseData.days_retent);
    FirebaseManager::Instance->Days_Played(playerData.firebaseData.days_played);
  }
}

void DataManager::Game_Save() {
  if (!isLoad) return;
  engine::Store::SetString(std::string(KEY::GAME_DATA), playerData.ToJson());
  std::string why;
  // The write stays pending: the next save, and the way out of the game, try it again.
  if (!engine::Store::Flush(&why)) engine::Log::Error("the record could not be saved yet: {}", why);
}

// Only the store is emptied. playerData and isLoad stay as they are, so a later Game_Save writes
// the record in memory again.
void DataManager::Game_ClearData() {
  engine::Store::DeleteAll();
  engine::Store::Flush();
}

// Rebuilds the saved list in the order of the authored table, matching by keyID. With B unlocked
// in the save and a table of B and C, B stays unlocked and C is added locked; saved keys the table
// lacks are dropped.
void DataManager::LoadListCharSkin() {
  std::vector<CharSkin_Save> fresh;
  for (size_t i = 0; i < listCharSkin.size(); ++i) {
    CharSkin_Save s{static_cast<int>(i), listCharSkin[i].keyID, false, 0, false};
    for (const CharSkin_Save& old : playerData.listCharSkin)
      if (old.keyID == s.keyID) {  // the last match wins
        s.isUnlock = old.isUnlock;
        s.amountVideAds = old.amountVideAds;
        s.play1Game_Unlock1Time = old.play1Game_Unlock1Time;
      }
    fresh.push_back(std::move(s));
  }
  // The first skin is the fallback for a bad index below, so it must be unlocked whatever the save
  // says.
  if (!fresh.empty()) fresh[0].isUnlock = true;
  playerData.listCharSkin = std::move(fresh);
  if (playerData.idCharSkin < 0 || playerData.idCharSkin >= static_cast<int>(listCharSkin.size())) playerData.idCharSkin = 0;
}

// Merges by keyID as the skins do, so the saved list ends up with one entry for each row of the
// table, at the same index.
void DataManager::LoadListWeapon() {
  std::vector<Weapon_Save> fresh;
  for (size_t i = 0; i < listWeapon.size(); ++i) {
    Weapon_Save w{static_cast<int>(i), listWeapon[i].keyID, false};
    for (const Weapon_Save& old : playerData.listWeapon)
      if (old.keyID == w.keyID) w.isUnlock = old.isUnlock;
    fresh.push_back(std::move(w));
  }
  if (!fresh.empty()) fresh[0].isUnlock = true;
  playerData.listWeapon = std::move(fresh);
  // A weapon index outside the table would point at nothing in the hand: fall back like the skin.
  if (playerData.idWeapon < 0 || playerData.idWeapon >= static_cast<int>(listWeapon.size())) playerData.idWeapon = 0;
}

// Returns an index into the weapon list, or -1 when nothing is locked. With weapons 1, 3 and 4
// locked, drawing position 2 returns 4.
int DataManager::GetOfferWeapon() {
  std::vector<int> locked;
  for (size_t i = 0; i < playerData.listWeapon.size(); ++i)
    if (!playerData.listWeapon[i].isUnlock) locked.push_back(static_cast<int>(i));
  if (locked.empty()) return -1;
  return locked[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(locked.size())))];
}

// Only an entry with both the same type and the same obj counts as owned already.
void DataManager::Game_Add_Dance(const PlayerDance& dance) {
  for (const PlayerDance& d : playerData.dances)
    if (d.type == dance.type && d.obj == dance.obj) return;
  playerData.dances.push_back(dance);
}

void DataManager::UnWearDance() {
  for (PlayerDance& d : playerData.dances) d.isEquip = false;
}

// Looks for the type alone, so an owned dance of that type is equipped even if its obj differs.
// Otherwise an unlocked copy is added, and clearing the others first leaves one dance equipped.
void DataManager::Wear_Dance(const PlayerDance& dance) {
  UnWearDance();
  for (PlayerDance& d : playerData.dances)
    if (d.type == dance.type) {
      d.isEquip = true;
      return;
    }
  PlayerDance owned = dance;
  owned.isLock = false;
  owned.isEquip = true;
  playerData.dances.push_back(owned);
}

// The pointer leads into the catalogue and is valid only while that vector is unchanged.
const PlayerDance* DataManager::Dance_Get(Dance_Type type) const {
  for (const PlayerDance& d : dances)
    if (d.type == static_cast<int>(type)) return &d;
  return nullptr;
}

// The player's list decides the type, but the entry returned is the catalogue's, so its flags are
// not the player's. The result is null when nothing is equipped or the catalogue lacks the type.
const PlayerDance* DataManager::Dance_Default() const {
  for (const PlayerDance& d : playerData.dances)
    if (d.isEquip) return Dance_Get(static_cast<Dance_Type>(d.type));
  return nullptr;
}

int DataManager::Island_Count() const {
  int n = 0;
  for (const IslandGroup& g : playerData.island) n += static_cast<int>(g.group.size());
  return n;
}

std::string DataManager::Get_Prefab_From_Island(ID id) const {
  // Uses find because operator[] would insert missing ids and cannot be called in a const method.
  // The map is empty until Game_Load fills it.
  auto it = dicPrefab.find(id);
  return it == dicPrefab.end() ? std::string() : it->second.prefab;
}

}  // namespace game
