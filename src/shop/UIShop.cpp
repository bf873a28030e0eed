/*
 * Names and fills the skin tiles by index into listCharSkin, and previews a skin on the runner
 * while an InputMove instance exists.
 */
#include "shop/UIShop.h"

#include "runner/InputMove.h"

namespace game {

std::string UIShop::tileName(int index) const { return data()->listCharSkin[static_cast<size_t>(index)].nameCharSkin; }

void UIShop::setUpTile(SkinItem& tile, int index, int page) { tile.CreateNew(index, this, nullptr, page); }

void UIShop::showOnRunner(int index) {
  if (InputMove::instance) InputMove::instance->Skin_Load(index);
}

}  // namespace game
