/*
 * Drives the mini-game button, its panel of entries and the one-time mode offers from the saved
 * level index. Opening the start screen goes through `Open_Mode`, which sets the button and lock
 * and then lets `Offer_Open` decide whether to present a mode. `valueMode` carries that decision
 * to `Offer_Play`, while panel entries start their own levels and close the panel through the
 * shared instance. Saved levels count from 0 and unlock levels from 1, hence the `+ 1` wherever
 * the two meet.
 */
#include "minigames/MiniGameManager.h"

#include "core/DataManager.h"
#include "core/GameContent.h"
#include "core/GameManager.h"
#include "core/ShowHide.h"
#include "engine/core/Random.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/SoundController.h"
#include "shop/ItemPictures.h"

namespace game {

namespace {

int savedLevel() { return DataManager::Instance ? DataManager::Instance->playerData.level : 0; }

std::string levelCaption(int level) { return "LEVEL " + std::to_string(level); }

}  // namespace

void MiniGameManager::ReadFields(engine::FieldReader& f) {
  f.ReadRef("screenUnlockOffer", screenUnlockOffer);
  f.ReadRef("imgOffer", imgOffer);
  f.ReadRef("groupSpin", groupSpin);
  f.ReadRef("btnMode", btnMode);
  f.ReadRef("imgModeBtn", imgModeBtn);
  f.ReadRef("objLock", objLock);
  f.ReadRef("txtLv", txtLv);
  f.Read("lvUnlock", lvUnlock);
  f.ReadRefs("minigame", minigame);
}

void MiniGameManager::Awake() {
  // A rejected duplicate stops here, with its mode table still empty.
  if (!engine::ClaimSingleInstance(Instance, this)) return;
  dataMode = GameContent::Get().dataMode;
  if (txtLv) txtLv->SetText(levelCaption(lvUnlock));
}

void MiniGameManager::Open_Mode(bool _isMinigame) {
  const int lv = savedLevel();
  if (lv > kButtonFromLevel) {
    setShown(btnMode, true);
    // `Open_Mode` can run many times, so the flag keeps a second icon routine from starting beside
    // the first.
    if (!isShow) {
      isShow = true;
      StartCoroutine(IE_ChangeIcon());
    }
  } else {
    setShown(btnMode, false);
  }
  // With `lvUnlock` 10, saved index 8 gives 9 < 10 and stays locked; index 9 gives 10 and opens.
  isLock = lv + 1 < lvUnlock;
  setShown(objLock, isLock);
  Offer_Open(lv, _isMinigame);
}

// The mode icons, one at random every few seconds, for as long as the scene lives.
engine::Routine MiniGameManager::IE_ChangeIcon() {
  while (!dataMode.empty()) {
    // The wait comes before the pick, so the button keeps its authored look for the first three
    // seconds.
    co_await engine::Yielders::Get(kIconSeconds);
    const int pick = engine::Random::Range(0, static_cast<int>(dataMode.size()));
    showIcon(dataMode[static_cast<size_t>(pick)].sprMode, imgModeBtn.get());
  }
}

void MiniGameManager::showIcon(const TextureDescription& icon, engine::Image* on) {
  if (!on) return;
  on->sprite = IconPicture(icon);
  on->color = engine::vec4(1.0f);  // authored see-through until it has a picture to show
}

// The cases are saved indexes, so 10 is the level shown as 11. Normal doubles as "no offer", which
// `Offer_Open` tests for.
PlayMode MiniGameManager::OfferedMode(int lv) {
  switch (lv) {
    case 10: return PlayMode::Run_Hit;
    case 12: return PlayMode::Fly;
    case 16: return PlayMode::PigRace;
    case 22: return PlayMode::Boss;
    case 30: return PlayMode::Jump;
    default: return PlayMode::Normal;
  }
}

void MiniGameManager::Offer_Open(int lv, bool _isMinigame) {
  for (const DataMode& record : dataMode) {
    // Only the first call copies a record in; later calls find the existing one, so its cleared
    // lock and `isOffer` mark survive.
    auto [it, added] = dicMode.try_emplace(record.playMode, record);
    if (lv >= record.level) it->second.isLock = false;
  }
  // Run_Hit is the fallback whenever one of the returns below comes before a mode is chosen.
  valueMode = static_cast<int>(PlayMode::Run_Hit);
  if (_isMinigame || !DataManager::Instance) return;
  const BuildComplete* latest = DataManager::Instance->playerData.BuildComplete_Get();
  if (!latest || latest->ratio == 0) return;
  const PlayMode mode = OfferedMode(lv);
  if (mode == PlayMode::Normal) return;
  valueMode = static_cast<int>(mode);
  auto it = dicMode.find(mode);
  if (it == dicMode.end()) return;
  showIcon(it->second.sprMode, imgOffer.get());
  // At index 12 the first call marks Fly as offered and shows the screen; a second call there
  // hides it, though `valueMode` is still Fly.
  if (it->second.isOffer) {
    setShown(screenUnlockOffer, false);
  } else {
    it->second.isOffer = true;
    setShown(screenUnlockOffer, true);
  }
}

void MiniGameManager::Offer_Play() {
  setShown(screenUnlockOffer, false);
  if (GameManager::instance) GameManager::instance->Show_Game_Start(false, true, valueMode, "");
}

void MiniGameManager::Offer_Close() { setShown(screenUnlockOffer, false); }

void MiniGameManager::Button_Spin() {
  SoundController::Play(&SoundController::UI_Click);
  if (isLock) return;
  setShown(groupSpin, true);
  // Entries are refreshed on each opening, since the level may have risen since the last one.
  for (const auto& item : minigame)
    if (item) item->LoadData(savedLevel() + 1);
}

void MiniGameManager::Button_Close() {
  SoundController::Play(&SoundController::UI_Click);
  Close();
}

// Kept apart from `Button_Close` so that starting an entry closes the panel without a second click
// sound.
void MiniGameManager::Close() { setShown(groupSpin, false); }

void MinigameItem::ReadFields(engine::FieldReader& f) {
  f.ReadRef("objLocked", objLocked);
  f.Read("lvUnlock", lvUnlock);
  f.Read("nameLevel", nameLevel);
  f.ReadRef("txtLevel", txtLevel);
  f.ReadRef("txtName", txtName);
  sprOn = f.Raw("sprOn");
  f.ReadRef("imgMode", imgMode);
}

void MinigameItem::LoadData(int _lv) {
  isLock = _lv < lvUnlock;
  setShown(objLocked, isLock);
  if (txtLevel) txtLevel->SetText(levelCaption(lvUnlock));
  if (txtName) txtName->SetText(nameLevel);
  // A locked entry keeps whatever picture it already has.
  if (!isLock && imgMode) {
    imgMode->sprite = IconPicture(sprOn);
    imgMode->color = engine::vec4(1.0f);
  }
}

void MinigameItem::Button_Start(int _value) {
  // `isLock` starts true, so an entry does nothing until `LoadData` has opened it.
  if (isLock) return;
  if (GameManager::instance) GameManager::instance->Show_Game_Start(false, true, _value, nameLevel);
  if (MiniGameManager::Instance) MiniGameManager::Instance->Close();
}

}  // namespace game
