/*
 * Runs the screen where hammers are spent on structures for a row of islands. Show sets the screen
 * up from the player record and, with enough hammers, fills the next slot with hidden previews;
 * Button_Build_Animal picks one, and Button_Build_Complete pays, records it and starts
 * IE_Placement, which celebrates and adds another island once one is full. dem is the number of
 * the island in view counted from one, while islandLevel and the keys of dicIsland count from
 * zero. isTranslate and isPlacing mark a running movement and a running placement, and the arrows
 * wait for both.
 */
#include "island/MyIsland.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/DataManager.h"
#include "core/PlayerRecord.h"
#include "core/ShowHide.h"
#include "core/UIManager.h"
#include "engine/render/Camera.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "island/AnimalMove.h"
#include "island/EndGameToBuild.h"
#include "island/IslandItem.h"
#include "island/IslandView.h"
#include "island/UI_Build.h"
#include "level/PoolingSystem.h"
#include "obstacles/Feedback.h"
#include "services/SoundController.h"
#include "shop/ItemPictures.h"

namespace game {

namespace {

constexpr int kBuildBeats = 5;
constexpr float kBeatSeconds = 0.2f;
constexpr float kSinkSeconds = 0.7f;
constexpr float kBannerSeconds = 0.7f;
// The slide runs its clock at twice the frame time up to 2: about one second.
constexpr float kSlideEnd = 2.0f;

int structuresOn(const PlayerData& p, int index) {
  return index >= 0 && static_cast<size_t>(index) < p.island.size() ? static_cast<int>(p.island[index].group.size()) : 0;
}

}  // namespace

void MyIsland::ReadFields(engine::FieldReader& f) {
  f.ReadRefs("btnAnimal", btnAnimal);
  f.ReadRefs("imgAnimal", imgAnimal);
  f.ReadRef("transMyIsland", transMyIsland);
  f.ReadRef("buildStart", buildStart);
  f.ReadRef("buildEnd", buildEnd);
  f.ReadRef("buildComplete", buildComplete);
  f.ReadRef("buildBtn", buildBtn);
  f.ReadRef("btnNext", btnNext);
  f.ReadRef("btnPre", btnPre);
  f.ReadRef("transPick", transPick);
  f.ReadRef("txtHammer", txtHammer);
  f.ReadRef("imgHammer", imgHammer);
  f.ReadTemplateName("prefabIsland", prefabIsland);
  f.ReadRef("transIsland", transIsland);
  f.ReadRef("btnBack", btnBack);
  f.ReadRefs("fxFireworks", fxFireworks);
  f.Read("viewOffset", viewOffset);
}

// Indices past the last table wrap round, so the row of islands can keep growing: with 3 tables,
// island 4 uses table 1. A negative index or an empty list gives nullptr.
const IslandDataScriptable* MyIsland::IslandTable(int index) {
  DataManager* data = DataManager::Instance.get();
  if (!data || data->island.empty() || index < 0) return nullptr;
  return &data->island[static_cast<size_t>(index) % data->island.size()];
}

IslandItem* MyIsland::island(int index) const {
  auto it = dicIsland.find(index);
  return it == dicIsland.end() ? nullptr : it->second.get();
}

// Refreshes the counter and the bar, and returns whether a structure can be paid for. The count
// may exceed the target, so the bar is clamped: 7 hammers of 5 fill it to 1.0 while the text reads
// 7/5.
bool MyIsland::showHammers() {
  PlayerData* p = CurrentRecord();
  const int hammers = p ? p->islandHammer : 0;
  const int target = EndGameToBuild::HammerTarget();
  if (txtHammer) txtHammer->SetText(fmt::format("{0}/{1}", hammers, target));
  if (imgHammer) imgHammer->fillAmount = std::clamp(static_cast<float>(hammers) / static_cast<float>(target), 0.0f, 1.0f);
  return hammers >= target;
}

// The islands stand in front of the camera wherever the level left it, level with the sea.
void MyIsland::followCamera() { PlaceBeforeCamera(transform(), viewOffset); }

void MyIsland::LateUpdate() { followCamera(); }

void MyIsland::Show(bool _active) {
  gameObject()->SetActive(_active);
  if (transMyIsland) transMyIsland->gameObject()->SetActive(_active);
  setShown(buildComplete, false);
  if (!_active) return;
  followCamera();

  PlayerData* p = CurrentRecord();
  bool enough = showHammers();
  setShown(buildBtn, false);
  const bool several = p && p->island.size() > 1;
  setShown(btnNext, several);
  setShown(btnPre, several);

  const int level = p ? p->islandLevel : 0;
  // Hammers alone do not open the build part: without a next slot the screen falls back to
  // buildEnd, as it does when hammers are short.
  if (enough) {
    if (const IslandData* slot = nextSlot()) {
      prefabPick = slot->id;
      islandType = slot->type;
    } else {
      enough = false;
    }
  }
  setShown(buildStart, enough);
  setShown(buildEnd, !enough);

  // Must come before the previews, which look up their island in dicIsland, and before the arrow
  // checks at the end, which use dem and the island count.
  loadIslands();

  // Previews are made once per slot: isBuild stays true until a placement clears it, so opening
  // the screen again does not stack a second set in the slot.
  if (enough && !isBuild) {
    animals.clear();
    DataManager* data = DataManager::Instance.get();
    IslandItem* item = island(level);
    // Choices, buttons and previews are matched by index, so surplus choices are cut: 4 structures
    // with 3 buttons offer the first 3, and 2 structures hide the third button.
    const size_t choices = std::min(prefabPick.size(), btnAnimal.size());
    prefabPick.resize(choices);
    for (size_t i = 0; i < btnAnimal.size(); ++i) setShown(btnAnimal[i] ? btnAnimal[i]->gameObject() : nullptr, i < choices);
    for (size_t i = 0; i < choices && item && data; ++i) {
      const std::string prefab = data->Get_Prefab_From_Island(prefabPick[i]);
      item->Island_Build(islandType, prefab, animals, true);
      if (i < imgAnimal.size() && imgAnimal[i]) imgAnimal[i]->sprite = picture(prefab);
    }
    Button_Build_Animal(0);
    isBuild = true;
  }

  if (dem >= static_cast<int>(dicIsland.size())) setShown(btnNext, false);
  if (dem <= 1) setShown(btnPre, false);
}

// The islands of the record, made once; later placements add to them.
void MyIsland::loadIslands() {
  // Both Prepare and Show call this; a second run would create the islands again and push dem past
  // the end of the row.
  if (isLoad) return;
  isLoad = true;
  PlayerData* p = CurrentRecord();
  DataManager* data = DataManager::Instance.get();
  if (!p || p->island.empty()) {
    createIsland(0);
    dem += 1;
    return;
  }
  for (size_t k = 0; k < p->island.size(); ++k) {
    IslandItem* item = createIsland(static_cast<int>(k));
    // Island k stands k spacings along x, so the row moves back one spacing for each island after
    // the first. With three islands it ends 2 spacings back, which leaves the last one in view.
    if (k > 0 && transIsland) transIsland->SetLocalPosition(transIsland->localPosition() - engine::vec3(kIslandSpacing, 0, 0));
    if (item && data)
      for (const Island& placed : p->island[k].group)
        item->Island_Build(static_cast<IslandType>(placed.islandType), data->Get_Prefab_From_Island(static_cast<ID>(placed.id)),
                           animals, false);
    dem += 1;
  }
}

// Made while the scene starts, behind the loading screen, so that the screen opens in a frame: the
// islands, and the pictures of the structures the next slot offers.
void MyIsland::Prepare() {
  loadIslands();
  DataManager* data = DataManager::Instance.get();
  if (const IslandData* slot = nextSlot(); slot && data)
    for (ID id : slot->id) picture(data->Get_Prefab_From_Island(id));
}

// The slot the island being filled offers next; nullptr for an island fuller than its table (the
// tables changed under a stored record), which offers nothing.
const IslandData* MyIsland::nextSlot() {
  PlayerData* p = CurrentRecord();
  const int level = p ? p->islandLevel : 0;
  const IslandDataScriptable* table = IslandTable(level);
  const size_t n = p ? static_cast<size_t>(structuresOn(*p, level)) : 0;
  // Slots are filled in table order, so the number of structures placed is the index of the next
  // slot: after 2 placements, entry 2, the third.
  return table && n < table->island.size() ? &table->island[n] : nullptr;
}

engine::TexturePtr MyIsland::picture(const std::string& prefab) { return IconPicture({{"render", "model"}, {"model", prefab}}); }

// Makes the island for `index` in the row and files it in dicIsland. A failed template adds no
// entry, so the count the arrows rely on covers only islands that were made.
IslandItem* MyIsland::createIsland(int index) {
  engine::GameObject* made =
      engine::TemplateLibrary::Get().Instantiate(prefabIsland, transIsland ? transIsland.get() : &transform());
  IslandItem* item = made ? made->GetComponent<IslandItem>() : nullptr;
  if (!item) return nullptr;
  made->transform().SetLocalPosition(engine::vec3(kIslandSpacing * static_cast<float>(index), 0.0f, 0.0f));
  // The slots stand where this island's table puts them.
  if (const IslandDataScriptable* table = IslandTable(index))
    for (const IslandData& slot : table->island)
      if (engine::Transform* parent = slot.type == IslandType::Animal ? (item->animalMove ? &item->animalMove->transform() : nullptr)
                                                                     : item->Slot(slot.type)) {
        parent->SetLocalPosition(slot.position);
        parent->SetLocalEulerAngles(engine::vec3(0.0f, slot.rotationY, 0.0f));
      }
  dicIsland[index] = item;
  return item;
}

// Works on the island being filled, whichever one is in view. The slot is shown again without
// `_complete`, so a previewed animal is not told to walk yet. transBuild and islandId hold the
// choice for Button_Build_Complete.
void MyIsland::Button_Build_Animal(int _value) {
  if (_value < 0 || static_cast<size_t>(_value) >= animals.size() || static_cast<size_t>(_value) >= prefabPick.size()) return;
  PlayerData* p = CurrentRecord();
  IslandItem* item = island(p ? p->islandLevel : 0);
  SoundController::Play(&SoundController::Fx_SelectBuild);
  setShown(buildBtn, true);
  if (item) item->Show(islandType, false, false);
  for (size_t i = 0; i < animals.size(); ++i) setShown(animals[i], static_cast<int>(i) == _value);
  transBuild = animals[static_cast<size_t>(_value)] ? &animals[static_cast<size_t>(_value)]->transform() : nullptr;
  if (transPick && static_cast<size_t>(_value) < btnAnimal.size() && btnAnimal[static_cast<size_t>(_value)])
    transPick->anchoredPosition = btnAnimal[static_cast<size_t>(_value)]->anchoredPosition;
  islandId = prefabPick[static_cast<size_t>(_value)];
  if (item) item->Show(islandType, true, false);
}

// Pays and writes the structure to the record before the animation starts, so the placement does
// not depend on the celebration running to its end. isPlacing blocks a second payment meanwhile.
void MyIsland::Button_Build_Complete() {
  PlayerData* p = CurrentRecord();
  if (!p || !transBuild || isPlacing) return;
  SoundController::Play(&SoundController::Fx_BuildButton);
  p->islandHammer -= EndGameToBuild::HammerTarget();
  setShown(buildStart, false);

  // The record may lack an entry for this island, since loadIslands shows a first island without
  // recording one. The list must grow before `group` is taken, because emplace_back can move the
  // elements and leave the reference dangling.
  if (p->islandLevel < 0) p->islandLevel = 0;
  while (p->island.size() <= static_cast<size_t>(p->islandLevel)) p->island.emplace_back();
  std::vector<Island>& group = p->island[static_cast<size_t>(p->islandLevel)].group;
  group.push_back(Island{static_cast<int>(islandType), static_cast<int>(islandId)});
  const IslandDataScriptable* table = IslandTable(p->islandLevel);
  // Counted after the push: in a table of 4 slots the fourth placement gives 4 >= 4 and completes
  // the island.
  const bool newIsland = !table || group.size() >= table->island.size();

  // The choices not taken are never shown again.
  for (auto& preview : animals)
    if (preview && &preview->transform() != transBuild.get()) engine::Destroy(preview.get());
  animals.clear();

  showHammers();
  StartCoroutine(IE_Placement(newIsland));
  isBuild = false;
}

void MyIsland::setBackAvailable(bool available) {
  if (btnBack) btnBack->interactable = available;
}

// Hides the slot behind the building effect, then reveals it complete. A full island also gets its
// banner while the row is lowered, and then the next island joins the record and the row. The back
// button is off throughout, because leaving would stop the routine before its later steps.
engine::Routine MyIsland::IE_Placement(bool newIsland) {
  isPlacing = true;
  setBackAvailable(false);
  PlayerData* p = CurrentRecord();
  const int level = p ? p->islandLevel : 0;
  if (IslandItem* item = island(level)) item->Show(islandType, false, false);
  PoolingSystem* pool = PoolingSystem::instance.get();
  engine::Ref<engine::GameObject> fx;
  if (pool && transBuild) fx = pool->SpawnOnNewPooling(EnumPrefab::Fx_Build_Island, transBuild->position() + engine::vec3(0, 1, 0));
  SoundController::Play(&SoundController::Fx_BuildDone);
  for (int i = 0; i < kBuildBeats; ++i) {
    VibrateLight();
    SoundController::Play(&SoundController::Player_Building);
    co_await engine::Yielders::Get(kBeatSeconds);
  }
  Vibrate();
  if (pool && fx) pool->RemoveObject(fx.get());
  if (IslandItem* item = island(level)) item->Show(islandType, true, true);
  co_await engine::Yielders::Get(1.0f);

  if (!newIsland) {
    SoundController::Play(&SoundController::Fx_Fireworks);
    fireworks();
    co_await engine::Yielders::Get(0.5f);
  } else {
    engine::Coroutine step = StartCoroutine(IE_Sink(-kCelebrationDrop));
    co_await step;
    SoundController::Play(&SoundController::Fx_Fireworks);
    fireworks();
    step = StartCoroutine(IE_Banner());
    co_await step;
    co_await engine::Yielders::Get(1.5f);
    fireworks();
    co_await engine::Yielders::Get(1.0f);
    step = StartCoroutine(IE_Sink(kCelebrationDrop));
    co_await step;
    setShown(buildComplete, false);
    // islandLevel must advance before addIsland, which reads it to place the new island. The row
    // has to be raised by now too, as a slide keeps the height it starts from.
    if ((p = CurrentRecord())) {
      p->island.emplace_back();
      p->islandLevel += 1;
    }
    addIsland();
    // The slide takes about one second, so these waits keep isPlacing set until the row has come
    // to rest.
    co_await engine::Yielders::Get(1.0f);
    co_await engine::Yielders::Get(0.5f);
  }

  isPlacing = false;
  setBackAvailable(true);
  // The first placement ends by offering the way on through UI_Build; clearing the flag sends
  // later ones to buildEnd.
  if ((p = CurrentRecord()) && p->isFirstIsland) {
    p->isFirstIsland = false;
    if (UI_Build* screen = UI_Build::Instance.get()) screen->Show_Continue();
  } else {
    setShown(buildEnd, true);
  }
}

// The hub's fireworks, and the bursts over the island (each plays again when switched on).
void MyIsland::fireworks() {
  if (UIManager* ui = UIManager::Ins.get()) ui->ShowFx();
  for (auto& burst : fxFireworks) {
    setShown(burst, false);
    setShown(burst, true);
  }
}

// Sinks (or raises) the islands by `dy`: each frame the fraction elapsed ÷ duration of the way left.
engine::Routine MyIsland::IE_Sink(float dy) {
  if (!transIsland) co_return;
  isTranslate = true;
  const engine::vec3 target = transIsland->localPosition() + engine::vec3(0.0f, dy, 0.0f);
  for (float t = 0.0f; t < kSinkSeconds; t += engine::Time::deltaTime) {
    transIsland->SetLocalPosition(glm::mix(transIsland->localPosition(), target, t / kSinkSeconds));
    co_await engine::NextFrame{};
  }
  // The easing depends on frame times and need not land on the target, so setting it exactly lets
  // the later rise cancel the drop.
  transIsland->SetLocalPosition(target);
  isTranslate = false;
}

// The banner grows from nothing to full size, one step a frame.
engine::Routine MyIsland::IE_Banner() {
  if (!buildComplete) co_return;
  buildComplete->SetActive(true);
  engine::Transform& banner = buildComplete->transform();
  for (float t = 0.0f; t < kBannerSeconds; t += engine::Time::deltaTime) {
    banner.SetLocalScale(engine::vec3(t / kBannerSeconds));
    co_await engine::NextFrame{};
  }
  banner.SetLocalScale(engine::vec3(1.0f));
}

void MyIsland::addIsland() {
  PlayerData* p = CurrentRecord();
  const int level = p ? p->islandLevel : static_cast<int>(dicIsland.size());
  createIsland(level);
  // To the new island, wherever the view was.
  goToIsland(level + 1);
}

// The arrows wait for a placement to end too: its celebration moves the islands, and so would a slide.
void MyIsland::Button_Island_Next() {
  if (!isTranslate && !isPlacing && dem < static_cast<int>(dicIsland.size())) goToIsland(dem + 1);
}

void MyIsland::Button_Island_Prev() {
  if (!isTranslate && !isPlacing && dem > 1) goToIsland(dem - 1);
}

// Brings island `number`, counted from one, into view: number 3 slides the row to x = -2 *
// kIslandSpacing. Both arrows stay hidden until the slide ends and showArrows decides again.
void MyIsland::goToIsland(int number) {
  setShown(btnNext, false);
  setShown(btnPre, false);
  dem = number;
  slideTo(-kIslandSpacing * static_cast<float>(dem - 1));
}

void MyIsland::slideTo(float x) {
  if (!transIsland) return;
  isTranslate = true;
  // Kept outside the routine so that OnDisable can finish a slide that was stopped halfway.
  slideX_ = x;
  StartCoroutine(IE_Slide(x));
}

// Leaving stops the slide's routine: the islands end where it was going, and the arrows work again.
void MyIsland::OnDisable() {
  // During a placement the movement may be IE_Sink's, and slideX_ is not where that one is
  // heading.
  if (!isTranslate || isPlacing || !transIsland) return;
  engine::vec3 at = transIsland->localPosition();
  at.x = slideX_;
  transIsland->SetLocalPosition(at);
  isTranslate = false;
}

engine::Routine MyIsland::IE_Slide(float x) {
  SoundController::Play(&SoundController::Fx_MapChange);
  engine::vec3 target = transIsland ? transIsland->localPosition() : engine::vec3(0.0f);
  target.x = x;
  for (float t = 0.0f; t < kSlideEnd; t += 2.0f * engine::Time::deltaTime) {
    if (!transIsland) co_return;
    // Each frame covers the fraction t / 2 of the way still left, so at t = 1 the row moves half
    // of the remaining distance.
    transIsland->SetLocalPosition(glm::mix(transIsland->localPosition(), target, t / kSlideEnd));
    co_await engine::NextFrame{};
  }
  if (transIsland) transIsland->SetLocalPosition(target);
  isTranslate = false;
  showArrows();
}

// An arrow shows only where there is an island to go to.
void MyIsland::showArrows() {
  setShown(btnNext, dem < static_cast<int>(dicIsland.size()));
  setShown(btnPre, dem > 1);
}

}  // namespace game
