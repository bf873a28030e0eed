#pragma once
// A coloured or textured rectangle, optionally with rounded corners, optionally filled only in part
// (bars, radial timers). The texture is `sprite`, else the texture registered under `spriteName`.
#include <string>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageGeometry.h"

namespace engine {

enum class ImageType { Simple, Filled };

class Image : public Graphic {
 public:
  TexturePtr sprite;
  std::string spriteName;
  float cornerRadius = 0.0f;  // canvas units
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1.0f;
  bool fillClockwise = true;
  bool preserveAspect = false;  // draw the texture at its own aspect, centred, inside the rectangle

  void ReadFields(FieldReader& f) override;
  void Populate(UIMeshBuilder& mesh, const Placement& at) override;

  // The texture drawn, nullptr for plain colour.
  const Texture* texture() const;
  // Sizes the rectangle to the texture's pixels.
  void SetNativeSize();

 private:
  mutable bool reportedMissing_ = false;
  ShapeMesh shape_;
};

}  // namespace engine
