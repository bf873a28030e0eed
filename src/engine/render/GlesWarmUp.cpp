#include "engine/render/GlesWarmUp.h"

namespace engine {

namespace {

// One texture per way the backend samples: colour or coverage, linear or nearest, repeated or clamped.
std::vector<TexturePtr> samplingKinds() {
  std::vector<TexturePtr> kinds;
  auto add = [&](TextureFormat format, bool linear, bool repeat) {
    auto t = std::make_shared<Texture>();
    t->name = "warm-up";
    t->format = format;
    t->linearFilter = linear;
    t->repeat = repeat;
    t->Resize(2, 2);
    kinds.push_back(std::move(t));
  };
  for (bool linear : {true, false})
    for (bool repeat : {true, false}) add(TextureFormat::RGBA8, linear, repeat);
  add(TextureFormat::Coverage8, true, false);
  return kinds;
}

// A triangle a few pixels wide straight ahead of a view at the origin, facing it.
Mesh tinyTriangle(bool colored) {
  Mesh m;
  m.name = "warm-up";
  m.positions = {{0.0f, 0.01f, 1.0f}, {0.01f, -0.01f, 1.0f}, {-0.01f, -0.01f, 1.0f}};
  m.normals.assign(3, vec3(0.0f, 0.0f, -1.0f));
  m.uvs = {{0.5f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}};
  if (colored) m.colors.assign(3, vec4(1.0f));
  m.indices = {0, 1, 2};
  m.MarkChanged();
  return m;
}

}  // namespace

GlesWarmUp::GlesWarmUp(ivec2 screen) : textures_(samplingKinds()), plain_(tinyTriangle(false)), colored_(tinyTriangle(true)) {
  std::vector<const Texture*> kinds{nullptr};
  for (const TexturePtr& t : textures_) kinds.push_back(t.get());
  for (RenderTexture* target : {static_cast<RenderTexture*>(nullptr), &target_})
    for (const Texture* texture : kinds) {
      View v{RenderQueue{}, target};
      v.queue.view.pixelSize = target ? ivec2(target->width(), target->height()) : screen;
      v.queue.instances.push_back(MakeInstance(mat4(1.0f), vec4(1.0f)));
      for (const Mesh* mesh : {&plain_, &colored_})
        for (bool fogged : {false, true}) {
          DrawBatch b{mesh, mesh->subMesh(0), texture, true, false, fogged, 0, 1};
          v.queue.opaque.push_back(b);
          v.queue.shadows.push_back(b);  // blended with a depth offset: its own triangle setup
          v.queue.transparent.push_back(b);
        }
      views.push_back(std::move(v));
    }

  // A few pixels in the bottom left corner, under whatever covers the screen: plain colour opaque and
  // blended, each kind of texture blended, and last text outlines from the coverage texture.
  auto add2D = [&](const Texture* texture, bool opaque, bool outline) {
    auto first = static_cast<uint32_t>(overlay.vertices.size());
    for (vec2 p : {vec2(0, 0), vec2(4, 0), vec2(0, 4)}) overlay.vertices.push_back(Vertex2D{p, vec2(0.5f), vec4(1.0f)});
    DrawCmd2D cmd;
    cmd.texture = texture;
    cmd.firstIndex = static_cast<uint32_t>(overlay.indices.size());
    cmd.indexCount = 3;
    cmd.opaque = opaque;
    if (outline) cmd.outline = vec2(0.1f);
    overlay.indices.insert(overlay.indices.end(), {first, first + 1, first + 2});
    overlay.commands.push_back(cmd);
  };
  add2D(nullptr, true, false);
  add2D(nullptr, false, false);
  for (const TexturePtr& t : textures_) add2D(t.get(), false, false);
  add2D(textures_.back().get(), false, true);
}

}  // namespace engine
