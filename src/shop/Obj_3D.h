#pragma once
// An attachable model (a skin part or a weapon): its renderer and one colour per material. A model
// built from coloured blocks is merged on creation into one renderer with one material per distinct
// block colour, in order of first appearance, so that `listColor` can recolour it.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class Obj_3D : public engine::Component {
 public:
  engine::Ref<engine::MeshRenderer> mesh3D;
  std::vector<engine::vec4> listColor;

  void Awake() override;
  void ReadFields(engine::FieldReader& f) override;

  // Material i takes listColor[i] (materials beyond the list keep their colour).
  void ApplyColors();

  // The model's Obj_3D; a bare block model (as the weapon and part tables name them) gets one, whose
  // colours are the model's own.
  static Obj_3D* On(engine::GameObject& model);
  // The colours of a model template, without keeping a copy of it.
  static std::vector<engine::vec4> ColorsOf(const std::string& templateName);

 private:
  void mergeBlocks();
};

}  // namespace game
