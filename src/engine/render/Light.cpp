/*
 * Keeps the enabled lights in one list in switch-on order, with the front one as the main light,
 * so disabling it passes the role to the next and enabling it again puts it at the back.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

namespace engine {

std::vector<Light*>& Light::enabledLights() {
  static std::vector<Light*> lights;
  return lights;
}

Light::~Light() { OnDisable(); }

void Light::OnEnable() {
  auto& lights = enabledLights();
  if (std::find(lights.begin(), lights.end(), this) == lights.end()) lights.push_back(this);
}

void Light::OnDisable() { std::erase(enabledLights(), this); }

void Light::ReadFields(FieldReader& f) {
  f.Read("color", color);
  f.Read("intensity", intensity);
  bool on = enabled();
  if (f.Read("enabled", on)) SetEnabled(on);
}

vec3 Light::direction() const { return transform().forward(); }

Light* Light::main() {
  auto& lights = enabledLights();
  return lights.empty() ? nullptr : lights.front();
}

}  // namespace engine
