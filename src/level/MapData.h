#pragma once
// Authored layout records: a level or a group is lists of placed pieces under five parents.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace game {

struct MapElement {
  std::string name;                        // template id in the registry
  engine::vec3 localPosition{0.0f};
  engine::vec3 localRotation{0.0f};        // Euler degrees
  engine::vec3 localScale{1.0f};
  engine::vec3 force{0.0f};                // jump pad impulse; zero means the default
};

struct MapData {
  std::string name;                        // the layout's own name (a group is named after it)
  MapElement trans;                        // group root (rotation only)
  MapElement gRoad;                        // group road piece
  std::vector<MapElement> coinGroup;
  std::vector<MapElement> treeGroup;
  std::vector<MapElement> trapGroup;
  std::vector<MapElement> roadGroup;
  std::vector<MapElement> endgameGroup;
  std::vector<MapElement> other;
};

}  // namespace game
