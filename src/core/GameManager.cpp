/*
 * Runs a level from its start screen to its result. Show_Game_Start clears the counters, picks the
 * mode and map from the saved level or the chosen mini game, and shows the start screen; a tap
 * seen in Update then starts the run through Button_TapToStart. Gold and wood gathered on the way
 * stay in this object until Show_Game_End handles the win and moves the saved level on, after
 * which Level_Next loads the scene again. Progress lives in the DataManager's record, so starting
 * a level and ending it do nothing while there is no DataManager.
 */
#include "core/GameManager.h"

#include <algorithm>
#include <cmath>

#include "boss/ScreenAttackBoss.h"
#include "core/DataManager.h"
#include "core/LoadingScreen.h"
#include "core/RecordRanges.h"
#include "core/ShowHide.h"
#include "core/UIManager.h"
#include "engine/core/FreeMemory.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/store/Store.h"
#include "engine/time/Time.h"
#include "engine/time/Tween.h"
#include "engine/ui/Text.h"
#include "island/EndGameToBuild.h"
#include "island/House.h"
#include "level/LoadMap.h"
#include "level/MapGenerator.h"
#include "level/PoolingSystem.h"
#include "minigames/MiniGameManager.h"
#include "rewards/CompletePanel.h"
#include "runner/CameraManager.h"
#include "runner/InputMove.h"
#include "runner/KeyManager.h"
#include "services/FirebaseManager.h"
#include "services/SoundController.h"
#include "shop/ItemPictures.h"
#include "shop/ShopManager.h"

namespace game {

namespace {

constexpr int kMaxScreenHeight = 1280;
constexpr int kFrameRate = 60;
constexpr int kPrewarmCount = 5;
// Compared with the level counted from zero, so it is the one captioned "LEVEL 15".
constexpr int kRateLevel = 14;
constexpr int kRandomBonusKinds = 6;  // a drawn bonus kind is 0..5; kind 6 only comes from the menu
constexpr float kNormalSpeed = 5.0f;
constexpr float kPulseScale = 1.25f;
constexpr float kPulseTime = 0.1f;
constexpr const char* kBlockKey = "block";

// The list is held as a pointer to a DataManager member, so the table can be built without an
// instance; buildMap applies it to the live one.
struct BonusKind {
  const char* levelType;
  std::vector<MapData> DataManager::*maps;
};

// Kinds 1..6: the name sent with the special-map event and the authored list the map comes from.
const BonusKind* authoredKind(int kind) {
  // The position in the array is the kind minus one, so reordering the entries changes which maps
  // a scheduled or menu kind plays.
  static const BonusKind kinds[] = {
      {"Swim", &DataManager::mapSwim},          {"Shoot", &DataManager::mapHitRun},
      {"Fly", &DataManager::mapFly},            {"AnimalRun", &DataManager::mapRaceAnimal},
      {"Boss", &DataManager::mapBoss},          {"Jump", &DataManager::mapJump},
  };
  // Kind 0 and numbers outside 1 to 6 give null, which buildMap takes as the sign to generate a
  // bonus map instead.
  return kind >= 1 && kind <= 6 ? &kinds[kind - 1] : nullptr;
}

// Returns the live record, so writes through it change the player's progress directly. It does not
// test Instance; callers do that first.
PlayerData& record() { return DataManager::Instance->playerData; }

// The next level; the last one the record can number is played again and again.
void advanceLevel(PlayerData& pd) { pd.level = std::min(SaturatingAdd(pd.level, 1), kMaxLevel); }

}  // namespace

// Kinds 1 to 3 are cast straight to PlayMode, so their numbers must agree with that enum. The
// others, including 4 to 6, are played in the normal mode.
PlayMode GameManager::GetMode(int id) { return id >= 1 && id <= 3 ? static_cast<PlayMode>(id) : PlayMode::Normal; }

float GameManager::GetSpeed(int id) { return id == 1 || id == 2 ? 6.0f : kNormalSpeed; }

// Levels count from zero, and the ones listed all leave 3 when divided by 4, matching the bonus
// test in Show_Game_Start. A result of -1, as for bonus level 35, tells the caller to draw a kind.
int GameManager::ScheduledBonusKind(int level) {
  switch (level) {
    case 3: return 0;
    case 7:
    case 19: return 1;
    case 11: return 2;
    case 15:
    case 27: return 3;
    case 23: return 4;
    case 31: return 5;
    default: return -1;
  }
}

// Players see levels counted from one: level 0 gives "LEVEL 1", while level 3 gives "BONUS LEVEL"
// because 4 divides evenly by 4. This must stay in step with the bonus test in Show_Game_Start.
std::string GameManager::LevelCaption(int level) {
  return (level + 1) % 4 != 0 ? "LEVEL " + std::to_string(level + 1) : "BONUS LEVEL";
}

void GameManager::ReadFields(engine::FieldReader& f) {
  f.Read("isTest", isTest);
  f.ReadRef("panelTapToStart", panelTapToStart);
  f.ReadRef("panelGameplay", panelGameplay);
  f.ReadRef("uiGold", uiGold);
  f.ReadRef("uiKey", uiKey);
  f.ReadRef("txtGold", txtGold);
  f.ReadRef("txtWood", txtWood);
  f.ReadRef("animGold", animGold);
  f.ReadRef("animWood", animWood);
  f.ReadRef("txtLevel", txtLevel);
  f.ReadRef("txtGoldPlayer", txtGoldPlayer);
  f.ReadRef("transGameplay", transGameplay);
  f.ReadRef("mapCurrent", mapCurrent);
  f.ReadRef("endBuild", endBuild);
  f.ReadRef("shopManager", shopManager);
  f.ReadRef("screenAtkBoss", screenAtkBoss);
}

void GameManager::Awake() {
  // A second instance stops here and changes none of the screen settings.
  if (!engine::ClaimSingleInstance(instance, this)) return;
  engine::Screen::multiTouchEnabled = false;
  engine::Screen::targetFrameRate = kFrameRate;
  engine::Screen::sleepTimeout = -1;
  if (engine::Screen::height > kMaxScreenHeight) {
    // Scales the width by the same factor as the height, so the shape of the picture is kept: 1440
    // by 3200 becomes 576 by 1280. The division is done in double because dividing the integers
    // would give 0 on a portrait screen.
    const int width = static_cast<int>(
        std::lround(static_cast<double>(engine::Screen::width) / engine::Screen::height * kMaxScreenHeight));
    engine::Screen::SetResolution(width, kMaxScreenHeight, true);
  }
  // Opened without the start scene: it loads the record and comes back here.
  if (!DataManager::Instance) engine::SceneManager::LoadSceneAsync("Start");
}

void GameManager::Start() {
  // Awake has already asked for the start scene in this case, and there is no record to build a
  // level from.
  if (!DataManager::Instance) return;
  if (PoolingSystem::instance) {
    // Spawns five of each of these five effects, 25 objects in all, while the level is being set
    // up rather than during play.
    for (EnumPrefab fx : {EnumPrefab::Fx_Gold, EnumPrefab::Fx_Text, EnumPrefab::Fx_ExplosiveEnemy,
                          EnumPrefab::Fx_Explosive, EnumPrefab::Fx_Explosive_TreeFake})
      for (int i = 0; i < kPrewarmCount; ++i) PoolingSystem::instance->SpawnAwake(fx);
  }
  Show_Game_Start(false, false, 0, "");
  if (ShopManager::Ins) ShopManager::Ins->Init();
  if (KeyManager::Ins) KeyManager::Ins->UpdateKey();
}

void GameManager::Update() {
  InputMove* runner = InputMove::instance.get();
  if (!runner) return;
  if (runner->isStart) {
    // Only the tap-to-start screen takes the tap: not the home island that hides the level.
    const bool invited = !panelTapToStart || panelTapToStart->activeInHierarchy();
    // A press that has a UI object selected belongs to that button, so it must not start the run
    // as well.
    if (invited && engine::Input::GetMouseButtonDown(0) && !engine::EventSystem::currentSelectedGameObject()) Button_TapToStart();
  } else {
    // Counts seconds while the runner is not in its start state. Button_TapToStart sets it back to
    // zero, so Show_Game_End reads the length of this run.
    duration += engine::Time::deltaTime;
  }
}

// Sets up a level without starting it. A mini game takes its kind and caption from the arguments;
// otherwise both follow from the saved level. With isTest set, choosing and building the map is
// skipped and only the screens and counters are reset.
void GameManager::Show_Game_Start(bool isRestart, bool isMinigame, int gameminiId, const std::string& mapname) {
  if (!DataManager::Instance) return;
  InputMove* runner = InputMove::instance.get();
  isSpecialMap = isMinigame;
  // The runner is made kinematic before the old map is destroyed, so physics does not move it
  // while the ground is being replaced.
  if (runner) runner->Character_Kinematic(true);
  isBonus = false;
  blockValue = 0;
  if (!isTest) {
    _level = record().level;
    // The two low bits are both set on every fourth level: 3, 7, 11 and so on.
    isBonus = (_level & 3) == 3;
    const std::string caption = isMinigame ? mapname : LevelCaption(_level);
    if (txtLevel) txtLevel->SetText(caption);
    if (mapCurrent) engine::Destroy(mapCurrent.get());
    int kind = 0;
    if (isMinigame) {
      // A mini game counts as a bonus whatever the saved level is, which sends buildMap to the
      // bonus maps.
      isBonus = true;
      kind = gameminiId;
    } else if (isBonus) {
      kind = ScheduledBonusKind(_level);
      if (kind < 0) {
        // A restart repeats the kind drawn last time, so a lost bonus level does not turn into
        // another one. Only drawn kinds are remembered; scheduled ones can be worked out again
        // from the level.
        kind = isRestart ? _oldBonusId : engine::Random::Range(0, kRandomBonusKinds);
        _oldBonusId = kind;
      }
    }
    if (runner) runner->SetPlayer(GetMode(kind), GetSpeed(kind));  // a normal level is kind 0
    // The previous level may have come from either builder, so both are cleared before a new map
    // is made.
    if (MapGenerator::Ins) MapGenerator::Ins->ResetMap();
    if (LoadMap::Ins) LoadMap::Ins->clearMap();
    const std::string map = buildMap(isRestart, kind);
    engine::Trace::Emit("level_start", {{"level_number", _level + 1},
                                        {"bonus_kind", isBonus ? nlohmann::ordered_json(kind) : nlohmann::ordered_json()},
                                        {"mode", PlayModeName(GetMode(kind))},
                                        {"speed", GetSpeed(kind)},
                                        {"map", map},
                                        {"caption", caption},
                                        {"restart", isRestart}});
    if (mapCurrent) {
      mapCurrent->transform().SetParent(transGameplay.get());
      mapCurrent->transform().SetLocalPosition(engine::vec3(0.0f));
      mapCurrent->transform().SetLocalScale(engine::vec3(1.0f));
    }
  }

  if (UIManager::Ins) UIManager::Ins->ShowLevelName(true);
  if (CameraManager::instance) CameraManager::instance->VideoRecord_OFF();
  setShown(panelTapToStart.get(), true);
  setShown(panelGameplay.get(), false);
  Show_Gold_Update();
  // The counters are zeroed directly, and the updates that follow add nothing; they are called to
  // rewrite the labels.
  valueGold = 0;
  valueWood = 0;
  Update_Gold(0);
  Update_Wood(0);
  // Switching the start-screen counters off and on again makes them read the record afresh.
  for (engine::GameObject* counter : {uiGold.get(), uiKey.get()}) {
    setShown(counter, false);
    setShown(counter, true);
  }

  if (runner) runner->Game_Start();
  if (CameraManager::instance) CameraManager::instance->Show_StartGame();
  if (UIManager::Ins) UIManager::Ins->ShowKey(false);
  if (MiniGameManager::Instance) MiniGameManager::Instance->Open_Mode(isMinigame);
  StartCoroutine(IE_AfterLevelBuilt());
}

// Spreads the work after a level is built over the next two frames instead of adding it to the
// frame that built the map. Memory is returned last, once the map change and the picture drawing
// are over.
engine::Routine GameManager::IE_AfterLevelBuilt() {
  co_await engine::NextFrame{};
  DrawRewardPicturesAhead();
  co_await engine::NextFrame{};
  engine::ReturnFreeMemory();
}

// Builds the map and returns its name for the level_start event. Bonus kinds with an authored list
// take a map from it, other bonus levels are generated, and normal levels play the authored maps
// in order until these run out.
std::string GameManager::buildMap(bool isRestart, int kind) {
  static const std::string kGenerated = "generated";
  DataManager& data = *DataManager::Instance;
  if (isBonus) {
    const BonusKind* authored = authoredKind(kind);
    if (!authored) {
      if (MapGenerator::Ins) MapGenerator::Ins->GenMap(true, isRestart);
      return kGenerated;
    }
    // Kept for Show_Game_End, which sends it with the result of a special map.
    levelType = authored->levelType;
    const std::vector<MapData>& maps = data.*(authored->maps);
    // Stops before the draw, since an empty list has no index to choose.
    if (maps.empty()) return "";
    // A restart replays the map it lost on; a fresh start (or a remembered index from another list) draws.
    int index = _oldMap;
    if (!isRestart || index < 0 || index >= static_cast<int>(maps.size()))
      index = engine::Random::Range(0, static_cast<int>(maps.size()));
    // Remembered for the next restart. One index serves all the lists, which is why it is checked
    // against the size of the current list before being used again.
    _oldMap = index;
    const MapData& map = maps[static_cast<size_t>(index)];
    if (LoadMap::Ins) LoadMap::Ins->genWithData(map);
    return map.name;
  }
  // The last authored map is never played: the test is level + 1 < count.
  if (_level >= 0 && _level + 1 < static_cast<int>(data.mapData.size())) {
    const MapData& map = data.mapData[static_cast<size_t>(_level)];
    if (LoadMap::Ins) LoadMap::Ins->genWithData(map);
    return map.name;
  }
  if (MapGenerator::Ins) MapGenerator::Ins->GenMap(false, isRestart);
  return kGenerated;
}

void GameManager::Button_TapToStart() {
  if (SoundController::Instance) SoundController::Instance->PlayBackgroundSound(SoundController::Instance->InGameBg.Clip, 1.0f, true);
  setShown(uiGold.get(), false);
  setShown(uiKey.get(), false);
  setShown(panelTapToStart.get(), false);
  setShown(panelGameplay.get(), true);
  if (InputMove::instance) InputMove::instance->State_Run();
  if (CameraManager::instance) CameraManager::instance->Show_RunGame();
  duration = 0.0f;
  if (!DataManager::Instance) return;
  PlayerData& pd = record();
  // checkLevel holds the last level number reported, counted from one, so trying the same level
  // again sends no second start event.
  if (pd.firebaseData.checkLevel != pd.level + 1) {
    if (FirebaseManager::Instance) FirebaseManager::Instance->Event_Checkpoint("start_level_", pd.level + 1);
    pd.firebaseData.checkLevel = pd.level + 1;
  }
}

void GameManager::pulse(engine::Transform* anim) {
  if (!anim) return;
  // A pickup can come while the last pulse is still running. Ending that pulse and resetting the
  // scale makes each one start from 1, so quick pickups do not leave the icon enlarged.
  engine::Tweens::Kill(*anim);
  anim->SetLocalScale(engine::vec3(1.0f));
  // The two yoyo loops go up to 1.25 and back to 1, each taking 0.1 seconds, so a pulse lasts 0.2
  // seconds.
  engine::Tweens::Scale(*anim, engine::vec3(kPulseScale), kPulseTime).SetLoops(2, engine::LoopType::Yoyo);
}

// Adds to this run's count only; the saved gold is not touched here. The sum saturates rather than
// wrapping round.
void GameManager::Update_Gold(int value) {
  valueGold = SaturatingAdd(valueGold, value);
  if (txtGold) txtGold->SetText(std::to_string(valueGold));
  pulse(animGold.get());
}

void GameManager::Update_Wood(int value) {
  valueWood = SaturatingAdd(valueWood, value);
  if (txtWood) txtWood->SetText(std::to_string(valueWood));
  pulse(animWood.get());
}

void GameManager::Update_Block(int) {
  blockValue = SaturatingAdd(blockValue, valueWood);
  engine::Store::SetInt(kBlockKey, blockValue);
}

void GameManager::Show_Gold_Update() {
  if (DataManager::Instance) Show_Gold_Update(record().gold);
}

// Shows the given amount without changing the record, so a caller can display a figure that
// differs from the saved gold.
void GameManager::Show_Gold_Update(int shown) {
  if (isTest || !txtGoldPlayer) return;
  txtGoldPlayer->SetText(std::to_string(shown));
}

// Handles a win in one of three ways: a normal level with the house complete goes to the end-build
// screen, a special map only reports its result, and other levels show the complete panel and move
// on.
void GameManager::Show_Game_End() {
  if (!DataManager::Instance) return;
  PlayerData& pd = record();
  const std::string win = GameResultName(GameResult::win);
  FirebaseManager* analytics = FirebaseManager::Instance.get();
  if (analytics) {
    analytics->Event_Checkpoint("end_level_", pd.level + 1);
    analytics->Property_CheckpointPassed(pd.level + 1);
  }
  setShown(panelGameplay.get(), false);
  // The cast drops the fraction, so a run of 42.9 seconds is reported as 42.
  const int seconds = static_cast<int>(duration);

  // The house is at 100 percent here, and this path returns before the complete panel, so the
  // run's gold is paid into the record at once.
  if (!isBonus && House::Ins && House::Ins->_ratioBuild == 100) {
    pd.gold = SaturatingAdd(pd.gold, valueGold);
    if (analytics) analytics->Event_Gold_Earn("win_game", valueGold);
    Show_Gold_Update();
    if (_level == kRateLevel && UIManager::Ins) UIManager::Ins->ShowRate();
    if (endBuild) endBuild->Show(_level);
    // Sent before the level moves on, so the event carries the number of the level just won.
    if (analytics) analytics->Event_Level_End(win, seconds, pd.level + 1);
    advanceLevel(pd);
    return;
  }

  if (UIManager::Ins) {
    UIManager::Ins->ShowComplete();
    // The gold is passed to the panel and not added to the record in this method.
    if (UIManager::Ins->completePanel) UIManager::Ins->completePanel->Init(true, 100, valueGold);
  }
  // A special map is played outside the level sequence, so winning it returns before the saved
  // level is advanced.
  if (isSpecialMap) {
    if (analytics) analytics->Event_Random_Map_End(win, seconds, levelType);
    return;
  }
  if (analytics) analytics->Event_Level_End(win, seconds, pd.level + 1);
  advanceLevel(pd);
}

// Only loads the scene; the saved level was already moved on in Show_Game_End. Without a loading
// screen it is loaded directly.
void GameManager::Level_Next() {
  DataManager* owner = DataManager::Instance.get();
  if (owner && owner->loadingScreen)
    owner->loadingScreen->Show("gameplay");
  else
    engine::SceneManager::LoadScene("gameplay");
}

void GameManager::Button_Continue() { Level_Next(); }

void GameManager::Gameplay_Show(bool b) {
  // The runner stays where it is while its level is hidden: with no ground under it, it would fall.
  if (InputMove::instance) InputMove::instance->Character_Hold(!b);
  setShown(transGameplay ? transGameplay->gameObject() : nullptr, b);
  setShown(MapGenerator::Ins ? MapGenerator::Ins->gameObject() : nullptr, b);
  setShown(panelTapToStart.get(), b);
}

void GameManager::Screen_AttackBoss(std::function<void()> callback) {
  // The callback is moved on, so it must not be used here after this call.
  if (screenAtkBoss) screenAtkBoss->Show(std::move(callback));
}

void GameManager::Show_TextOnScene(bool b) {
  setShown(panelGameplay.get(), b);
  setShown(txtLevel ? txtLevel->gameObject() : nullptr, b);
}

}  // namespace game
