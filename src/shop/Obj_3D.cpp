/*
 * Gives a model one renderer whose materials line up with a colour list, so that it can be
 * recoloured by index. Awake looks for a renderer, merges the blocks when there is none, then
 * either applies the list or fills it from the materials. ApplyColors does nothing until a
 * renderer has been found or made.
 */
#include "shop/Obj_3D.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Template.h"

namespace game {

void Obj_3D::ReadFields(engine::FieldReader& f) {
  f.ReadRef("mesh3D", mesh3D);
  f.Read("listColor", listColor);
}

// Authored colours dress the model; without them the model's own colours are its list.
void Obj_3D::Awake() {
  if (!mesh3D) mesh3D = GetComponent<engine::MeshRenderer>();
  if (!mesh3D) mergeBlocks();
  if (!mesh3D) return;
  if (!listColor.empty()) ApplyColors();
  else
    for (const auto& m : mesh3D->sharedMaterials()) listColor.push_back(m->color);
}

Obj_3D* Obj_3D::On(engine::GameObject& model) {
  if (auto* o = model.GetComponent<Obj_3D>()) return o;
  return model.AddComponent<Obj_3D>();
}

std::vector<engine::vec4> Obj_3D::ColorsOf(const std::string& templateName) {
  // The list may be filled only on waking, so a temporary copy is made, read and destroyed; if
  // none can be made the result is empty.
  engine::GameObject* copy = engine::TemplateLibrary::Get().Instantiate(templateName);
  if (!copy) return {};
  std::vector<engine::vec4> colors = On(*copy)->listColor;
  engine::DestroyImmediate(copy);
  return colors;
}

void Obj_3D::ApplyColors() {
  if (!mesh3D) return;
  const auto& materials = mesh3D->materials();
  // Stops at the shorter of the two lists, so materials without a listed colour keep their own.
  for (size_t i = 0; i < materials.size() && i < listColor.size(); ++i) materials[i]->color = listColor[i];
}

// The blocks become one mesh with one part per distinct colour, in order of first appearance, so that
// a colour list can recolour the model; the block objects go.
void Obj_3D::mergeBlocks() {
  std::vector<engine::MeshRenderer*> blocks;
  gameObject()->GetComponentsInChildren(blocks, true);
  if (blocks.empty()) return;

  struct Part {
    engine::vec4 color;
    std::unique_ptr<engine::Mesh> mesh;
  };
  std::vector<Part> parts;
  engine::mat4 toLocal = transform().worldToLocalMatrix();
  for (engine::MeshRenderer* b : blocks) {
    if (!b->mesh()) continue;
    engine::vec4 color = b->sharedMaterial()->color;
    // Colours must be exactly equal to share a part; a slightly different shade gets its own
    // material and its own place in the colour list.
    auto part = std::find_if(parts.begin(), parts.end(), [&](const Part& p) { return p.color == color; });
    if (part == parts.end()) part = parts.insert(parts.end(), Part{color, std::make_unique<engine::Mesh>()});
    // Vertices go from block space to world space and then into this object's space, so the
    // blocks' placement outlasts the blocks themselves.
    part->mesh->Append(*b->mesh(), toLocal * b->transform().localToWorldMatrix(), engine::vec4(1.0f));
  }

  auto merged = std::make_shared<engine::Mesh>();
  merged->name = name();
  std::vector<engine::MaterialPtr> materials;
  for (const Part& p : parts) {
    // The start is noted before appending and the count taken after: parts of 36 and 72 indices
    // give the ranges 0 + 36 and 36 + 72. Materials are added in the same order, so material i
    // colours submesh i.
    engine::SubMesh sub{static_cast<uint32_t>(merged->indices.size()), 0};
    merged->Append(*p.mesh, engine::mat4(1.0f), engine::vec4(1.0f));
    sub.indexCount = static_cast<uint32_t>(merged->indices.size()) - sub.firstIndex;
    merged->subMeshes.push_back(sub);
    auto m = std::make_shared<engine::Material>();
    m->color = p.color;
    materials.push_back(std::move(m));
  }
  merged->MarkChanged();

  std::vector<engine::GameObject*> blockObjects;
  for (engine::MeshRenderer* b : blocks) blockObjects.push_back(b->gameObject());
  for (engine::GameObject* g : blockObjects) engine::DestroyImmediate(g);

  auto* renderer = gameObject()->AddComponent<engine::MeshRenderer>();
  renderer->SetMesh(std::move(merged));
  renderer->SetSharedMaterials(std::move(materials));
  mesh3D = renderer;
}

}  // namespace game
