/*
 * Default reaction to a hit: it sets the flag and ignores both arguments.
 */
#include "obstacles/Puzzle.h"

namespace game {

void Puzzle::Hit(std::function<void()> _action, bool _isVideo) { isHit = true; }

}  // namespace game
