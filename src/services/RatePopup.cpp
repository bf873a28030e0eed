#include "services/RatePopup.h"

namespace game {

void RatePopup::Hide() { gameObject()->SetActive(false); }

}  // namespace game
