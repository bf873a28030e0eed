/*
 * Turns a tap on the bubble into a payout: it hides the bubble, floats a text, adds the gold to
 * the player's record, reports it and restarts the animal's walk.
 */
#include "island/BubbleGold.h"

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/RecordRanges.h"
#include "engine/scene/Template.h"
#include "island/AnimalMove.h"
#include "level/Fx_Text.h"
#include "level/PoolingSystem.h"
#include "services/FirebaseManager.h"

namespace game {

namespace {
constexpr const char* kGoldSource = "island_bubble_gold";
constexpr float kTextRise = 2.0f;
constexpr float kTextSeconds = 2.0f;
}  // namespace

void BubbleGold::ReadFields(engine::FieldReader& f) { f.ReadRef("animalMove", animalMove); }

void BubbleGold::Button_Claim() {
  // A hidden bubble cannot be tapped; a second tap in the same frame must not pay twice.
  if (!gameObject()->activeInHierarchy()) return;
  gameObject()->SetActive(false);
  // Each service is looked up on its own, so a missing one skips only its own step and the animal
  // still walks on.
  if (PoolingSystem* pool = PoolingSystem::instance.get()) {
    if (engine::GameObject* fx =
            pool->SpawnOnNewPooling(EnumPrefab::Fx_Text, transform().position() + engine::vec3(0.0f, kTextRise, 0.0f))) {
      if (auto* text = fx->GetComponent<Fx_Text>()) text->Show("+" + std::to_string(kGold));
      pool->RemoveObject(fx, kTextSeconds);
    }
  }
  // The record must change before Show_Gold_Update is called below, so that the new total is
  // already there to be shown.
  if (DataManager* data = DataManager::Instance.get()) data->playerData.gold = SaturatingAdd(data->playerData.gold, kGold);
  if (FirebaseManager* analytics = FirebaseManager::Instance.get()) analytics->Event_Gold_Earn(kGoldSource, kGold);
  if (GameManager* flow = GameManager::instance.get()) flow->Show_Gold_Update();
  // Move starts again from the first waypoint and hides the bubble the animal refers to.
  if (animalMove) animalMove->Move();
}

}  // namespace game
