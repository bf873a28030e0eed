#pragma once
// Triangle meshes as plain data: the CPU copy the game edits and the GPU backend uploads whenever the
// version changes. Winding: seen from the front, a triangle's corners run clockwise (the cross product
// (b - a) x (c - a) points out of the front face).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A range of the index list drawn with one material (multi-part models use several).
struct SubMesh {
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

// A number no other mesh has: a copy (or an assigned-to mesh) is a new mesh and gets a new one, so a
// GPU cache keyed by it never mistakes one mesh for another, or a new mesh for a freed one.
struct MeshId {
  uint64_t value;
  MeshId();
  MeshId(const MeshId&) : MeshId() {}
  MeshId& operator=(const MeshId&) {
    value = MeshId().value;
    return *this;
  }
};

struct Mesh {
  std::string name;
  std::vector<vec3> positions;
  std::vector<vec3> normals;
  std::vector<vec2> uvs;
  std::vector<vec4> colors;          // empty: white; multiplied with the material colour
  std::vector<uint32_t> indices;
  std::vector<SubMesh> subMeshes;    // empty: one part made of every index
  vec3 boundsMin{0.0f}, boundsMax{0.0f};
  MeshId id;
  uint64_t version = 1;              // bump (MarkChanged) after editing

  int subMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
  SubMesh subMesh(int i) const;
  // Recomputes the bounds from the positions and bumps the version.
  void MarkChanged();
  // Appends `other` placed by `transform`, tinted by `color` (gives the result vertex colours).
  void Append(const Mesh& other, const mat4& transform, vec4 color);
};
using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
