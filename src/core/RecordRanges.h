#pragma once
// The ranges the game's arithmetic relies on for the saved record's values, the check that brings a
// loaded record into them, and the additions that keep them there while the game runs.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "core/PlayerData.h"

namespace game {

class DataManager;

// The level number shown and sent to analytics is level + 1, which must still be an int.
inline constexpr int kMaxLevel = INT_MAX - 1;
inline constexpr int kMaxKeys = 3;

// A wide result held at the ends of int instead of wrapping.
inline int ClampToInt(std::int64_t value) { return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX)); }
inline int SaturatingAdd(int a, int b) { return ClampToInt(std::int64_t{a} + b); }

// Brings every value of a loaded record that the tables or the game's arithmetic cannot take to the
// nearest valid one (indices within their tables, counts 0 or more, keys 0 to 3, blocks within the
// structure), and names each change in `problems` as "<json path>: <what>".
void BringIntoRange(PlayerData& p, const DataManager& owner, std::vector<std::string>& problems);

}  // namespace game
