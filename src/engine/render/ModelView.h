#pragma once
// Shows one object tree through its own camera into a texture: UI views of a 3D model (live, every
// frame) and icons of templates made at load (Snapshot, once, kept on the GPU). The camera
// frames the tree's bounds from `viewDirection`; the tree is left out of every other camera's view
// while a model view shows it, and may be kept inactive so it never appears in the world at all.
#include <vector>

#include "engine/render/CameraView.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

class ModelView : public Component {
 public:
  // Where the camera looks: from the front (+z side), a little above and to the right.
  static inline const vec3 kFrontView = glm::normalize(vec3(-0.45f, -0.35f, -1.0f));

  Ref<GameObject> subject;
  ivec2 size{256, 256};  // pixels
  vec3 viewDirection = kFrontView;
  float fieldOfView = 30.0f;
  vec4 background{0.0f};  // clear by default, so the UI shows the model over its panel
  bool live = true;       // drawn every frame; otherwise only after Refresh()

  ~ModelView() override;
  void OnEnable() override;
  void OnDisable() override;
  void ReadFields(FieldReader& fields) override;

  // The picture, for a RawImage or a material; the GPU holds its pixels.
  const TexturePtr& texture() { return target()->texture; }
  void Refresh() { dirty_ = true; }
  CameraView view() const { return subject ? Frame(*subject, size, viewDirection, fieldOfView) : CameraView{}; }

  // A view of `size` pixels that fits the tree's renderers, looking along `viewDirection`.
  static CameraView Frame(const GameObject& tree, ivec2 size, vec3 viewDirection = kFrontView, float fieldOfView = 30.0f);
  // An icon: the tree drawn once into a new texture kept on the GPU (headless: its size, no pixels).
  static TexturePtr Snapshot(const GameObject& tree, ivec2 size, vec3 viewDirection = kFrontView, vec4 background = vec4(0.0f));

  // For the render system.
  static const std::vector<ModelView*>& enabledViews() { return enabled_; }
  bool wantsDrawing() const { return live || dirty_; }
  void markDrawn() { dirty_ = false; }
  RenderTexture* target();

 private:
  RenderTexturePtr target_;
  bool dirty_ = true;
  static inline std::vector<ModelView*> enabled_;
};

}  // namespace engine
