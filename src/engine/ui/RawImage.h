#pragma once
// Any texture drawn over the rectangle (a model view rendered by the renderer, a code-made texture),
// through a window of its uvs.
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class RawImage : public Graphic {
 public:
  TexturePtr texture;
  Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

  void ReadFields(FieldReader& f) override;
  void Populate(UIMeshBuilder& mesh, const Placement& at) override;
};

}  // namespace engine
