/*
 * Bakes transformed copies of one mesh into another and keeps the bounds and version in step with
 * the vertices. Append ends in MarkChanged; code that edits the vectors directly has to call it
 * itself, or the bounds and the GPU copy stay stale. Mesh ids come from one atomic counter, so
 * meshes made on different threads still get different numbers.
 */
#include "engine/render/Mesh.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> g_nextMeshId{1};
}

MeshId::MeshId() : value(g_nextMeshId++) {}

// Out-of-range parts are clamped: with 3 parts, 5 gives part 2 and -1 gives part 0.
SubMesh Mesh::subMesh(int i) const {
  if (subMeshes.empty()) return SubMesh{0, static_cast<uint32_t>(indices.size())};
  return subMeshes[static_cast<size_t>(std::clamp(i, 0, static_cast<int>(subMeshes.size()) - 1))];
}

void Mesh::MarkChanged() {
  if (positions.empty()) {
    boundsMin = boundsMax = vec3(0.0f);
  } else {
    boundsMin = boundsMax = positions[0];
    for (const vec3& p : positions) {
      boundsMin = glm::min(boundsMin, p);
      boundsMax = glm::max(boundsMax, p);
    }
  }
  ++version;
}

void Mesh::Append(const Mesh& other, const mat4& transform, vec4 color) {
  const auto base = static_cast<uint32_t>(positions.size());
  // Vertices so far keep their look: white when they had no colours.
  if (colors.size() < positions.size()) colors.resize(positions.size(), vec4(1.0f));
  // The inverse transpose keeps normals perpendicular to their surface when the scale differs
  // between axes.
  glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  for (size_t i = 0; i < other.positions.size(); ++i) {
    positions.push_back(vec3(transform * vec4(other.positions[i], 1.0f)));
    normals.push_back(i < other.normals.size() ? glm::normalize(normalMatrix * other.normals[i]) : vec3(0, 1, 0));
    uvs.push_back(i < other.uvs.size() ? other.uvs[i] : vec2(0.0f));
    colors.push_back(i < other.colors.size() ? other.colors[i] * color : color);
  }
  // A mirroring transform turns the winding inside out; swap two corners to keep the fronts outside.
  bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
  for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
    indices.push_back(base + other.indices[i]);
    indices.push_back(base + other.indices[mirrored ? i + 2 : i + 1]);
    indices.push_back(base + other.indices[mirrored ? i + 1 : i + 2]);
  }
  MarkChanged();
}

}  // namespace engine
