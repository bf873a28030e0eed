#pragma once
// A directional light: it shines along its object's forward (+z) with a colour and an intensity.
// The renderer uses the first enabled light, plus the ambient light of RenderSettings.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Light : public Component {
 public:
  vec4 color{1.0f};
  float intensity = 1.0f;

  ~Light() override;
  void OnEnable() override;
  void OnDisable() override;
  void ReadFields(FieldReader& fields) override;

  vec3 direction() const;  // where the light travels, in world space
  // The first enabled light, or nullptr.
  static Light* main();

 private:
  static std::vector<Light*>& enabledLights();
};

}  // namespace engine
