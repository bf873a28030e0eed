#pragma once
// The OpenGL ES 3.0 backend. Needs a current GL context (the window's, or an offscreen one); it keeps
// GPU copies of meshes and textures, re-uploaded when their versions change and freed when unused for
// a while of frames that drew the world (a panel covering the screen stops that clock). While a panel
// covers the screen it first draws, unseen, every state combination its frames use, so that none is
// first met in play (see GlesWarmUp). The 2D list shows as if drawn in order, but no pixel that a
// later opaque command covers is drawn under it (each command has its own depth).
#include <GLES3/gl3.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/GlesWarmUp.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class GlesBackend final : public RenderBackend {
 public:
  // nullptr (with the reason in *error) when the programs do not build on this context.
  static std::unique_ptr<GlesBackend> Create(std::string* error);
  ~GlesBackend() override;

  bool drawsPixels() const override { return true; }
  void BeginFrame(ivec2 screen) override;
  void DrawView(const RenderQueue& queue, CameraClearFlags clear, vec4 clearColor, RenderTexture* target) override;
  void DrawOverlay(const DrawList2D& list, ivec2 screen) override;
  void EndFrame() override;
  // One step of GlesWarmUp per call until all are drawn.
  void WarmUp() override;
  bool ReadScreen(std::vector<uint8_t>& rgba, ivec2& size) override;
  void ReleaseTarget(const RenderTexture& target) override;
  void KeepTexture(const TexturePtr& texture) override;

 private:
  struct Program {
    GLuint id = 0;
    std::unordered_map<std::string, GLint> uniforms;
    GLint operator[](const char* name);
  };
  struct GpuMesh {
    GLuint vertices = 0, indices = 0;
    uint64_t version = 0;
    int64_t lastUsed = 0;
    bool colored = false;  // has vertex colours
  };
  struct GpuTexture {
    GLuint id = 0;
    uint64_t textureId = 0, version = 0;
    int width = 0, height = 0;
    int64_t lastUsed = 0;
    bool isKept = false;  // its CPU pixels are gone: freed once its texture is gone, never for disuse
    std::weak_ptr<Texture> owner;
  };
  struct GpuTarget {
    GLuint framebuffer = 0, color = 0, depth = 0;  // a kept picture owns only its colour
    uint64_t textureId = 0;
    int width = 0, height = 0;
    int64_t lastUsed = 0;
    bool isKept = false;          // a kept picture: freed once its texture is gone, never for disuse
    std::weak_ptr<Texture> owner;
  };

  GlesBackend() = default;
  bool init(std::string* error);
  GpuMesh& mesh(const Mesh& m);
  GLuint texture(const Texture* t);
  // Binds the framebuffer that draws into `rt`; its size.
  ivec2 bindTarget(RenderTexture& rt);
  GpuTarget& target(RenderTexture& rt);
  void bindKeptPicture(GpuTarget& g);
  void clearScreenOnce(vec4 colour);
  void use(Program& program, const RenderQueue& queue);
  void drawBatches(const RenderQueue& queue, const std::vector<DrawBatch>& batches);
  // One pass of the 2D list over the screen: the list, the depth between commands (clip space), the
  // program and scissor in use.
  struct Overlay2D {
    const DrawList2D& list;
    float depthStep;
    Program* program = nullptr;
    bool clipping = false;
  };
  void drawOverlayCommand(Overlay2D& pass, size_t index);
  static void release(GpuMesh& m);
  static void release(GpuTexture& t);
  static void release(GpuTarget& t);
  template <class Map>
  void evictUnused(Map& map);
  template <class Gpu>
  bool evictable(const Gpu& g) const;

  Program scene_[2][2];  // [textured][fogged]
  Program overlay_, overlayPlain_, overlayOutline_;
  Program* current_ = nullptr;  // the scene program in use while a view is drawn
  float currentLit_ = 1.0f;
  GLuint vertexArray_ = 0, instanceBuffer_ = 0, overlayVertices_ = 0, overlayIndices_ = 0, white_ = 0;
  // The one render target that kept pictures are drawn through, its depth as large as the largest.
  GLuint pictureFramebuffer_ = 0, pictureDepth_ = 0;
  ivec2 pictureDepthSize_{0};
  std::unordered_map<uint64_t, GpuMesh> meshes_;           // by Mesh::id
  std::unordered_map<const Texture*, GpuTexture> textures_;
  std::unordered_map<const Texture*, GpuTarget> targets_;  // by the render texture's colour texture
  std::unique_ptr<GlesWarmUp> warmUp_;  // while steps are left
  size_t warmUpStep_ = 0;
  ivec2 screen_{0};
  bool screenCleared_ = false;  // this frame, so far
  int64_t frame_ = 0;       // frames that drew the world onto the screen: the clock of disuse
  bool drewWorld_ = false;  // this frame, so far
};

}  // namespace engine
