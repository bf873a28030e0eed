#pragma once
// The home islands and their build flow: the hammer display, the choice of structures for the next slot
// (previews on the island, pictures on the buttons), the placement routine, the celebration of a full
// island and the new one sliding in, and the arrows between islands. Island n is built from island
// table n, and once past the last table from the tables again, so a player can go on building.
#include <map>
#include <string>
#include <vector>

#include "core/GameTables.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Text;
class Image;
class Button;
class RectTransform;
}  // namespace engine

namespace game {

class IslandItem;
struct IslandDataScriptable;
struct IslandData;

class MyIsland : public engine::Component {
 public:
  // How far apart the islands stand on x, and how far the island sinks for its celebration.
  static constexpr float kIslandSpacing = 40.0f;
  static constexpr float kCelebrationDrop = 9.0f;

  std::vector<engine::Ref<engine::GameObject>> animals;
  std::vector<engine::Ref<engine::RectTransform>> btnAnimal;
  std::vector<engine::Ref<engine::Image>> imgAnimal;
  engine::Ref<engine::Transform> transMyIsland;
  engine::Ref<engine::GameObject> buildStart, buildEnd, buildComplete, buildBtn, btnNext, btnPre;
  engine::Ref<engine::RectTransform> transPick;
  engine::Ref<engine::Text> txtHammer;
  engine::Ref<engine::Image> imgHammer;
  IslandType islandType = IslandType::Animal;
  ID islandId = ID::NONE;
  std::vector<ID> prefabPick;
  std::string prefabIsland;
  engine::Ref<engine::Transform> transIsland;
  bool isLoad = false;
  bool isTranslate = false;
  bool isBuild = false;
  std::map<int, engine::Ref<IslandItem>> dicIsland;
  engine::Ref<engine::Transform> transBuild;
  int dem = 0;

  // The screen's back control, not available while a structure is being placed: leaving would stop
  // the routine halfway (a hidden slot, or a full island with no new one after it).
  engine::Ref<engine::Button> btnBack;
  // Bursts over the island shown with every celebration.
  std::vector<engine::Ref<engine::GameObject>> fxFireworks;
  // Where the islands stand in front of the main camera, in the camera's own axes.
  engine::vec3 viewOffset{0.0f, -9.0f, 30.0f};
  bool isPlacing = false;

  void ReadFields(engine::FieldReader& f) override;
  void LateUpdate() override;
  void OnDisable() override;

  void Show(bool _active);
  // Makes the islands ahead of their first showing (nothing shows).
  void Prepare();
  void Button_Build_Animal(int _value);
  void Button_Build_Complete();
  void Button_Island_Next();
  void Button_Island_Prev();

  // The table island `index` is built from (the tables over again past the last); nullptr with none.
  static const IslandDataScriptable* IslandTable(int index);

 private:
  static const IslandData* nextSlot();
  bool showHammers();
  IslandItem* island(int index) const;
  void loadIslands();
  IslandItem* createIsland(int index);
  static engine::TexturePtr picture(const std::string& prefab);
  void addIsland();
  // Hides the arrows and slides to island `number` (1-based).
  void goToIsland(int number);
  void slideTo(float x);
  void showArrows();
  void fireworks();
  void setBackAvailable(bool available);
  void followCamera();
  engine::Routine IE_Placement(bool newIsland);
  engine::Routine IE_Slide(float x);
  engine::Routine IE_Sink(float dy);
  engine::Routine IE_Banner();

  float slideX_ = 0.0f;  // where the running slide takes the islands
};

}  // namespace game
