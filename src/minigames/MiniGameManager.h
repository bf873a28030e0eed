#pragma once
// The mini-game menu. This first version opens and closes the menu panel and starts a special level from
// an entry; the locks, the icon cycle and the one-time offers come with the menu's own work.
#include <string>

#include "engine/scene/GameObject.h"

namespace game {

class MiniGameManager : public engine::Component {
 public:
  static inline engine::Ref<MiniGameManager> Instance;

  engine::Ref<engine::GameObject> panel;

  void Awake() override;
  void ReadFields(engine::FieldReader& f) override;

  void Open_Mode(bool _isMinigame);
  void Button_Spin();
  void Button_Close();
  void Close();
};

// One entry of the menu; its button's argument is the entry's mini-game id.
class MinigameItem : public engine::Component {
 public:
  std::string nameLevel;

  void ReadFields(engine::FieldReader& f) override;
  void Button_Start(int _value);
};

}  // namespace game
