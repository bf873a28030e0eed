/*
 * Fills the weapon tiles by index into listWeapon and previews a weapon on the runner while an
 * InputMove instance exists. The opening page comes from the worn weapon's index through PageOf.
 */
#include "shop/UIShopWeapon.h"

#include "runner/InputMove.h"

namespace game {

namespace {
// The pages whose range the weapon shop knows: 0 to 3.
constexpr int kLastRange = 3;
}  // namespace

void UIShopWeapon::ReLoad() { showOnRunner(skinDefault); }

std::string UIShopWeapon::tileName(int index) const { return data()->listWeapon[static_cast<size_t>(index)].nameWeapon; }

void UIShopWeapon::setUpTile(SkinItem& tile, int index, int page) { tile.CreateNewWeapon(index, nullptr, this, page); }

int UIShopWeapon::openingPage() const { return PageOf(wornInRecord(), curTab, kLastRange); }

void UIShopWeapon::showOnRunner(int index) {
  if (InputMove::instance) InputMove::instance->Weapon_Load_New(index);
}

}  // namespace game
