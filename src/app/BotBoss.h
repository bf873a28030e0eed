#pragma once
// The bot's part in a boss fight: it hammers the tapping screen with the pointer while it is shown,
// a few taps a second as a person would.
#include <cstdint>

namespace app {

// Taps the middle of the boss tapping screen when one is due; true while that screen is shown.
bool HammerBossScreen(int64_t frame);

}  // namespace app
