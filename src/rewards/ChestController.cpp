/*
 * Runs a room of chests that are opened with keys. Open() picks the skin on offer, deals a prize
 * to each chest and hands out the keys; DegKey() takes one key away, and when none is left the
 * room shows the video button or, if the video was already used, the continue button. A finished
 * video refills the keys once. The key count is mirrored in the player's record, and prizes are
 * paid into that record by GetLuckyReward().
 */
#include "rewards/ChestController.h"

#include "core/DataManager.h"
#include "core/GameContent.h"
#include "core/GameManager.h"
#include "core/RecordRanges.h"
#include "core/ShowHide.h"
#include "core/UIManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Template.h"
#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIHandlers.h"
#include "rewards/ChestAnim.h"
#include "rewards/ChestLucky.h"
#include "rewards/RewardRegistry.h"
#include "runner/InputMove.h"
#include "services/FirebaseManager.h"
#include "services/RewardedVideo.h"
#include "services/SoundController.h"
#include "shop/ItemPictures.h"

namespace game {

namespace {

constexpr const char* kFirstRoomKey = "FirstOpenChest";
constexpr const char* kVideoPlacement = "open_chest";
constexpr const char* kVideoOffer = "open_chest_offer";
constexpr const char* kSkinPlacement = "chest_reward";
constexpr const char* kGoldSource = "open_chest";
constexpr int kNoSkinYet = 1000;  // more openings than a room ever has
constexpr float kHintWait = 5.0f;
constexpr float kHintStep = 0.2f;

PlayerData* record() { return DataManager::Instance ? &DataManager::Instance->playerData : nullptr; }

// Gives null for an id outside the table, so the -1 that means no skin can be passed in as it is.
const Data_CharSkin* skinEntry(int id) {
  if (!DataManager::Instance || id < 0) return nullptr;
  const auto& skins = DataManager::Instance->listCharSkin;
  return id < static_cast<int>(skins.size()) ? &skins[static_cast<size_t>(id)] : nullptr;
}

// Also false when there is no player record or the id is out of range, so false doesn't prove that
// the skin is owned.
bool skinLocked(int id) {
  PlayerData* player = record();
  return player && id >= 0 && id < static_cast<int>(player->listCharSkin.size()) &&
         !player->listCharSkin[static_cast<size_t>(id)].isUnlock;
}

// A locked skin from the first half of the skin table, -1 when all of them are owned.
int drawSkinOnOffer() {
  if (!DataManager::Instance) return -1;
  std::vector<int> locked;
  // Integer division rounds down: of 7 skins only ids 0 to 2 can be offered.
  const int half = static_cast<int>(DataManager::Instance->listCharSkin.size()) / 2;
  for (int i = 0; i < half; ++i)
    if (skinLocked(i)) locked.push_back(i);
  if (locked.empty()) return -1;
  // The index relies on Range never returning its upper bound: 3 locked skins need 0 to 2.
  return locked[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(locked.size())))];
}

}  // namespace

void ChestController::ReadFields(engine::FieldReader& f) {
  // The room draws from the game's one prize table.
  rewardDefine = GameContent::Get().rewardDefine;
  f.ReadRef("bestReward", bestReward);
  f.ReadRef("bestRewardGold", bestRewardGold);
  f.ReadRefs("lstChest", lstChest);
  f.ReadRef("keyParent", keyParent);
  f.ReadRefs("lstkey", lstkey);
  f.ReadRef("btnAction", btnAction);
  f.ReadRef("btnContinue", btnContinue);
}

void ChestController::Open(bool) {
  openSpecial = kNoSkinYet;
  // The key is stored at the first opening, so only that room draws its openSpecial here. Later
  // rooms keep kNoSkinYet until a video is finished.
  if (!engine::Store::HasKey(kFirstRoomKey)) {
    engine::Store::SetInt(kFirstRoomKey, 1);
    openSpecial = engine::Random::Range(1, 4);
  }
  isGetSpecial = false;

  // Must come before SkinOnOfferPicture(), which looks up the picture of the skin stored here.
  skin = drawSkinOnOffer();
  // A skin without a picture is one no chest can give: the room shows gold as its best prize then.
  engine::TexturePtr skinPicture = SkinOnOfferPicture();
  if (bestReward) {
    bestReward->SetEnabled(skinPicture != nullptr);
    bestReward->sprite = skinPicture;
  }
  setShown(bestRewardGold, !skinPicture);

  isViewAds = false;
  RandomReward(false);

  gameObject()->SetActive(true);
  curKey = kRoomKeys;
  if (PlayerData* player = record()) player->key = kRoomKeys;
  showKeys(kRoomKeys);
  setShown(btnContinue, false);
  setShown(btnAction, false);
  setShown(keyParent, true);
  startHint();
}

void ChestController::RandomReward(bool isSpecial) {
  const auto& prizes = rewardDefine.lstRewardDefine;
  if (prizes.empty()) engine::Log::Error("ChestController: the prize table is empty; the chests hold nothing");
  for (const engine::Ref<ChestLucky>& chest : lstChest) {
    if (!chest) continue;
    S_ChestRewardInfo rw;
    // Each chest draws from the whole table, so several may hold the same prize. With an empty
    // table they get a default-constructed one.
    if (!prizes.empty()) rw = prizes[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(prizes.size())))];
    chest->Init(rw, isSpecial);
  }
}

bool ChestController::CanGiveSkin() const {
  const Data_CharSkin* entry = skinEntry(skin);
  // Tested against the present record, so this turns false as soon as GetOutfitOffer() unlocks the
  // skin.
  return entry && entry->hasIcon && skinLocked(skin);
}

engine::TexturePtr ChestController::SkinOnOfferPicture() const { return SkinPicture(skin); }

void ChestController::showKeys(int count) {
  // Icons fill from the front: with a count of 2 the first two show and the rest are hidden.
  for (size_t i = 0; i < lstkey.size(); ++i) setShown(lstkey[i], static_cast<int>(i) < count);
}

void ChestController::startHint() {
  // Stopping first keeps a single hint loop alive and starts its wait afresh, so each key spent
  // puts the next shake off.
  StopAllCoroutines();
  StartCoroutine(IE_Hint());
}

// Every few seconds one closed chest shakes to invite a tap.
engine::Routine ChestController::IE_Hint() {
  while (!lstChest.empty()) {
    engine::Ref<ChestLucky> chest = lstChest[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(lstChest.size())))];
    if (!chest || chest->isOpened) {
      // This wait also hands control back to the engine; without it the loop would spin forever
      // once every chest is opened.
      co_await engine::Yielders::Get(kHintStep);
      continue;
    }
    co_await engine::Yielders::Get(kHintWait);
    // The chest may have gone during the wait, so the reference is tested again.
    if (chest) chest->Vibration();
    co_await engine::Yielders::Get(kHintStep);
  }
}

void ChestController::DegKey() {
  // Keeps the count from going below 0 and the end-of-keys step below from running twice.
  if (curKey <= 0) return;
  startHint();
  curKey -= 1;
  if (PlayerData* player = record()) player->key = curKey;
  showKeys(curKey);
  if (curKey > 0) return;
  setShown(keyParent, false);
  StopAllCoroutines();
  // The first time the keys run out the video is offered; after it has been watched, the second
  // time leaves only the continue button.
  if (isViewAds) {
    ShowContinueBtn();
  } else {
    if (FirebaseManager::Instance) FirebaseManager::Instance->Event_Ads_Reward_Offer(kVideoOffer);
    ShowAdsButton();
  }
}

void ChestController::GetLuckyReward(const S_ChestRewardInfo& rw, int value, bool isSpecial) {
  // A special prize gives the skin instead of gold, and `value` is ignored.
  if (isSpecial) {
    GetOutfitOffer();
    return;
  }
  // Every prize kind other than the skin pays gold.
  (void)rw;
  PlayerData* player = record();
  // Without a player record nothing is paid and no earning is logged.
  if (!player) return;
  player->gold = SaturatingAdd(player->gold, value);
  if (FirebaseManager::Instance) FirebaseManager::Instance->Event_Gold_Earn(kGoldSource, value);
  if (GameManager::instance) GameManager::instance->Show_Gold_Update();
}

void ChestController::GetOutfitOffer() {
  PlayerData* player = record();
  // A skin of -1, when none was on offer, ends here with nothing given.
  if (!player || skin < 0 || skin >= static_cast<int>(player->listCharSkin.size())) return;
  if (InputMove::instance) InputMove::instance->Skin_Load(skin);
  // The won skin is also made the player's current one, not just unlocked.
  player->idCharSkin = skin;
  player->listCharSkin[static_cast<size_t>(skin)].isUnlock = true;
  if (FirebaseManager::Instance) FirebaseManager::Instance->Event_Ads_Reward_Complete(kSkinPlacement);
}

void ChestController::ShowAdsButton() { setShown(btnAction, true); }

void ChestController::ShowContinueBtn() { setShown(btnContinue, true); }

void ChestController::OnShowAds() {
  SoundController::Play(&SoundController::UI_Click);
  // The video can finish after the room is gone, so the callback holds a Ref and tests it; a bare
  // `this` could dangle.
  Show_Reward_Ads([self = engine::Ref<ChestController>(this)] {
    if (self) self->OnShowAdsDone();
  }, kVideoPlacement);
}

void ChestController::OnShowAdsDone() {
  if (isViewAds) return;  // the key video pays once per room
  if (FirebaseManager::Instance) FirebaseManager::Instance->Event_Ads_Reward_Complete(kVideoPlacement);
  // Set before any refilled key is spent, because DegKey() reads it to choose between the two
  // buttons.
  isViewAds = true;
  curKey = kRoomKeys;
  if (PlayerData* player = record()) player->key = kRoomKeys;
  // Drawn again for the refilled keys, whether or not this is the first room. The chests are not
  // dealt again and keep their prizes from Open().
  openSpecial = engine::Random::Range(0, 3);
  showKeys(kRoomKeys);
  setShown(btnAction, false);
  setShown(keyParent, true);
  startHint();
}

void ChestController::Cancel() {
  SoundController::Play(&SoundController::UI_Click);
  if (UIManager::Ins) UIManager::Ins->ResetGame();
}

void RegisterChestRoom() {
  engine::ComponentRegistry::Register<ChestAnim>("ChestAnim");
  engine::ComponentRegistry::Register<ChestLucky>("ChestLucky");
  engine::ComponentRegistry::Register<ChestController>("ChestController");
  // Handlers are registered under these strings, so whatever refers to them by name must use the
  // same spelling.
  engine::UIHandlers::Register<ChestLucky>("OnClick", &ChestLucky::OnClick);
  engine::UIHandlers::Register<ChestController>("OnShowAds", &ChestController::OnShowAds);
  engine::UIHandlers::Register<ChestController>("Cancel", &ChestController::Cancel);
}

}  // namespace game
