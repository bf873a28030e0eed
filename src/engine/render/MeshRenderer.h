#pragma once
// Draws a mesh on its object with one material per part of the mesh. Renderers share materials;
// material() / materials() give this renderer its own copies first, so recolouring one object never
// touches another.
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  bool castShadow = false;  // a soft dark blob on the ground below the object

  MeshRenderer();
  ~MeshRenderer() override;
  void OnEnable() override;
  void OnDisable() override;
  void ReadFields(FieldReader& fields) override;

  const MeshPtr& mesh() const { return mesh_; }
  void SetMesh(MeshPtr mesh) { mesh_ = std::move(mesh); }

  // This renderer's own copy of its first material (made on the first call).
  Material* material();
  // This renderer's own copies of all its materials.
  const std::vector<MaterialPtr>& materials();
  // The material as shared with other renderers (or this renderer's copy once it has one).
  const MaterialPtr& sharedMaterial() const { return materials_.front(); }
  const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
  void SetSharedMaterial(MaterialPtr material);
  void SetSharedMaterials(std::vector<MaterialPtr> materials);

  // The world-space box around the mesh.
  void WorldBounds(vec3& min, vec3& max) const;

  // Every enabled renderer on an active object (for the renderer's gathering).
  static const std::vector<MeshRenderer*>& enabledRenderers() { return enabled_; }
  // The renderers a view of one tree shows: enabled ones whose objects are switched on below `root`
  // (the root's own switch and its parents' do not count, so a model kept hidden can still be shown).
  static void CollectInTree(const GameObject& root, std::vector<const MeshRenderer*>& out);

 private:
  MaterialPtr& ownCopy(size_t slot);
  MeshPtr mesh_;
  std::vector<MaterialPtr> materials_;  // never empty
  std::vector<bool> owned_;             // per slot: the material is this renderer's own copy
  size_t enabledIndex_ = static_cast<size_t>(-1);
  static inline std::vector<MeshRenderer*> enabled_;
};

}  // namespace engine
