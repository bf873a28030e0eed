#pragma once
// One camera's view of the world as plain data for a backend: every instance to draw (matrix,
// colour, normal matrix) and the draw batches over them. Renderers that share a mesh part, a texture
// and a pass become one batch whatever their colours, so thousands of cubes take a handful of
// instanced draws. Passes: opaque (front to back), blob shadows, then transparent (back to front).
// A view cleared to the fog's own colour leaves out what lies wholly past the fog's end: drawn, it
// would show exactly that colour over that colour. What lies wholly short of the fog's start goes in
// batches of its own that need no fog worked out per pixel.
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/CameraView.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

class GameObject;
class MeshRenderer;
class ParticleBurst;

// One drawn copy of a mesh part: its placement and colour, as the GPU reads them (64 bytes).
struct InstanceData {
  vec4 rows[3];  // the top three rows of the model matrix (the last row is 0 0 0 1)
  vec4 color;

  mat4 matrix() const;
  vec3 position() const { return vec3(rows[0].w, rows[1].w, rows[2].w); }
};

struct DrawBatch {
  const Mesh* mesh = nullptr;
  SubMesh part;
  const Texture* texture = nullptr;  // nullptr: plain white
  bool lit = true;                   // false: colour as is (shadows, sparks)
  bool mirrored = false;             // negative scale: the winding is flipped
  bool fogged = true;                // false: wholly short of where the fog starts, so no pixel needs it
  uint32_t firstInstance = 0;
  uint32_t instanceCount = 0;
};

struct SceneLighting {
  vec3 towardsLight{0.0f, 1.0f, 0.0f};
  vec3 lightColor{0.0f};  // colour times intensity; black without a light
  vec3 ambient{1.0f};
  bool fog = false;
  vec3 fogColor{0.0f};
  float fogStart = 0.0f, fogEnd = 1.0f;
};

// What a view draws: everything on the camera's layers except the trees that model views show, or
// only one such tree.
struct ViewFilter {
  uint32_t layerMask = ~0u;
  const GameObject* onlyTree = nullptr;                  // a model view's subject (drawn even if inactive)
  const std::vector<const GameObject*>* hiddenTrees = nullptr;
  bool particles = true;
  bool shadows = true;
  // The colour the view is cleared to, where its alpha is not part of the picture (the screen);
  // nullopt when it draws over what is there.
  std::optional<vec3> background{};
};

struct RenderQueue {
  CameraView view;
  SceneLighting lighting;
  std::vector<InstanceData> instances;
  std::vector<DrawBatch> opaque, shadows, transparent;

  // Gathers the renderers and particles seen by `view`, lit by the first light and RenderSettings.
  void Build(const CameraView& view, const ViewFilter& filter);
  size_t batchCount() const { return opaque.size() + shadows.size() + transparent.size(); }

 private:
  struct Key {
    const Mesh* mesh;
    uint32_t part;
    const Texture* texture;
    bool lit, mirrored, fogged;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Sorted {
    float depth;
    Key key;
    InstanceData instance;
  };
  void clear();
  // Wholly past the fog's end, where nothing but the background's colour would show.
  bool lostInFog(vec3 lo, vec3 hi) const;
  // Reaching where the fog starts.
  bool fogged(vec3 lo, vec3 hi) const;
  void addOpaque(const Key& key, const InstanceData& instance);
  void addRenderer(const MeshRenderer& r, const mat4& model);
  void addParticles(const ParticleBurst& burst);
  void finish();

  ViewFilter filter_;
  vec4 planes_[6];
  float fogHidesFrom_ = 0.0f;  // a distance from the eye; 0: nothing is hidden
  float fogFreeWithin_ = 0.0f;  // a distance from the eye
  // Scratch kept between frames so a steady scene allocates nothing.
  std::unordered_map<Key, uint32_t, KeyHash> opaqueIndex_;
  std::vector<Key> opaqueKeys_;
  std::vector<std::vector<InstanceData>> opaqueLists_;
  std::vector<std::pair<float, uint32_t>> opaqueOrder_;  // each opaque list's nearest depth, and its index
  std::vector<InstanceData> shadowList_;
  bool shadowsFogged_ = false;  // any of them
  std::vector<Sorted> sorted_;
  std::vector<const MeshRenderer*> treeRenderers_;
};

// Instance data for a model matrix and a colour.
InstanceData MakeInstance(const mat4& model, vec4 color);

}  // namespace engine
