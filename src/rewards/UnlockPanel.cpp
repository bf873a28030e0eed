/*
 * Offers either a weapon, when the runner left one, or the next step towards a skin.
 * OpenUnlockPanel makes that choice and records it in id, which ClaimDone and LoseIt read later to
 * know what is being won or declined. The skin path advances the saved progress first and then
 * only animates it through Init and IE_ProgressCount. Claim grants nothing until its video pays
 * and ClaimDone runs, then leads to the claim panel, while LoseIt and Continue lead to the chest
 * room. The headlines are drawn in code once, in Awake.
 */
#include "rewards/UnlockPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/DataManager.h"
#include "core/ShowHide.h"
#include "core/UIManager.h"
#include "engine/core/DistanceField.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Template.h"
#include "engine/time/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIHandlers.h"
#include "engine/ui/UITweens.h"
#include "rewards/ClaimOutfitPanel.h"
#include "rewards/RewardRegistry.h"
#include "runner/InputMove.h"
#include "services/FirebaseManager.h"
#include "services/RewardedVideo.h"
#include "services/SoundController.h"
#include "shop/ItemPictures.h"

namespace game {

namespace {

// From nothing, a skin takes five visits: 20, 40, 60, 80, 100.
constexpr float kStep = 20.0f;         // progress per visit
constexpr float kFull = 100.0f;
constexpr float kCountWait = 0.05f;    // per counted value
constexpr float kLoseItDelay = 3.0f;
constexpr float kLoseItFade = 0.5f;

// Words drawn white with a dark outline into a picture, so the headlines need no picture files.
engine::TexturePtr HeadlinePicture(const std::string& words) {
  constexpr int kPixels = 96;
  constexpr int kOutline = 5;
  engine::Font& font = engine::Font::Default();
  const int size = engine::Font::BakeSizeFor(static_cast<float>(kPixels));
  const float px = static_cast<float>(size);
  // Room on each side for the outline and its smoothed edge, which reaches half a pixel further.
  const int pad = kOutline + 2;
  // Set off from row 0 by the padding and the descent, so letters that hang below the baseline
  // still fit.
  const int baseline = pad + static_cast<int>(-font.Descent(px));
  float width = 0.0f;
  // Each byte counts as one character, so the words must use single-byte characters. The cast
  // keeps bytes above 127 from turning negative.
  for (char c : words) width += font.Advance(static_cast<unsigned char>(c), px);

  auto picture = std::make_shared<engine::Texture>();
  picture->name = "headline " + words;
  picture->Resize(static_cast<int>(width) + 2 * pad, static_cast<int>(font.LineHeight(px)) + 2 * pad);
  std::vector<uint8_t> ink(static_cast<size_t>(picture->width) * static_cast<size_t>(picture->height), 0);
  float pen = static_cast<float>(pad);
  for (char c : words) {
    const uint32_t cp = static_cast<unsigned char>(c);
    // A glyph without ink, such as a space, copies nothing, but the pen still moves on below.
    if (const engine::Font::Baked* g = font.Bake(cp, size); g && g->slot.w > 0) {
      const engine::Texture& atlas = *font.atlas().texture();
      const int x0 = static_cast<int>(pen + g->offset.x), y0 = baseline + static_cast<int>(g->offset.y);
      for (int j = 0; j < g->slot.h; ++j)
        for (int i = 0; i < g->slot.w; ++i) {
          int x = x0 + i, y = y0 + j;
          if (x < 0 || y < 0 || x >= picture->width || y >= picture->height) continue;
          size_t from = static_cast<size_t>(g->slot.y + j) * static_cast<size_t>(atlas.width) + static_cast<size_t>(g->slot.x + i);
          uint8_t& to = ink[static_cast<size_t>(y) * static_cast<size_t>(picture->width) + static_cast<size_t>(x)];
          // Boxes of neighbouring letters may overlap; the stronger coverage wins, so a later
          // letter's empty corner does not erase an earlier one.
          to = std::max(to, atlas.pixels[from]);
        }
    }
    pen += font.Advance(cp, px);
  }
  // The outline: the ink grown by kOutline pixels, in the screens' dark blue under the white letters,
  // its edge smoothed over a pixel.
  const engine::vec3 edge(0x0b / 255.0f, 0x2a / 255.0f, 0x5c / 255.0f);
  // The distances come back squared, hence the root taken below.
  const std::vector<float> far = engine::SquaredDistanceToInk(ink, picture->width, picture->height);
  for (int y = 0; y < picture->height; ++y)
    for (int x = 0; x < picture->width; ++x) {
      const size_t at = static_cast<size_t>(y) * static_cast<size_t>(picture->width) + static_cast<size_t>(x);
      // Turns distance into outline strength: full up to 4.5 pixels from the ink, a half at 5,
      // nothing from 5.5 on.
      const float reach = std::clamp(static_cast<float>(kOutline) + 0.5f - std::sqrt(far[at]), 0.0f, 1.0f);
      // The letter's own coverage counts as well, so the outline never makes a pixel fainter than
      // its ink.
      const uint8_t around = std::max(ink[at], static_cast<uint8_t>(reach * 255.0f + 0.5f));
      // Blends from the outline colour at no ink to white at full ink, so the letters' soft edges
      // melt into the outline instead of into transparency.
      engine::vec3 rgb = edge + (engine::vec3(1.0f) - edge) * (ink[at] / 255.0f);
      uint8_t* out = &picture->pixels[at * 4];
      for (int k = 0; k < 3; ++k) out[k] = static_cast<uint8_t>(rgb[k] * 255.0f + 0.5f);
      out[3] = around;
    }
  picture->MarkChanged();
  // Made once and never changed: the GPU keeps it, the CPU copy goes.
  if (engine::RenderSystem* render = engine::RenderSystem::Get()) render->KeepOnGpu(picture);
  return picture;
}

PlayerData* record() { return DataManager::Instance ? &DataManager::Instance->playerData : nullptr; }

const Data_CharSkin* skinEntry(int skin) {
  if (!DataManager::Instance || skin < 0) return nullptr;
  const auto& skins = DataManager::Instance->listCharSkin;
  return static_cast<size_t>(skin) < skins.size() ? &skins[static_cast<size_t>(skin)] : nullptr;
}

// The table says which skins have a picture; ItemPictures draws it.
bool hasIcon(int skin) {
  const Data_CharSkin* s = skinEntry(skin);
  return s && s->hasIcon;
}

// Id 0 alone does not mean empty: with 20 progress it is a real skin under way. Both values must
// be zero.
bool isNone(const UnlockItem& u) { return u.id == 0 && u.progress == 0.0f; }

bool isUnlocked(const PlayerData& r, int skin) {
  // The record's list is checked for length, so a skin it does not reach counts as locked.
  return skin >= 0 && static_cast<size_t>(skin) < r.listCharSkin.size() && r.listCharSkin[static_cast<size_t>(skin)].isUnlock;
}

// A picture that could not be drawn leaves its place empty rather than a blank card.
void showPicture(const engine::Ref<engine::Image>& image, const engine::TexturePtr& picture) {
  if (!image) return;
  image->sprite = picture;
  image->SetEnabled(picture != nullptr);
}

void clearWeaponOffer() {
  if (!InputMove::instance) return;
  // OpenUnlockPanel tests this name, so an offer left here would come up again at the next
  // opening.
  InputMove::instance->prefabWeaponOffer.clear();
  InputMove::instance->idWeaponOffer = 0;
}

void leaveToChest() {
  if (UIManager::Ins) UIManager::Ins->ShowChest();
}

}  // namespace

void UnlockPanel::ReadFields(engine::FieldReader& f) {
  f.ReadRef("shadow", shadow);
  f.ReadRef("reward", reward);
  f.ReadRef("rewardScaler", rewardScaler);
  f.ReadRef("title", title);
  f.Read("txtSkin", skinWords_);
  f.Read("txtWeapon", weaponWords_);
  f.ReadRef("skinObj", skinObj);
  f.ReadRef("weaponObj", weaponObj);
  f.ReadRef("weaponImg", weaponImg);
  f.ReadRef("progressParent", progressParent);
  f.ReadRef("progressScaler", progressScaler);
  f.ReadRef("txtProgress", txtProgress);
  f.ReadRef("btnLoseIt", btnLoseIt);
  f.ReadRef("btnContinue", btnContinue);
  f.ReadRef("btnGetIt", btnGetIt);
}

void UnlockPanel::Awake() {
  engine::ClaimSingleInstance(Ins, this);
  MakeHeadlines();
}

void UnlockPanel::MakeHeadlines() {
  // Made only when absent, so a repeated call does not draw the pictures again.
  if (!txtSkin) txtSkin = HeadlinePicture(skinWords_);
  if (!txtWeapon) txtWeapon = HeadlinePicture(weaponWords_);
}

void UnlockPanel::showTitle(const engine::TexturePtr& headline) {
  if (!title) return;
  title->sprite = headline;
  title->SetNativeSize();
}

void UnlockPanel::OpenUnlockPanel() {
  // A second opening starts afresh: no count or reveal left from the first.
  StopAllCoroutines();
  // The fade is a tween and not a coroutine, so the call above does not stop it.
  if (btnLoseIt) engine::Tweens::Kill(btnLoseIt->GetComponent<engine::CanvasGroup>());

  InputMove* runner = InputMove::instance.get();
  // A weapon goes first, and the early return leaves the skin's progress where it was for this
  // visit.
  if (runner && !runner->prefabWeaponOffer.empty()) {
    OpenUnlockWeapon(runner->idWeaponOffer);
    return;
  }
  id = 0;
  showTitle(txtSkin);
  setShown(skinObj, true);
  setShown(weaponObj, false);

  PlayerData* r = record();
  if (!r) {
    // With no record there is nothing to offer, so the panel passes straight on to the chest room.
    Continue();
    return;
  }
  _info = r->unlockItem;
  // A saved progress past 100 can only come from a damaged record; it is replaced like a full one.
  if (isNone(_info) || _info.progress >= kFull || !hasIcon(_info.id) || isUnlocked(*r, _info.id)) {
    r->RefreshUnlockItem();
    _info = r->unlockItem;
  }
  // Asked again because the refresh may leave no item, or one without a picture.
  if (isNone(_info) || !hasIcon(_info.id)) {
    Continue();
    return;
  }
  _info.progress += kStep;
  // Saved before anything is animated, so leaving in mid-count keeps the step. A saved 80 becomes
  // 100 here and brings up the offer; if it is neither claimed nor declined, the next opening
  // finds it full and replaces it.
  r->unlockItem = _info;
  Init(_info);
}

void UnlockPanel::Init(const UnlockItem& rewardInfo) {
  item = rewardInfo;
  if (progressParent) progressParent->gameObject()->SetActive(true);
  engine::TexturePtr icon = SkinPicture(item.id, false, PictureSize::Large);
  // The same picture is used twice: shadow shows it whole and sets the full height, while reward
  // is cut to the progress over it.
  showPicture(shadow, icon);
  showPicture(reward, icon);

  const int p = static_cast<int>(item.progress);
  // Below 100 the player can only continue; at 100 the claim appears, and the way to decline it
  // follows after a delay.
  setShown(btnContinue, p < kFull);
  setShown(btnGetIt, p >= kFull);
  setShown(btnLoseIt, false);
  if (p >= kFull) {
    if (FirebaseManager::Instance) FirebaseManager::Instance->Event_Ads_Reward_Offer("unlock_skin_offer");
    StartCoroutine(IE_ShowLoseIt());
  }
  // Steps back to the value before this visit, so the count replays the gain: 60 is counted up
  // from 40.
  const int from = p - static_cast<int>(kStep);
  UpdateProgressScaler(static_cast<float>(from));
  UpdateRewardScaler(static_cast<float>(from));
  if (txtProgress) txtProgress->SetText(std::to_string(from) + "%");
  StartCoroutine(IE_ProgressCount(from, p));
}

engine::Routine UnlockPanel::IE_ProgressCount(int from, int to) {
  SoundController::Play(&SoundController::Player_RatioCount);
  // Both ends are shown, so a step of 20 takes 21 values at 0.05 seconds, about one second.
  for (int v = from; v <= to; ++v) {
    UpdateProgressScaler(static_cast<float>(v));
    UpdateRewardScaler(static_cast<float>(v));
    if (txtProgress) txtProgress->SetText(std::to_string(v) + "%");
    co_await engine::Yielders::Get(kCountWait);
  }
  // Claim and Continue stop the sound too, because the player may leave before the count gets
  // here.
  if (SoundController::Instance) SoundController::Instance->StopSoundEffect();
}

engine::Routine UnlockPanel::IE_ShowLoseIt() {
  engine::CanvasGroup* group = btnLoseIt ? btnLoseIt->GetComponent<engine::CanvasGroup>() : nullptr;
  // Set while the control is still hidden, so it is transparent when it appears and fades in from
  // nothing.
  if (group) group->alpha = 0.0f;
  co_await engine::Yielders::Get(kLoseItDelay);
  setShown(btnLoseIt, true);
  if (group) engine::Tweens::Fade(*group, 1.0f, kLoseItFade);
}

void UnlockPanel::UpdateRewardScaler(float p) {
  if (!rewardScaler || !shadow || !shadow->rectTransform()) return;
  const float fraction = std::clamp(p / kFull, 0.0f, 1.0f);
  // The mask is measured against the shadow: with a shadow 400 high, 60 percent gives a mask of
  // 240 and a fill of 0.6. Both must use the same fraction for the cut to meet the mask's top.
  rewardScaler->SetSizeWithCurrentAnchors(engine::Axis::Vertical, shadow->rectTransform()->rect().height * fraction);
  // The picture is cut at the mask's top: the engine's images crop by their fill.
  if (reward) reward->fillAmount = fraction;
}

void UnlockPanel::UpdateProgressScaler(float p) {
  if (!progressScaler || !progressParent) return;
  const float fraction = std::clamp(p / kFull, 0.0f, 1.0f);
  // The parent's width stands for 100 percent; the clamp keeps the bar inside it.
  progressScaler->SetSizeWithCurrentAnchors(engine::Axis::Horizontal, progressParent->rect().width * fraction);
}

// A weapon is offered whole, with no progress to gather, so the bar is hidden and the claim is
// there at once. The decline control still comes late, through the same coroutine as for a full
// skin.
void UnlockPanel::OpenUnlockWeapon(int type) {
  wType = type;
  showTitle(txtWeapon);
  setShown(skinObj, false);
  setShown(weaponObj, true);
  id = 1;
  showPicture(weaponImg, WeaponPicture(type, false, PictureSize::Large));
  if (UIManager::Ins) {
    UIManager::Ins->ShowKey(false);
    UIManager::Ins->ShowGold(false);
    UIManager::Ins->ShowLevelName(false);
  }
  if (progressParent) progressParent->gameObject()->SetActive(false);
  setShown(btnContinue, false);
  setShown(btnGetIt, true);
  setShown(btnLoseIt, false);
  if (FirebaseManager::Instance) FirebaseManager::Instance->Event_Ads_Reward_Offer("unlock_weapon_offer");
  StartCoroutine(IE_ShowLoseIt());
}

void UnlockPanel::Claim() {
  // The progress count may still be running when the claim is pressed.
  if (SoundController::Instance) SoundController::Instance->StopSoundEffect();
  SoundController::Play(&SoundController::UI_Click);
  // The video may outlive the scene; the reward then finds no panel.
  Show_Reward_Ads([self = engine::Ref<UnlockPanel>(this)] { if (self) self->ClaimDone(); }, "unlock_end_game");
}

// Runs once the video has paid. The item is written to the record before the claim panel is shown,
// so the prize does not depend on that panel being there.
void UnlockPanel::ClaimDone() {
  if (FirebaseManager::Instance) FirebaseManager::Instance->Event_Ads_Reward_Complete("unlock_end_game");
  PlayerData* r = record();
  ClaimOutfitPanel* claim = UIManager::Ins ? UIManager::Ins->claimPanel.get() : nullptr;
  if (r && id == 1) {
    r->idWeapon = wType;
    if (wType >= 0 && static_cast<size_t>(wType) < r->listWeapon.size()) r->listWeapon[static_cast<size_t>(wType)].isUnlock = true;
    // The flag tells the claim panel how to size the picture: false for a weapon's fixed square,
    // true below for a skin's own size.
    if (claim) claim->Init(WeaponPicture(wType, false, PictureSize::Large), false);
  } else if (r) {
    r->idCharSkin = item.id;
    if (item.id >= 0 && static_cast<size_t>(item.id) < r->listCharSkin.size()) r->listCharSkin[static_cast<size_t>(item.id)].isUnlock = true;
    // The record alone does not change the runner in the scene, so the new skin is loaded onto it
    // here.
    if (InputMove::instance) InputMove::instance->Skin_Load(item.id);
    if (claim) claim->Init(SkinPicture(item.id, false, PictureSize::Large), true);
  }
  // Cleared only after the grant, for both kinds; with a skin there was no weapon waiting and
  // nothing is lost.
  clearWeaponOffer();
  if (UIManager::Ins) UIManager::Ins->ShowClaimPanel();
}

void UnlockPanel::LoseIt() {
  clearWeaponOffer();
  SoundController::Play(&SoundController::UI_Click);
  // Declining a weapon keeps the skin on its way; only a declined skin is given up.
  if (id == 0)
    if (PlayerData* r = record()) r->RefreshUnlockItem();
  leaveToChest();
}

// Leaves without giving anything up: the progress saved by OpenUnlockPanel stays for the next
// visit.
void UnlockPanel::Continue() {
  if (SoundController::Instance) SoundController::Instance->StopSoundEffect();
  SoundController::Play(&SoundController::UI_Click);
  leaveToChest();
}

void RegisterUnlockPanels() {
  engine::ComponentRegistry::Register<UnlockPanel>("UnlockPanel");
  engine::UIHandlers::Register<UnlockPanel>("Claim", &UnlockPanel::Claim);
  engine::UIHandlers::Register<UnlockPanel>("LoseIt", &UnlockPanel::LoseIt);
  engine::UIHandlers::Register<UnlockPanel>("Continue", &UnlockPanel::Continue);
  engine::ComponentRegistry::Register<ClaimOutfitPanel>("ClaimOutfitPanel");
  engine::UIHandlers::Register<ClaimOutfitPanel>("Close", &ClaimOutfitPanel::Close);
}

}  // namespace game
