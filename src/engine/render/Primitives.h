#pragma once
// The built-in meshes, made once and shared. Sizes follow the usual game-engine primitives:
//   cube      1 x 1 x 1, centred
//   sphere    diameter 1, centred
//   cylinder  diameter 1, height 2 (y from -1 to 1)
//   capsule   diameter 1, height 2 (hemispheres included)
//   cone      base diameter 1 at y = -0.5, tip at y = 0.5
//   plane     10 x 10 in x and z at y = 0, facing up, 10 x 10 cells
//   quad      1 x 1 in x and y, facing -z (towards a camera that looks along +z)
#include <optional>
#include <string_view>

#include "engine/render/Mesh.h"

namespace engine {

enum class PrimitiveType { Cube, Sphere, Cylinder, Capsule, Cone, Plane, Quad };

// The shared mesh of a primitive; do not edit it (copy it first).
const MeshPtr& PrimitiveMesh(PrimitiveType type);
// "cube", "sphere", ... ; nullopt for an unknown name.
std::optional<PrimitiveType> PrimitiveFromName(std::string_view name);
const char* PrimitiveName(PrimitiveType type);

}  // namespace engine
