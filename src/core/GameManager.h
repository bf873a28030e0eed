#pragma once
// The level-flow controller of the "gameplay" scene: prepares each level (mode, speed, map), waits for
// the tap, counts the level's gold and wood, and ends a won level.
#include <functional>
#include <string>

#include "core/GameTables.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Routine.h"

namespace engine {
class Text;
}

namespace game {

class EndGameToBuild;
class ScreenAttackBoss;
class ShopManager;

class GameManager : public engine::Component {
 public:
  static inline engine::Ref<GameManager> instance;

  int valueGold = 0;
  int valueWood = 0;
  int blockValue = 0;
  float duration = 0.0f;
  bool isBonus = false;
  bool isSpecialMap = false;
  int _oldMap = -1;
  int _oldBonusId = 0;
  int _level = 0;
  std::string levelType;
  bool isTest = false;

  engine::Ref<engine::GameObject> panelTapToStart, panelGameplay;
  engine::Ref<engine::GameObject> uiGold, uiKey;
  engine::Ref<engine::Text> txtGold, txtWood;
  // The counters' pulse: the element that swells and settles when its value changes.
  engine::Ref<engine::Transform> animGold, animWood;
  engine::Ref<engine::Text> txtLevel, txtGoldPlayer;
  engine::Ref<engine::Transform> transGameplay;
  engine::Ref<engine::GameObject> mapCurrent;
  engine::Ref<EndGameToBuild> endBuild;
  engine::Ref<ShopManager> shopManager;
  engine::Ref<ScreenAttackBoss> screenAtkBoss;

  void Awake() override;
  void Start() override;
  void Update() override;
  void ReadFields(engine::FieldReader& f) override;

  void Show_Game_Start(bool isRestart, bool isMinigame, int gameminiId, const std::string& mapname);
  void Button_TapToStart();
  void Update_Gold(int value);
  void Update_Wood(int value);
  void Update_Block(int value);
  void Show_Gold_Update();
  // Shows a value on its way to the total (a counter that counts up), not the total itself.
  void Show_Gold_Update(int shown);
  void Show_Game_End();
  void Level_Next();
  void Button_Continue();
  void Gameplay_Show(bool b);
  void Show_TextOnScene(bool b);
  void Screen_AttackBoss(std::function<void()> callback);

  static PlayMode GetMode(int id);
  static float GetSpeed(int id);
  // The fixed bonus kind of a level index, or -1 for a bonus level that draws its kind.
  static int ScheduledBonusKind(int level);
  // "LEVEL n" or "BONUS LEVEL" for a level index.
  static std::string LevelCaption(int level);

 private:
  // Builds the level's map; returns its name ("generated" for the generator's).
  std::string buildMap(bool isRestart, int kind);
  void pulse(engine::Transform* anim);
  // While the start screen waits, past the frame that built the level: the reward panels' large
  // pictures drawn ahead, then the memory the last level freed handed back, a frame each.
  engine::Routine IE_AfterLevelBuilt();
};

}  // namespace game
