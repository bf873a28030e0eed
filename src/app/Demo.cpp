/*
 * Builds one showcase scene in code: a foggy, lit track with props, spinning pieces, particle
 * bursts and a UI panel made from a JSON template. buildDemo creates the DemoDirector first,
 * because buildWorld and buildPanel hand it the transforms, bursts and stats text that its Update
 * then drives each frame. The world has to come before the panel, whose button plays through the
 * AudioSource on the camera that buildWorld makes. The bouncing, fading and filling run as endless
 * tweens and need nothing from the director.
 */
#include "app/Demo.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "core/GameContent.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelView.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Primitives.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "engine/time/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace app {

using namespace engine;

namespace {

// ParseColor reads a JSON value, so the text is wrapped in one. Its result is not checked: c
// starts as opaque white, and that is what comes back if the parser leaves it untouched.
vec4 hex(const char* text) {
  vec4 c(1.0f);
  ParseColor(nlohmann::json(text), c);
  return c;
}

// Position and scale are local, so with a parent they are relative to it, as the figure's parts
// need. Each call makes its own Material, so recolouring or fading one block leaves the others as
// they are.
MeshRenderer* block(const char* name, PrimitiveType mesh, vec3 position, vec3 scale, vec4 color, bool shadow = false,
                    Transform* parent = nullptr) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform().SetLocalPosition(position);
  go->transform().SetLocalScale(scale);
  auto* r = go->AddComponent<MeshRenderer>();
  r->SetMesh(PrimitiveMesh(mesh));
  r->SetSharedMaterial(std::make_shared<Material>(Material{name, color, nullptr, false}));
  r->castShadow = shadow;
  return r;
}

// Spins the show pieces, throws a burst now and then, and keeps the stats line current.
class DemoDirector : public Component {
 public:
  // Held as Refs and tested before each use, so a piece that has gone is skipped.
  std::vector<Ref<Transform>> spinners;
  std::vector<Ref<ParticleBurst>> bursts;
  Ref<Text> stats;

  // Spins and bursts run on game time, the stats line on unscaled time, so a changed time scale
  // slows the show without falsifying the frame rate.
  void Update() override {
    for (auto& t : spinners)
      if (t) t->Rotate(vec3(0.0f, 60.0f * Time::deltaTime, 0.0f), Space::World);
    sinceBurst_ += Time::deltaTime;
    // The bursts take turns, one every 1.3 s. The emptiness test also guards the modulo below
    // against a division by zero.
    if (sinceBurst_ >= 1.3f && !bursts.empty()) {
      sinceBurst_ = 0.0f;
      // next_ advances even when the chosen burst is gone, so a missing one costs its turn and
      // does not block the rest.
      if (ParticleBurst* b = bursts[next_++ % bursts.size()]) b->Play();
    }
    sinceStats_ += Time::unscaledDeltaTime;
    ++frames_;
    if (stats && sinceStats_ >= 0.5f) {
      // Without a render system the line shows a default RenderStats. The const reference keeps
      // that temporary alive until SetText has used it.
      const RenderStats& s = RenderSystem::Get() ? RenderSystem::Get()->frameStats() : RenderStats{};
      // An average over the last half second or more, not one frame's rate: 30 frames in 0.5 s
      // show as 60 FPS. The divisor is at least 0.5 here.
      stats->SetText(fmt::format("{:.0f} FPS   {} DRAWS   {} BLOCKS", frames_ / sinceStats_, s.drawCalls, s.instances));
      // Time and frame count restart together, otherwise the next average would mix two periods.
      sinceStats_ = 0.0f;
      frames_ = 0;
    }
  }

 private:
  // Starting at 1.0 brings the first burst after about 0.3 s in place of the full 1.3 s.
  float sinceBurst_ = 1.0f, sinceStats_ = 0.0f;
  int frames_ = 0;
  size_t next_ = 0;
};

// Sets the shared render settings, then creates the objects, leaving in the director the
// transforms to spin and the bursts to play.
void buildWorld(DemoDirector& director) {
  RenderSettings& look = RenderSettings::Get();
  look.ambientLight = hex("#8a93b0");
  look.fogColor = hex("#a8dcf0");
  look.fog = true;
  // The last row of tiles lies at z = 39 * 1.5 = 58.5, which is 66 units ahead of the camera at z
  // = -7.5. That is beyond the fog's end at 55, so the track's far edge does not show.
  look.fogStartDistance = 16.0f;
  look.fogEndDistance = 55.0f;

  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition(vec3(0.0f, 6.0f, -7.5f));
  cam->transform().LookAt(vec3(0.0f, 0.8f, 6.0f));
  auto* camera = cam->AddComponent<Camera>();
  // The background has to match the fog, or fully fogged objects would stand out as silhouettes
  // against it.
  camera->clearColor = look.fogColor;
  // buildDemo looks this source up through the camera's name and gives it to the panel's button.
  cam->AddComponent<AudioSource>();

  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetEulerAngles(vec3(55.0f, -30.0f, 0.0f));
  auto* light = sun->AddComponent<Light>();
  light->color = hex("#fff2dc");
  light->intensity = 0.7f;

  block("Ground", PrimitiveType::Plane, vec3(0, 0, 30), vec3(4, 1, 8), hex("#6cc24a"));
  // The track: two-tone tiles running into the fog.
  for (int row = -8; row < 40; ++row)
    for (int lane = -1; lane <= 1; ++lane)
      block("Tile", PrimitiveType::Cube, vec3(lane * 1.5f, 0.05f, row * 1.5f), vec3(1.45f, 0.1f, 1.45f),
            (row + lane + 100) % 2 ? hex("#f6d365") : hex("#fda085"));
  // Trees on both sides: trunks and leafy blocks, each with its blob.
  for (int i = 0; i < 16; ++i)
    for (float side : {-1.0f, 1.0f}) {
      // The right side is shifted by 2, half the spacing of 4, so the two rows of trees are
      // staggered. For i = 4 the left tree stands at z = 16 and the right one at z = 18.
      float z = i * 4.0f + (side > 0 ? 2.0f : 0.0f);
      // The distance from the middle cycles through 4.2, 4.8 and 5.4, which breaks up the straight
      // row and stays clear of the tiles, whose outer edge is at 1.5 + 0.725 = 2.225.
      float x = side * (4.2f + (i % 3) * 0.6f);
      // The trunk reaches from y = 0 to 1 and the leaves from 0.9 to 2.1, so they overlap and
      // leave no gap. Only the leaves ask for a shadow, which gives one blob for each tree.
      block("Trunk", PrimitiveType::Cube, vec3(x, 0.5f, z), vec3(0.35f, 1.0f, 0.35f), hex("#8d5524"));
      block("Leaves", PrimitiveType::Cube, vec3(x, 1.5f, z), vec3(1.3f, 1.2f, 1.3f), i % 2 ? hex("#2e9e48") : hex("#45c35f"),
            true);
    }

  // Show pieces near the camera: every primitive, textures made in code.
  struct Piece {
    PrimitiveType mesh;
    vec3 at;
    vec3 scale;
    // Null keeps the piece in its plain colour, as for the cone; otherwise it is the description
    // that TextureFromDescription turns into a texture.
    nlohmann::json texture;
    const char* color;
  };
  const Piece pieces[] = {
      {PrimitiveType::Cube, {-2.6f, 1.3f, 3.0f}, {1.1f, 1.1f, 1.1f}, {{"pattern", "checker"}, {"colors", {"#ffffff", "#e63946"}}, {"scale", 4}}, "#ffffff"},
      {PrimitiveType::Sphere, {2.6f, 1.3f, 3.0f}, {1.2f, 1.2f, 1.2f}, {{"pattern", "gradient"}, {"colors", {"#ffd166", "#ef476f"}}, {"scale", 1}}, "#ffffff"},
      {PrimitiveType::Cylinder, {-2.6f, 0.9f, 7.0f}, {0.9f, 0.5f, 0.9f}, {{"pattern", "stripes"}, {"colors", {"#118ab2", "#ffffff"}}, {"scale", 6}}, "#ffffff"},
      {PrimitiveType::Capsule, {2.6f, 1.2f, 7.0f}, {0.8f, 0.6f, 0.8f}, {{"pattern", "noise"}, {"colors", {"#06d6a0", "#1b9aaa", "#f8ffe5"}}, {"scale", 6}}, "#ffffff"},
      {PrimitiveType::Cone, {0.0f, 3.2f, 9.0f}, {1.2f, 1.4f, 1.2f}, nullptr, "#9b5de5"},
  };
  for (const Piece& p : pieces) {
    MeshRenderer* r = block("Piece", p.mesh, p.at, p.scale, hex(p.color), true);
    if (!p.texture.is_null()) {
      std::string why;
      r->material()->mainTexture = TextureFromDescription(p.texture, &why);
    }
    director.spinners.push_back(&r->transform());
  }

  // A block bouncing on the track: its blob shrinks and fades as it rises.
  MeshRenderer* hopper = block("Hopper", PrimitiveType::Cube, vec3(0, 0.6f, 4.5f), vec3(0.9f), hex("#ff595e"), true);
  // The cube's underside starts at 0.6 - 0.45 = 0.15, just above the tile tops at 0.1, so the
  // bounce seems to touch the track without cutting into it. The -1 makes the loop endless.
  Tweens::MoveLocalY(hopper->transform(), 2.6f, 0.7f).SetEase(Ease::OutQuad).SetLoops(-1, LoopType::Yoyo);
  // A see-through block fading in and out.
  MeshRenderer* ghost = block("Ghost", PrimitiveType::Cube, vec3(0, 1.0f, 12.0f), vec3(1.6f), hex("#4cc9f0"), true);
  // The tween's lambdas keep this raw pointer, so the ghost has to go on using this same material;
  // a replacement would not be faded.
  Material* glass = ghost->material();
  glass->transparent = true;
  // Only alpha is animated, from its starting value to 0.15 in 1.4 s and back, so a full cycle
  // takes 2.8 s.
  Tweens::Float(ghost, [glass] { return glass->color.a; }, [glass](float a) { glass->color.a = a; }, 0.15f, 1.4f)
      .SetEase(Ease::InOutSine)
      .SetLoops(-1, LoopType::Yoyo);
  director.spinners.push_back(&ghost->transform());

  // Fireworks of soft sparks high up, and a puff of chips from the track.
  struct Burst {
    vec3 at;
    ParticleShape shape;
    int count;
    float spread, speed;
    const char* from;
    const char* to;
  };
  // The quads' end colours have an alpha of 00, so the sparks fade away, while the cubes end in an
  // opaque colour and vanish by size and lifetime alone.
  const Burst bursts[] = {{{-1.5f, 5.0f, 14.0f}, ParticleShape::Quad, 60, 180.0f, 5.0f, "#fff3b0", "#ff006e00"},
                          {{1.5f, 0.3f, 6.0f}, ParticleShape::Cube, 24, 50.0f, 5.0f, "#ffd700", "#ff8c00"},
                          {{2.0f, 5.5f, 18.0f}, ParticleShape::Quad, 60, 180.0f, 5.0f, "#caffbf", "#3a86ff00"}};
  for (const Burst& b : bursts) {
    GameObject* go = GameObject::Create("Burst");
    go->transform().SetPosition(b.at);
    auto* p = go->AddComponent<ParticleBurst>();
    p->shape = b.shape;
    p->count = b.count;
    p->spread = b.spread;
    p->speed = b.speed;
    // The shape decides the physics: quads fall slowly and hang in the air like sparks, cubes drop
    // like solid chips.
    p->gravity = b.shape == ParticleShape::Quad ? 2.0f : 9.8f;
    p->lifetime = 1.2f;
    p->startSize = b.shape == ParticleShape::Quad ? 0.35f : 0.18f;
    p->endSize = 0.05f;
    p->startColor = hex(b.from);
    p->endColor = hex(b.to);
    // The director starts the bursts in turn, so they must not start by themselves with the scene.
    p->playOnAwake = false;
    director.bursts.push_back(p);
  }
}

// The UI panel, authored the way game screens are.
const char* kPanel = R"({"name": "DemoPanel", "components": [{"type": "Canvas", "sortingOrder": 5}],
  "children": [
    {"name": "Panel", "components": [
      {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "anchoredPosition": [0, -40], "sizeDelta": [-80, 330]},
      {"type": "Image", "color": "#1d3557dd", "cornerRadius": 40}],
     "children": [
      {"name": "Title", "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0, 1], "anchoredPosition": [40, -25], "sizeDelta": [-80, 100]},
        {"type": "Text", "text": "BLOCK RUNNER", "fontSize": 76, "wrapping": false, "color": "#ffffff", "alignment": "MiddleLeft",
         "outlineColor": "#0b1a33", "outlineWidth": 4}]},
      {"name": "Stats", "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0, 1], "anchoredPosition": [40, -130], "sizeDelta": [-80, 50]},
        {"type": "Text", "text": "", "fontSize": 36, "wrapping": false, "color": "#a8dadc", "alignment": "MiddleLeft"}]},
      {"name": "Sound", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [40, 30], "sizeDelta": [420, 100]},
        {"type": "Image", "color": "#3ddc84", "cornerRadius": 30},
        {"type": "Button"}],
       "children": [
        {"name": "Label", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"type": "Text", "text": "PLAY SOUND", "fontSize": 48, "color": "#0b3d20"}]}]},
      {"name": "Model", "components": [
        {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "anchoredPosition": [-30, -15], "sizeDelta": [190, 190]},
        {"type": "RawImage", "raycastTarget": false}]},
      {"name": "Track", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0, 0], "anchoredPosition": [500, 55], "sizeDelta": [-540, 50]},
        {"type": "Image", "color": "#0b1a33", "cornerRadius": 25, "raycastTarget": false}],
       "children": [
        {"name": "Fill", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"type": "Image", "color": "#ffd23f", "cornerRadius": 25, "imageType": "Filled", "fillMethod": "Horizontal",
           "fillAmount": 0, "raycastTarget": false}]}]}]}]})";

// A little block figure kept out of the world and shown turning in the panel through a model view.
void buildFigure(DemoDirector& director, RawImage& view) {
  GameObject* figure = GameObject::Create("Figure");
  // Far below the ground, out of the main camera's sight.
  figure->transform().SetPosition(vec3(0, -50, 0));
  struct Part {
    vec3 at, scale;
    const char* color;
  };
  // Places are relative to the figure's root at its feet, and the parts stack up: legs from 0 to
  // 0.5, body from 0.45 to 1.25, head from 1.25 to 1.95, hat up to 2.15. A changed height has to
  // be carried to the parts above it.
  const Part parts[] = {{{0, 1.6f, 0}, {0.7f, 0.7f, 0.7f}, "#ffcc99"}, {{0, 0.85f, 0}, {0.9f, 0.8f, 0.5f}, "#3a86ff"},
                        {{-0.22f, 0.25f, 0}, {0.3f, 0.5f, 0.3f}, "#1d3557"}, {{0.22f, 0.25f, 0}, {0.3f, 0.5f, 0.3f}, "#1d3557"},
                        {{-0.6f, 0.9f, 0}, {0.25f, 0.7f, 0.25f}, "#ffcc99"}, {{0.6f, 0.9f, 0}, {0.25f, 0.7f, 0.25f}, "#ffcc99"},
                        {{0, 2.05f, 0}, {0.75f, 0.2f, 0.75f}, "#e63946"}};
  for (const Part& p : parts) block("Part", PrimitiveType::Cube, p.at, p.scale, hex(p.color), false, &figure->transform());
  // Inactive, the figure is no part of the ordinary world; the model view reaches it through its
  // subject.
  figure->SetActive(false);
  auto* mv = GameObject::Create("Figure View")->AddComponent<ModelView>();
  mv->subject = figure;
  mv->size = ivec2(256, 256);
  // Looks along +z and slightly down. Normalized because the raw vector is a little longer than 1.
  mv->viewDirection = glm::normalize(vec3(0.0f, -0.25f, 1.0f));
  view.texture = mv->texture();
  // The director turns the transform from its own Update, so the figure keeps spinning although it
  // is inactive.
  director.spinners.push_back(&figure->transform());
}

// Adds the template to the library, instantiates it and then finds the live parts by path. The
// paths have to match the names in kPanel: a part that is not found is skipped without a message,
// and the rest of the panel still works.
void buildPanel(DemoDirector& director, AudioSource* speaker) {
  std::vector<std::string> errors;
  TemplateLibrary& lib = TemplateLibrary::Get();
  // This parse throws on malformed text, so an edit to kPanel must leave it valid JSON.
  lib.Add(nlohmann::json::parse(kPanel), "demo panel", errors);
  // Instantiated only if the library took the template without errors; otherwise the errors are
  // logged and the demo runs without a panel.
  GameObject* panel = errors.empty() ? lib.Instantiate("DemoPanel") : nullptr;
  for (const std::string& e : errors) Log::Error("{}", e);
  if (!panel) return;
  Transform& root = panel->transform();
  if (Transform* t = root.Find("Panel/Stats")) director.stats = t->gameObject()->GetComponent<Text>();
  if (Transform* t = root.Find("Panel/Model"))
    if (auto* image = t->gameObject()->GetComponent<RawImage>()) buildFigure(director, *image);
  // The fill starts at 0 in kPanel and sweeps to 1 in 2 s and back, without end.
  if (Transform* t = root.Find("Panel/Track/Fill"))
    if (auto* fill = t->gameObject()->GetComponent<Image>())
      Tweens::Float(fill, [fill] { return fill->fillAmount; }, [fill](float v) { fill->fillAmount = v; }, 1.0f, 2.0f)
          .SetEase(Ease::InOutSine)
          .SetLoops(-1, LoopType::Yoyo);

  SoundLibrary& sounds = SoundLibrary::Get();
  // The folder is read only if the click is not loaded yet. GameContent::Dir() follows the content
  // folder that main may have set from the command line.
  if (!sounds.Get("click")) sounds.LoadDirectory(game::GameContent::Dir() / "sounds", errors);
  engine::ClipPtr click = sounds.Get("click");
  if (!click) Log::Warn("the demo's button has no \"click\" sound to play");
  if (Transform* t = root.Find("Panel/Sound"))
    if (auto* button = t->gameObject()->GetComponent<Button>())
      button->AddListener([speaker = Ref<AudioSource>(speaker), click] {
        // Tested at each press, since the camera's source may have gone by then and the clip may
        // never have been found.
        if (speaker && click) speaker->PlayOneShot(click);
      });
}

void buildDemo() {
  GameObject* go = GameObject::Create("Demo");
  auto* director = go->AddComponent<DemoDirector>();
  buildWorld(*director);
  // Relies on buildWorld having just created the camera under this exact name; the result of Find
  // is used without a test.
  buildPanel(*director, GameObject::Find("Main Camera")->GetComponent<AudioSource>());
}

}  // namespace

void RegisterDemoScene() { SceneManager::Register(kDemoScene, buildDemo); }

}  // namespace app
