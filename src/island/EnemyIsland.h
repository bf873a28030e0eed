#pragma once
// The rival island of a raid. Showing it starts a fresh raid: it slides in from 100 ahead over 1 s
// under a random country's flag and name, with a random house, animal and statue from the island
// tables (the previous raid's go back to the pool first) and a marker bubble over each, shown once it
// has arrived. isShow, after each throw, offers another throw while targets remain, else the
// continue control. The home screen's own panels step aside while it shows and come back as they were.
#include <vector>

#include "core/GameTables.h"
#include "core/Tables.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Routine.h"

namespace engine {
class RawImage;
class Text;
}  // namespace engine

namespace game {

class BubbleChat;

class EnemyIsland : public engine::Component {
 public:
  static constexpr float kArriveFrom = 100.0f;  // ahead of its resting place
  static constexpr float kArriveSeconds = 1.0f;

  engine::Ref<engine::Transform> transIsland;
  std::vector<Country> countrys;  // the country table (content/tables/countries.json)
  engine::Ref<engine::RawImage> imgCountry;
  engine::Ref<engine::Text> txtCountry;
  std::vector<engine::Ref<BubbleChat>> bubbleAtk;
  engine::Ref<engine::GameObject> AttackEnd, AttackContinue;
  engine::Ref<engine::Transform> transHouse, transAnimal, transStatue;
  std::vector<engine::Ref<engine::GameObject>> buildObj;

  // The raid's own screen part (flag, name, offer), shown with the island, and its call to choose a
  // target, shown with the bubbles.
  engine::Ref<engine::GameObject> panelRaid, hint;
  // The home screen's panels that make way for the raid.
  std::vector<engine::Ref<engine::GameObject>> homePanels;
  // Where the island rests in front of the main camera, in the camera's own axes.
  engine::vec3 viewOffset{0.0f, -1.5f, 34.0f};

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;

  void Show(bool _active);
  void Bubble_Show();
  void Bubble_Hide();
  void Bubble_Show_Island();
  void isShow();
  void Attack();
  void Show_Continue();

  // The country shown now (an index into countrys), -1 before the first raid.
  int countryShown() const { return country_; }

 private:
  void showCountry();
  void buildRandom(IslandType type, engine::Transform* slot);
  engine::Routine IE_SlideIn();

  std::vector<engine::TexturePtr> flags_;  // drawn on first showing, one per country
  std::vector<bool> homeWasShown_;
  int country_ = -1;
};

}  // namespace game
