/*
 * Holds a mesh and its material slots, reads both from template fields, and keeps the list of
 * enabled renderers that a frame gathers from. Materials start out shared: ReadFields gets them
 * from a cache keyed by look, and ownCopy replaces a slot with a copy the first time a caller asks
 * to change it. Setting shared materials again clears the owned flags, so the next such call
 * copies anew. materials_ and owned_ must keep the same length, because a slot number indexes
 * both.
 */
#include "engine/render/MeshRenderer.h"

#include <fmt/format.h>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/render/Primitives.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

namespace engine {

namespace {

MaterialPtr defaultMaterial() {
  static MaterialPtr m = std::make_shared<Material>(Material{"Default", vec4(1.0f), nullptr, false});
  return m;
}

// Copies of one template share their materials, as if authored once: one material per look.
MaterialPtr sharedLook(vec4 color, const TexturePtr& texture, const std::string& textureKey, bool transparent) {
  // The map holds a reference to each look, so a look stays alive for the rest of the program even
  // when no renderer uses it.
  static std::map<std::string, MaterialPtr> looks;
  // The texture takes part through its description text rather than its pointer, so equal
  // descriptions find the same material.
  std::string key = fmt::format("{},{},{},{}|{}|{}", color.r, color.g, color.b, color.a, textureKey, transparent);
  MaterialPtr& m = looks[key];
  if (!m) m = std::make_shared<Material>(Material{"Authored", color, texture, transparent});
  return m;
}

// Reads {"color": ..., "texture": ..., "transparent": ...} from `node`; nullptr (with the problem
// reported on field `key`, prefixed by `label`) on a bad value.
MaterialPtr readLook(FieldReader& f, const nlohmann::json& node, const char* key, const std::string& label, bool transparent) {
  vec4 color(1.0f);
  if (auto c = node.find("color"); c != node.end() && !ParseColor(*c, color)) {
    f.Error(key, label + "\"color\" must be a colour \"#rrggbb\" or [r, g, b, a]");
    return nullptr;
  }
  if (auto t = node.find("transparent"); t != node.end()) {
    if (!t->is_boolean()) {
      f.Error(key, label + "\"transparent\" must be true or false");
      return nullptr;
    }
    transparent = t->get<bool>();
  }
  TexturePtr texture;
  std::string textureKey;
  if (auto t = node.find("texture"); t != node.end() && !t->is_null()) {
    std::string why;
    texture = TextureFromDescription(*t, &why);
    if (!texture) {
      f.Error(key, label + "texture: " + why);
      return nullptr;
    }
    textureKey = t->dump();
  }
  return sharedLook(color, texture, textureKey, transparent);
}

}  // namespace

// The cube comes from PrimitiveMesh and is shared too, so editing it in place would change the
// other renderers that show it.
MeshRenderer::MeshRenderer() : mesh_(PrimitiveMesh(PrimitiveType::Cube)), materials_{defaultMaterial()}, owned_{false} {}

MeshRenderer::~MeshRenderer() { OnDisable(); }

void MeshRenderer::OnEnable() {
  if (enabledIndex_ != static_cast<size_t>(-1)) return;
  enabledIndex_ = enabled_.size();
  enabled_.push_back(this);
}

// Removes in constant time by moving the last renderer into the gap: disabling A in [A, B, C]
// leaves [C, B] with C at index 0. The index is reset last because this renderer may itself be the
// last one, and the move would then write its old index back.
void MeshRenderer::OnDisable() {
  if (enabledIndex_ == static_cast<size_t>(-1)) return;
  MeshRenderer* last = enabled_.back();
  enabled_[enabledIndex_] = last;
  last->enabledIndex_ = enabledIndex_;
  enabled_.pop_back();
  enabledIndex_ = static_cast<size_t>(-1);
}

void MeshRenderer::ReadFields(FieldReader& f) {
  std::string meshName;
  if (f.Read("mesh", meshName)) {
    if (auto type = PrimitiveFromName(meshName)) mesh_ = PrimitiveMesh(*type);
    else f.Error("mesh", "unknown mesh \"" + meshName + "\" (cube, sphere, cylinder, capsule, cone, plane or quad)");
  }
  f.Read("castShadow", castShadow);
  bool transparent = false;
  f.Read("transparent", transparent);

  const nlohmann::json& list = f.Raw("materials");
  const nlohmann::json& color = f.Raw("color");
  const nlohmann::json& texture = f.Raw("texture");
  if (!list.is_null()) {
    if (!color.is_null() || !texture.is_null()) f.Error("materials", "give either \"materials\" or \"color\"/\"texture\", not both");
    if (!list.is_array() || list.empty()) {
      f.Error("materials", "expected a list of one or more {\"color\": ..., \"texture\": ...}");
    } else {
      std::vector<MaterialPtr> looks;
      for (size_t i = 0; i < list.size(); ++i) {
        std::string label = "entry " + std::to_string(i) + ": ";
        if (!list[i].is_object()) {
          f.Error("materials", label + "expected {\"color\": ..., \"texture\": ...}");
          return;
        }
        // The component's own "transparent" is the default an entry may override. A bad entry
        // returns before SetSharedMaterials, so the materials are replaced as a whole or not at
        // all.
        MaterialPtr m = readLook(f, list[i], "materials", label, transparent);
        if (!m) return;
        looks.push_back(std::move(m));
      }
      SetSharedMaterials(std::move(looks));
    }
  } else {
    // Wrapped as one entry so readLook serves both forms. With neither field given it still yields
    // a plain white look, which is how "transparent" alone takes effect.
    nlohmann::json single = nlohmann::json::object();
    if (!color.is_null()) single["color"] = color;
    if (!texture.is_null()) single["texture"] = texture;
    const char* key = color.is_null() ? "texture" : "color";
    if (MaterialPtr m = readLook(f, single, key, "", transparent)) SetSharedMaterial(std::move(m));
  }
  bool on = enabled();
  if (f.Read("enabled", on)) SetEnabled(on);
}

MaterialPtr& MeshRenderer::ownCopy(size_t slot) {
  if (!owned_[slot]) {
    auto copy = std::make_shared<Material>(*materials_[slot]);
    copy->name += " (Instance)";
    materials_[slot] = std::move(copy);
    owned_[slot] = true;
  }
  return materials_[slot];
}

// The pointer is good only while something still holds the copy; replacing the slot's material can
// free it.
Material* MeshRenderer::material() { return ownCopy(0).get(); }

const std::vector<MaterialPtr>& MeshRenderer::materials() {
  for (size_t i = 0; i < materials_.size(); ++i) ownCopy(i);
  return materials_;
}

void MeshRenderer::SetSharedMaterial(MaterialPtr material) {
  materials_.front() = material ? std::move(material) : defaultMaterial();
  owned_.front() = false;
}

void MeshRenderer::SetSharedMaterials(std::vector<MaterialPtr> materials) {
  if (materials.empty()) materials.push_back(defaultMaterial());
  for (auto& m : materials)
    if (!m) m = defaultMaterial();
  materials_ = std::move(materials);
  owned_.assign(materials_.size(), false);
}

void MeshRenderer::CollectInTree(const GameObject& root, std::vector<const MeshRenderer*>& out) {
  auto walk = [&](auto& self, const GameObject& go) -> void {
    for (const auto& c : go.components())
      if (auto* r = dynamic_cast<const MeshRenderer*>(c.get()); r && r->enabled()) out.push_back(r);
    for (const auto& child : go.children())
      if (child->activeSelf()) self(self, *child);
  };
  walk(walk, root);
}

void MeshRenderer::WorldBounds(vec3& min, vec3& max) const {
  const mat4& m = transform().localToWorldMatrix();
  vec3 lo = mesh_ ? mesh_->boundsMin : vec3(0.0f), hi = mesh_ ? mesh_->boundsMax : vec3(0.0f);
  // The box of a transformed box: centre moved, half extents through the absolute matrix.
  vec3 centre = vec3(m * vec4((lo + hi) * 0.5f, 1.0f));
  vec3 half = (hi - lo) * 0.5f;
  // Absolute values make the three axes add up instead of cancelling. A unit cube turned 45
  // degrees about y gets 0.707 * 0.5 + 0.707 * 0.5 = 0.707 as its half size in x and z, and keeps
  // 0.5 in y.
  vec3 extent = glm::abs(vec3(m[0])) * half.x + glm::abs(vec3(m[1])) * half.y + glm::abs(vec3(m[2])) * half.z;
  min = centre - extent;
  max = centre + extent;
}

}  // namespace engine
