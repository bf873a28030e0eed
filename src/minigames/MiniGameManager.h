#pragma once
// The mini-game menu: the mode button on every level's start screen (hidden on the first six levels,
// locked below its unlock level, cycling through the mode icons), the panel of entries that each start
// a special level from their own unlock level, and the one-time offer of a newly reached mode at a few
// fixed levels. Nothing here is saved: the locks and offer flags live as long as the scene.
#include <map>
#include <string>
#include <vector>

#include "core/Tables.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Routine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class MinigameItem;

class MiniGameManager : public engine::Component {
 public:
  static inline engine::Ref<MiniGameManager> Instance;

  engine::Ref<engine::GameObject> screenUnlockOffer;
  engine::Ref<engine::Image> imgOffer;
  std::vector<DataMode> dataMode;  // the mode table, content/tables/modes.json
  std::map<PlayMode, DataMode> dicMode;
  int valueMode = 2;
  engine::Ref<engine::GameObject> groupSpin;  // the panel of entries
  engine::Ref<engine::GameObject> btnMode;    // the mode button
  engine::Ref<engine::Image> imgModeBtn;      // its icon
  engine::Ref<engine::GameObject> objLock;
  engine::Ref<engine::Text> txtLv;
  int lvUnlock = 10;
  bool isShow = false;
  bool isLock = true;
  std::vector<engine::Ref<MinigameItem>> minigame;

  // The mode button shows up once the saved level index passes this.
  static constexpr int kButtonFromLevel = 5;
  static constexpr float kIconSeconds = 3.0f;

  void Awake() override;
  void ReadFields(engine::FieldReader& f) override;

  void Open_Mode(bool _isMinigame);
  void Offer_Open(int lv, bool _isMinigame);
  void Offer_Play();
  void Offer_Close();
  void Button_Spin();
  void Button_Close();
  void Close();

  // The mode a one-time offer presents at saved level index `lv`, or Normal when none is offered there.
  static PlayMode OfferedMode(int lv);

 private:
  engine::Routine IE_ChangeIcon();
  void showIcon(const TextureDescription& icon, engine::Image* on);
};

// One entry of the panel: locked below its displayed unlock level, and starting its special level
// (its button's argument is the mini-game id) when open.
class MinigameItem : public engine::Component {
 public:
  engine::Ref<engine::GameObject> objLocked;
  int lvUnlock = 0;
  std::string nameLevel;
  engine::Ref<engine::Text> txtLevel, txtName;
  TextureDescription sprOn;
  engine::Ref<engine::Image> imgMode;
  bool isLock = true;

  void ReadFields(engine::FieldReader& f) override;
  // `_lv`: the level number the screen shows (saved index + 1).
  void LoadData(int _lv);
  void Button_Start(int _value);
};

}  // namespace game
