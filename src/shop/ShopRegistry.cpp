#include "core/GameComponents.h"
#include "engine/scene/Template.h"
#include "shop/WeaponChange.h"

namespace game {

void RegisterShopComponents() {
  engine::ComponentRegistry::Register<WeaponChange>("WeaponChange");
}

}  // namespace game
