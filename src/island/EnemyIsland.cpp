/*
 * Stages a raid on a rival island made up at random: a country's flag and name, plus one house,
 * one animal and one statue drawn from the island tables. Show(true) hides the home panels, resets
 * the markers, starts the slide-in and fills the slots; OnDisable restores the panels however the
 * raid is left. The markers' isDead flags hold the raid's progress: Bubble_Show uses them to
 * decide which markers return, and isShow to decide which end control to offer.
 */
#include "island/EnemyIsland.h"

#include "core/DataManager.h"
#include "core/GameContent.h"
#include "core/ShowHide.h"
#include "core/Tables.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "island/BubbleChat.h"
#include "island/Catapult.h"
#include "island/IslandView.h"
#include "island/UI_Build.h"
#include "level/PoolingSystem.h"
#include "services/FirebaseManager.h"

namespace game {

namespace {
constexpr const char* kOfferPlacement = "attact_continue_offer";
}

void EnemyIsland::ReadFields(engine::FieldReader& f) {
  f.ReadRef("transIsland", transIsland);
  f.ReadRef("imgCountry", imgCountry);
  f.ReadRef("txtCountry", txtCountry);
  f.ReadRefs("bubbleAtk", bubbleAtk);
  f.ReadRef("AttackEnd", AttackEnd);
  f.ReadRef("AttackContinue", AttackContinue);
  f.ReadRef("transHouse", transHouse);
  f.ReadRef("transAnimal", transAnimal);
  f.ReadRef("transStatue", transStatue);
  f.ReadRef("panelRaid", panelRaid);
  f.ReadRef("hint", hint);
  f.ReadRefs("homePanels", homePanels);
  f.Read("viewOffset", viewOffset);
}

void EnemyIsland::Awake() {
  // A list that was filled beforehand is kept; the game content is only the default.
  if (countrys.empty()) countrys = GameContent::Get().countrys;
}

void EnemyIsland::LateUpdate() { PlaceBeforeCamera(transform(), viewOffset); }

void EnemyIsland::OnDisable() {
  // Leaving the raid in any way gives the home screen its panels back as they were.
  for (size_t i = 0; i < homeWasShown_.size() && i < homePanels.size(); ++i) setShown(homePanels[i], homeWasShown_[i]);
  // Emptying the snapshot is what lets the next Show take a new one.
  homeWasShown_.clear();
  setShown(panelRaid, false);
}

void EnemyIsland::Show(bool _active) {
  gameObject()->SetActive(_active);
  if (transIsland) transIsland->gameObject()->SetActive(_active);
  setShown(AttackContinue, false);
  setShown(AttackEnd, false);
  Bubble_Hide();
  if (!_active) return;

  // Taken only when no snapshot is held: a second Show(true) in the same raid would otherwise
  // record the panels as hidden, and they would stay hidden afterwards.
  if (homeWasShown_.empty()) {
    for (auto& panel : homePanels) {
      // An empty reference still gets an entry, false, so that the indices stay aligned with
      // homePanels.
      homeWasShown_.push_back(panel && panel->activeSelf());
      setShown(panel, false);
    }
  }
  setShown(panelRaid, true);
  // LateUpdate repeats this every frame; doing it here as well puts the island in place before the
  // slide starts.
  PlaceBeforeCamera(transform(), viewOffset);
  if (transIsland) transIsland->SetLocalPosition(engine::vec3(0.0f, 0.0f, kArriveFrom));
  // Marks every target alive again and shows its marker already during the slide, so a tap can
  // start a throw before the island has arrived.
  Bubble_Show_Island();
  // Stops a slide still running from an earlier Show, which would move the same transform as the
  // new one.
  StopAllCoroutines();
  StartCoroutine(IE_SlideIn());
  showCountry();

  PoolingSystem* pool = PoolingSystem::instance.get();
  // The previous raid's buildings go back to the pool before the list is cleared, since this list
  // is how they are found again.
  for (auto& built : buildObj)
    if (pool && built) pool->RemoveObject(built.get());
  buildObj.clear();
  buildRandom(IslandType::House, transHouse.get());
  buildRandom(IslandType::Animal, transAnimal.get());
  buildRandom(IslandType::Statue, transStatue.get());
}

engine::Routine EnemyIsland::IE_SlideIn() {
  for (float t = 0.0f; t < kArriveSeconds; t += engine::Time::deltaTime) {
    // Blends from the current position, not from the start, so each frame covers a growing share
    // of what is left: at a tenth of the time 10% of the remaining way, at half time 50%. The
    // island therefore closes in well before the time is up, and the line after the loop sets the
    // exact end.
    if (transIsland) transIsland->SetLocalPosition(glm::mix(transIsland->localPosition(), engine::vec3(0.0f), t / kArriveSeconds));
    co_await engine::NextFrame{};
  }
  if (transIsland) transIsland->SetLocalPosition(engine::vec3(0.0f));
  // A target chosen on the way in has its throw under way: the others wait until it is over.
  UI_Build* screen = UI_Build::Instance.get();
  Catapult* thrower = screen && screen->catapult ? screen->catapult->GetComponent<Catapult>() : nullptr;
  if (!thrower || !thrower->isShoot) Bubble_Show();
}

void EnemyIsland::showCountry() {
  if (countrys.empty()) return;
  country_ = engine::Random::Range(0, static_cast<int>(countrys.size()));
  const Country& c = countrys[static_cast<size_t>(country_)];
  // One cache entry per country, so a flag is drawn from its description once and reused when that
  // country comes up again.
  flags_.resize(countrys.size());
  engine::TexturePtr& flag = flags_[static_cast<size_t>(country_)];
  // A ready texture is preferred; the description is drawn only without one, and a failure there
  // is logged and leaves the flag empty.
  if (!flag) flag = c.iconTexture;
  if (!flag && !c.icon.is_null()) {
    std::string problem;
    flag = engine::TextureFromDescription(c.icon, &problem);
    if (!flag) engine::Log::Warn("country {}: its flag cannot be drawn: {}", country_, problem);
  }
  if (imgCountry) imgCountry->texture = flag;
  if (txtCountry && !c.names.empty())
    txtCountry->SetText(c.names[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(c.names.size())))]);
}

void EnemyIsland::buildRandom(IslandType type, engine::Transform* slot) {
  DataManager* data = DataManager::Instance.get();
  PoolingSystem* pool = PoolingSystem::instance.get();
  if (!data || !pool || !slot || data->island.empty()) return;
  // Each call rolls its own table, so the house, the animal and the statue of one raid can come
  // from different islands.
  const IslandDataScriptable& table = data->island[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(data->island.size())))];
  const IslandData* found = nullptr;
  for (const IslandData& s : table.island)
    if (s.type == type) {
      found = &s;
      break;
    }
  // The content check requires every table to have one of each; a table without leaves the slot bare.
  if (!found || found->id.empty()) return;
  ID id = found->id[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(found->id.size())))];
  engine::GameObject* g = pool->Instantiate(id, slot->position());
  if (!g) return;
  // Once the building is under the slot its local position and rotation are reset, so it sits
  // exactly on the slot, turns with it and slides in with the island.
  g->transform().SetParent(slot, false);
  g->transform().SetLocalPosition(engine::vec3(0.0f));
  g->transform().SetLocalRotation(engine::quat(1, 0, 0, 0));
  buildObj.emplace_back(g);
}

void EnemyIsland::Bubble_Show() {
  for (auto& b : bubbleAtk)
    if (b) b->isDead ? b->Hide() : b->Show();
  setShown(hint, true);
}

void EnemyIsland::Bubble_Hide() {
  for (auto& b : bubbleAtk)
    if (b) b->Hide();
  setShown(hint, false);
}

void EnemyIsland::Bubble_Show_Island() {
  for (auto& b : bubbleAtk)
    if (b) b->Show_Building();
}

void EnemyIsland::isShow() {
  // With one target of three left, alive is 1 and AttackEnd shows; with none left AttackContinue
  // takes its place. The offer is reported only in the first case.
  int alive = 0;
  for (auto& b : bubbleAtk)
    if (b && !b->isDead) ++alive;
  setShown(AttackEnd, alive > 0);
  if (alive > 0) {
    if (FirebaseManager* analytics = FirebaseManager::Instance.get()) analytics->Event_Ads_Reward_Offer(kOfferPlacement);
  }
  setShown(AttackContinue, alive == 0);
}

void EnemyIsland::Attack() { setShown(AttackEnd, false); }

void EnemyIsland::Show_Continue() { setShown(AttackContinue, true); }

}  // namespace game
