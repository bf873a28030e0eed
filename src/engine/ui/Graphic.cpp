/*
 * Gives drawn components their RectTransform on Awake and a protected reader for the shared
 * fields, which a derived class has to call itself.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Awake() {
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

void Graphic::ReadGraphicFields(FieldReader& f) {
  f.Read("color", color);
  f.Read("raycastTarget", raycastTarget);
}

}  // namespace engine
