#pragma once
// Pickers that change the runner's look on the spot, outside the shop, without touching the record:
// a skin picker and a weapon picker built from entries with a selection mark, and a switcher that
// puts the next of its textures on the runner's body at every tap. The next shop visit or level start
// shows the record's look again.
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Animator;
}  // namespace engine

namespace game {

class Video_Skin_Item : public engine::Component {
 public:
  engine::Ref<engine::GameObject> objPick;

  void ReadFields(engine::FieldReader& f) override;
  void Pick(bool _b);
};

// What both pickers share: entry i stands for look i.
class LookPicker : public engine::Component {
 public:
  std::vector<engine::Ref<Video_Skin_Item>> listItem;
  engine::Ref<engine::GameObject> panel, btn_Letgo, hand;

  void ReadFields(engine::FieldReader& f) override;
  void Button_Open();
  void Button_Close();
  void Button_Pick(int _value);

 protected:
  virtual void showOnRunner(int value) = 0;
};

class Video_Skin : public LookPicker {
 protected:
  void showOnRunner(int value) override;
};

// Entries stand for the runner's built-in weapon models.
class Video_Weapon : public LookPicker {
 protected:
  void showOnRunner(int value) override;
};

class VideoRecord : public engine::Component {
 public:
  std::vector<engine::TexturePtr> skin;
  engine::MaterialPtr matPlayer;             // the runner's body material, found at start
  engine::Ref<engine::Animator> anim;        // the runner's animator, found at start
  int stt = 0;

  void ReadFields(engine::FieldReader& f) override;
  void Start() override;
  void Update() override;
};

}  // namespace game
