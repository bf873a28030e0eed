/*
 * Fills one shop tile and keeps its lock state, picture and marks in step with the player's
 * record. One of the three CreateNew methods sets the item and clears the other two kinds, which
 * isLocked relies on to pick the right flag. A click goes to the owning shop's Select, which calls
 * back to switch the frame and the tick. After the record changes, Unlock brings a skin or weapon
 * tile up to date.
 */
#include "shop/SkinItem.h"

#include "core/DataManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "shop/ItemPictures.h"
#include "core/ShowHide.h"
#include "shop/UIShop.h"
#include "shop/UIShopAnim.h"
#include "shop/UIShopWeapon.h"

namespace game {

namespace {

const engine::vec4 kOwnedTint{1.0f};
const engine::vec4 kLockedTint{0.0f, 0.0f, 0.0f, 0.58f};

// An entry of a stored list missing from the record counts as locked: the shop never gives away
// an item the record does not say is owned.
template <class T>
bool lockedIn(const std::vector<T>& list, int index) {
  // With five entries, index 5 is locked; the range tests come first so that the list is never
  // read outside its bounds.
  return index < 0 || static_cast<size_t>(index) >= list.size() || !list[static_cast<size_t>(index)].isUnlock;
}

PlayerData* record() { return DataManager::Instance ? &DataManager::Instance->playerData : nullptr; }

}  // namespace

void SkinItem::ReadFields(engine::FieldReader& f) {
  f.ReadRef("imgAvatar", imgAvatar);
  f.ReadRef("objPick", objPick);
  f.ReadRef("objLock", objLock);
  f.ReadRef("tick", tick);
  f.Read("listColor", listColor);
  f.ReadRef("bg1", bg1);
}

void SkinItem::CreateNew(int _skin, UIShop* _uiShop, UIShopWeapon* _uiShopWeapon, int tab) {
  uiShop = _uiShop;
  uiShopWeapon = _uiShopWeapon;
  skinChar = _skin;
  skinWeapon = -1;
  skinDance.reset();
  // Without a record the tile starts locked, and the list is not touched.
  isLockCharSkin = !record() || lockedIn(record()->listCharSkin, _skin);
  setUp(tab, isLockCharSkin, SkinPicture(_skin, true));
}

void SkinItem::CreateNewWeapon(int _weapon, UIShop* _uiShop, UIShopWeapon* _uiShopWeapon, int tab) {
  uiShop = _uiShop;
  uiShopWeapon = _uiShopWeapon;
  skinWeapon = _weapon;
  skinChar = -1;
  skinDance.reset();
  isLockWeaponSkin = !record() || lockedIn(record()->listWeapon, _weapon);
  setUp(tab, isLockWeaponSkin, WeaponPicture(_weapon, true));
}

void SkinItem::CreateNewAni(const PlayerDance& _dance, UIShop* _uiShop, UIShopAnim* _uiShopAnim, int tab) {
  uiShop = _uiShop;
  uiShopAnim = _uiShopAnim;
  skinChar = skinWeapon = -1;
  skinDance = _dance;
  // Starts locked, because `dances` holds only what the player owns; a match on `type` alone opens
  // it.
  skinDance->isLock = true;
  if (PlayerData* r = record())
    for (const PlayerDance& owned : r->dances)
      if (owned.type == _dance.type) skinDance->isLock = false;
  setUp(tab, skinDance->isLock, DancePicture(_dance));
}

void SkinItem::setUp(int tab, bool locked, const engine::TexturePtr& picture) {
  if (imgAvatar) {
    imgAvatar->sprite = picture;
    // With no picture the image is switched off instead of being drawn without a sprite.
    imgAvatar->SetEnabled(picture != nullptr);
  }
  colourPicture(locked);
  // A tab beyond `listColor` leaves the background colour as the template has it.
  if (bg1 && tab >= 0 && static_cast<size_t>(tab) < listColor.size()) bg1->color = listColor[static_cast<size_t>(tab)];
}

void SkinItem::colourPicture(bool locked) {
  if (imgAvatar) imgAvatar->color = locked ? kLockedTint : kOwnedTint;
}

// Reads the lock again instead of just clearing it, so the record has to be changed first; a skin
// or weapon still locked there is dimmed again.
void SkinItem::Unlock() {
  colourPicture(false);
  if (!record()) return;
  if (skinChar >= 0) {
    isLockCharSkin = lockedIn(record()->listCharSkin, skinChar);
    colourPicture(isLockCharSkin);
  } else if (skinWeapon >= 0) {
    isLockWeaponSkin = lockedIn(record()->listWeapon, skinWeapon);
    colourPicture(isLockWeaponSkin);
  }
}

bool SkinItem::isLocked() const {
  if (skinChar >= 0) return isLockCharSkin;
  if (skinWeapon >= 0) return isLockWeaponSkin;
  return skinDance && skinDance->isLock;
}

SubShop* SkinItem::owner() const {
  // The order matters: a dance tile may also hold `uiShop`, so the more specific shops are asked
  // first. A skin tile given a weapon shop would therefore send its clicks there.
  if (uiShopAnim) return uiShopAnim.get();
  if (uiShopWeapon) return uiShopWeapon.get();
  return uiShop.get();
}

void SkinItem::Button_Click() {
  if (SubShop* shop = owner()) shop->Select(this, true);
}

void SkinItem::Button_Show(bool b) {
  // The frame always appears; `b` decides only the tick.
  setShown(objPick, true);
  setShown(tick, b);
}

void SkinItem::ShowTick(bool b) { setShown(tick, b); }

// Leaves the tick alone, so the worn mark stays when the selection moves to another tile.
void SkinItem::Button_Hide() { setShown(objPick, false); }

}  // namespace game
