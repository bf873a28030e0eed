/*
 * Draws render queues and the 2D overlay through OpenGL ES 3.0, uploading meshes, textures and
 * targets when a draw first needs them. A frame runs from BeginFrame through DrawView calls and
 * DrawOverlay to EndFrame, and screenCleared_ lets whichever draws on the screen first decide how
 * it is cleared. The caches are stamped with frame_ on use, and EndFrame evicts what has gone
 * unused. The scene and overlay passes share one vertex array, so each sets the attributes it
 * needs and switches off the other's.
 */
#include "engine/render/GlesBackend.h"

#include <cstddef>
#include <type_traits>

#include "engine/render/Camera.h"
#include "engine/render/GlesShaders.h"

namespace engine {

namespace {

// Anything unused for this many frames that drew the world leaves the GPU (a later use uploads it again).
constexpr int64_t kEvictAfterFrames = 300;

// The instance attributes are four vec4s in a row: three matrix rows, then the colour.
static_assert(offsetof(InstanceData, color) == 3 * sizeof(vec4) && sizeof(InstanceData) == 4 * sizeof(vec4));

struct MeshVertex {
  vec3 position;
  vec3 normal;
  vec2 uv;
  vec4 color;
};

// Returns 0 and fills `error` with the driver's log on failure. The version line is a string of
// its own at the front because GLSL ES wants it before anything else, the defines included.
GLuint compile(GLenum kind, const char* defines, const char* source, std::string* error) {
  GLuint s = glCreateShader(kind);
  const char* parts[] = {"#version 300 es\n", defines, source};
  glShaderSource(s, 3, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    *error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

GLuint link(const char* defines, const char* vertexSource, const char* fragmentSource, std::string* error) {
  GLuint vs = compile(GL_VERTEX_SHADER, defines, vertexSource, error);
  if (!vs) return 0;
  GLuint fs = compile(GL_FRAGMENT_SHADER, defines, fragmentSource, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // GL only marks an attached shader for deletion, so both live on until the program itself is
  // deleted, and no failure below has to clean them up.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    *error = std::string("shader program: ") + log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

const void* offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

void GlesBackend::release(GpuMesh& m) {
  glDeleteBuffers(1, &m.vertices);
  glDeleteBuffers(1, &m.indices);
}
void GlesBackend::release(GpuTexture& t) { glDeleteTextures(1, &t.id); }
void GlesBackend::release(GpuTarget& t) {
  if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
  glDeleteTextures(1, &t.color);
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
}

// With a last use in frame 100, a resource becomes evictable at frame 401 and goes at the next
// check, in frame 420.
template <class Gpu>
bool GlesBackend::evictable(const Gpu& g) const {
  // A kept picture or texture goes with its texture, not for disuse: nothing could draw it again.
  if constexpr (!std::is_same_v<Gpu, GpuMesh>)
    if (g.isKept) return g.owner.expired();
  return frame_ - g.lastUsed > kEvictAfterFrames;
}

template <class Map>
void GlesBackend::evictUnused(Map& map) {
  for (auto it = map.begin(); it != map.end();)
    if (evictable(it->second)) {
      release(it->second);
      it = map.erase(it);
    } else {
      ++it;
    }
}

// Looks a uniform up once per program and remembers its location. A name the variant does not use
// gives -1, which is remembered too; GL ignores values set at -1, so use() can set the same
// uniforms on every scene variant.
GLint GlesBackend::Program::operator[](const char* name) {
  auto it = uniforms.find(name);
  if (it == uniforms.end()) it = uniforms.emplace(name, glGetUniformLocation(id, name)).first;
  return it->second;
}

std::unique_ptr<GlesBackend> GlesBackend::Create(std::string* error) {
  std::unique_ptr<GlesBackend> b(new GlesBackend());
  if (!b->init(error)) return nullptr;
  return b;
}

bool GlesBackend::init(std::string* error) {
  for (int textured : {0, 1})
    for (int fogged : {0, 1}) {
      // Four scene programs, indexed by textured and then fogged, just as drawBatches picks them.
      std::string defines = std::string(textured ? "#define TEXTURED\n" : "") + (fogged ? "#define FOGGED\n" : "");
      scene_[textured][fogged].id = link(defines.c_str(), gles::kSceneVertex, gles::kSceneFragment, error);
      if (!scene_[textured][fogged].id) return false;
    }
  overlay_.id = link("", gles::kOverlayVertex, gles::kOverlayFragment, error);
  if (!overlay_.id) return false;
  overlayPlain_.id = link("#define PLAIN\n", gles::kOverlayVertex, gles::kOverlayFragment, error);
  if (!overlayPlain_.id) return false;
  overlayOutline_.id = link("#define OUTLINE\n", gles::kOverlayVertex, gles::kOverlayFragment, error);
  if (!overlayOutline_.id) return false;
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &instanceBuffer_);
  glGenBuffers(1, &overlayVertices_);
  glGenBuffers(1, &overlayIndices_);
  // One white pixel, which texture() hands out for a null texture or one whose pixels do not match
  // its size.
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // Rows are tightly packed. With GL's default alignment of 4, a one-byte-per-pixel image 5 wide
  // would be read as if its rows were 8 bytes long.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  if (GLenum e = glGetError(); e != GL_NO_ERROR) {
    *error = "OpenGL error " + std::to_string(e) + " while setting up the renderer";
    return false;
  }
  return true;
}

// Needs the GL context still current. GL ignores the name 0 in these deletes, so objects that were
// never made need no checks.
GlesBackend::~GlesBackend() {
  for (auto& [id, m] : meshes_) release(m);
  for (auto& [t, g] : textures_) release(g);
  for (auto& [t, g] : targets_) release(g);
  GLuint buffers[] = {instanceBuffer_, overlayVertices_, overlayIndices_};
  glDeleteBuffers(3, buffers);
  glDeleteTextures(1, &white_);
  glDeleteFramebuffers(1, &pictureFramebuffer_);
  glDeleteRenderbuffers(1, &pictureDepth_);
  glDeleteVertexArrays(1, &vertexArray_);
  for (auto& byFog : scene_)
    for (Program& p : byFog) glDeleteProgram(p.id);
  glDeleteProgram(overlay_.id);
  glDeleteProgram(overlayPlain_.id);
  glDeleteProgram(overlayOutline_.id);
}

// Returns the GPU copy of a mesh, uploading it again when its version differs. The buffers are
// made once and refilled after that, and the stamp on lastUsed is what keeps a drawn mesh from
// eviction.
GlesBackend::GpuMesh& GlesBackend::mesh(const Mesh& m) {
  GpuMesh& g = meshes_[m.id.value];
  g.lastUsed = frame_;
  if (g.version == m.version) return g;
  if (!g.vertices) {
    glGenBuffers(1, &g.vertices);
    glGenBuffers(1, &g.indices);
  }
  std::vector<MeshVertex> vertices(m.positions.size());
  for (size_t i = 0; i < vertices.size(); ++i)
    vertices[i] = MeshVertex{m.positions[i], i < m.normals.size() ? m.normals[i] : vec3(0, 1, 0),
                             i < m.uvs.size() ? m.uvs[i] : vec2(0.0f), i < m.colors.size() ? m.colors[i] : vec4(1.0f)};
  glBindBuffer(GL_ARRAY_BUFFER, g.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(), GL_STATIC_DRAW);
  // The index buffer binding belongs to the bound vertex array, so an upload in the middle of a
  // pass changes it; drawBatches binds the index buffer it wants just before drawing.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)), m.indices.data(),
               GL_STATIC_DRAW);
  g.version = m.version;
  // Tells drawBatches whether to read the colour array; without one it feeds a constant white
  // instead.
  g.colored = !m.colors.empty();
  ++stats_.meshUploads;
  return g;
}

// Finds the GL name for a texture: first among the render targets, then among the uploaded
// textures, and only then by uploading. The maps are keyed by address, so the id is compared as
// well, because a new texture may sit where a freed one was. An upload leaves the texture bound on
// the active unit.
GLuint GlesBackend::texture(const Texture* t) {
  if (!t) return white_;
  if (auto it = targets_.find(t); it != targets_.end() && it->second.textureId == t->id) {
    it->second.lastUsed = frame_;
    return it->second.color;
  }
  // Looked up before the pixels are checked: a kept texture has none left.
  auto found = textures_.find(t);
  if (found != textures_.end() && found->second.id && found->second.textureId == t->id && found->second.version == t->version) {
    found->second.lastUsed = frame_;
    return found->second.id;
  }
  size_t bytes = static_cast<size_t>(std::max(t->width, 0)) * static_cast<size_t>(std::max(t->height, 0)) *
                 static_cast<size_t>(t->bytesPerPixel());
  // Checked before an entry is made or GL reads the pixels: a 64 by 64 image at 4 bytes a pixel
  // must hold exactly 16384 bytes, or the upload would read past its end.
  if (bytes == 0 || t->pixels.size() != bytes) return white_;
  GpuTexture& g = found != textures_.end() ? found->second : textures_[t];
  g.lastUsed = frame_;
  if (g.textureId != t->id) {
    // Another texture at a freed one's address.
    g.isKept = false;
    g.owner.reset();
  }
  // Worked out before the width and height below are overwritten: a partial upload is only
  // possible into storage that already holds this texture at this size.
  const bool sameImage = g.id && g.textureId == t->id && g.width == t->width && g.height == t->height;
  const Texture::Region changed = t->pending;
  // Emptied for both paths, since a full upload carries the changed rectangle too. Changes made
  // from here on belong to the next upload.
  t->pending = Texture::Region{};
  if (!g.id) glGenTextures(1, &g.id);
  glBindTexture(GL_TEXTURE_2D, g.id);
  g.width = t->width;
  g.height = t->height;
  const bool coverage = t->format == TextureFormat::Coverage8;
  const GLenum layout = coverage ? GL_RED : GL_RGBA;
  const bool whole = changed.x0 <= 0 && changed.y0 <= 0 && changed.x1 >= t->width && changed.y1 >= t->height;
  if (sameImage && !changed.empty() && !whole) {
    // Only the changed rectangle travels: a new glyph must not send the whole atlas.
    g.version = t->version;
    // The pointer passed is the start of the whole image, and these settings lead GL to the
    // rectangle. In an atlas 512 wide, a change starting at (10, 20) is read from pixel 20 * 512 +
    // 10 = 10250, and each following row starts 512 pixels on.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, t->width);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, changed.x0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, changed.y0);
    glTexSubImage2D(GL_TEXTURE_2D, 0, changed.x0, changed.y0, changed.x1 - changed.x0, changed.y1 - changed.y0, layout,
                    GL_UNSIGNED_BYTE, t->pixels.data());
    // Back to the defaults, which the full uploads elsewhere rely on.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    ++stats_.textureRegionUploads;
    return g.id;
  }
  glTexImage2D(GL_TEXTURE_2D, 0, coverage ? GL_R8 : GL_RGBA8, t->width, t->height, 0, layout, GL_UNSIGNED_BYTE,
               t->pixels.data());
  // Coverage shows as white with that alpha.
  const GLint swizzle[4] = {coverage ? GL_ONE : GL_RED, coverage ? GL_ONE : GL_GREEN, coverage ? GL_ONE : GL_BLUE,
                            coverage ? GL_RED : GL_ALPHA};
  // Set on each full upload, in both cases, because the GL name may have held an image of the
  // other format before.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, swizzle[0]);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, swizzle[1]);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, swizzle[2]);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, swizzle[3]);
  GLint filter = t->linearFilter ? GL_LINEAR : GL_NEAREST;
  GLint wrap = t->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  g.textureId = t->id;
  g.version = t->version;
  ++stats_.textureUploads;
  return g.id;
}

// Binds the framebuffer for a target and returns the size to draw at. That size is the GPU copy's,
// which is at least 1 by 1.
ivec2 GlesBackend::bindTarget(RenderTexture& rt) {
  GpuTarget& g = target(rt);
  if (g.isKept) bindKeptPicture(g);
  else glBindFramebuffer(GL_FRAMEBUFFER, g.framebuffer);
  return ivec2(g.width, g.height);
}

// Kept pictures own only their colour: each is drawn through the one shared framebuffer, whose depth
// grows to the largest of them.
void GlesBackend::bindKeptPicture(GpuTarget& g) {
  if (!pictureFramebuffer_) {
    glGenFramebuffers(1, &pictureFramebuffer_);
    glGenRenderbuffers(1, &pictureDepth_);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, pictureFramebuffer_);
  if (g.width > pictureDepthSize_.x || g.height > pictureDepthSize_.y) {
    // Each side grows on its own: a 256 by 128 picture followed by a 128 by 256 one makes the
    // depth 256 by 256. ES 3.0 allows attachments of different sizes, so a smaller picture can use
    // a larger depth buffer.
    pictureDepthSize_ = glm::max(pictureDepthSize_, ivec2(g.width, g.height));
    glBindRenderbuffer(GL_RENDERBUFFER, pictureDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, pictureDepthSize_.x, pictureDepthSize_.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, pictureDepth_);
  }
  // Attached on each bind, since the last picture drawn may have been another. The depth is shared
  // as well, so a view that clears nothing meets the depth the previous picture left.
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.color, 0);
}

// Finds or makes the GPU side of a render texture. The GL names are made once, and a change of
// size or of the texture behind the address only gives them new storage.
GlesBackend::GpuTarget& GlesBackend::target(RenderTexture& rt) {
  GpuTarget& g = targets_[rt.texture.get()];
  g.lastUsed = frame_;
  if (g.color && g.textureId == rt.texture->id && g.width == rt.width() && g.height == rt.height()) return g;
  if (!g.color) {
    glGenTextures(1, &g.color);
    // A kept picture draws through the shared framebuffer; any other target has its own.
    if (!rt.kept) {
      glGenFramebuffers(1, &g.framebuffer);
      glGenRenderbuffers(1, &g.depth);
    }
  }
  g.isKept = rt.kept;
  // Lets evictable() see when the texture itself has gone, without keeping it alive.
  if (rt.kept) g.owner = rt.texture;
  g.textureId = rt.texture->id;
  g.width = std::max(rt.width(), 1);
  g.height = std::max(rt.height(), 1);
  glBindTexture(GL_TEXTURE_2D, g.color);
  // Reserves storage without filling it: the contents are undefined until a view clears or paints
  // them.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, g.width, g.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (g.framebuffer) {
    glBindRenderbuffer(GL_RENDERBUFFER, g.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, g.width, g.height);
    glBindFramebuffer(GL_FRAMEBUFFER, g.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.depth);
  }
  return g;
}

void GlesBackend::KeepTexture(const TexturePtr& t) {
  if (!t) return;
  // The upload has to come before DropPixels, which leaves nothing to upload from. From then on
  // the GPU copy is the picture, and so it is marked as kept and tied to its owner's lifetime
  // rather than to disuse.
  texture(t.get());
  if (auto it = textures_.find(t.get()); it != textures_.end() && it->second.id && it->second.textureId == t->id) {
    it->second.isKept = true;
    it->second.owner = t;
  }
  t->DropPixels();
}

// Frees the GPU side at once instead of waiting for disuse. A target that was never drawn has no
// entry, and nothing happens.
void GlesBackend::ReleaseTarget(const RenderTexture& rt) {
  auto it = targets_.find(rt.texture.get());
  if (it == targets_.end()) return;
  release(it->second);
  targets_.erase(it);
}

// Starts a frame without clearing: the clear waits for the first thing drawn, which knows the
// colour or may need none.
void GlesBackend::BeginFrame(ivec2 screen) {
  screen_ = screen;
  screenCleared_ = false;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screen.x, screen.y);
}

// Filling the screen is a large share of a software rasteriser's frame, so it is cleared once, by the
// first thing that draws on it: a camera's own clear, or black here.
void GlesBackend::clearScreenOnce(vec4 colour) {
  if (screenCleared_) return;
  screenCleared_ = true;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screen_.x, screen_.y);
  // glClear obeys the scissor rectangle and the depth mask, so a clip or a masked depth left by an
  // earlier pass would leave part of the screen uncleared.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(colour.r, colour.g, colour.b, colour.a);
  glClearDepthf(1.0f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Draws one camera's queue to a target or the screen: opaque batches first, then shadows, then
// transparent ones, so that the blended passes mix with a finished opaque picture and are hidden
// by its depth. It leaves the screen's framebuffer bound.
void GlesBackend::DrawView(const RenderQueue& q, CameraClearFlags clear, vec4 clearColor, RenderTexture* rt) {
  ++stats_.views;
  ivec2 size = screen_;
  if (rt) {
    size = bindTarget(*rt);
  } else if (!screenCleared_) {
    // The first view on the screen clears it with its own colour, or black when it clears none.
    clearScreenOnce(clear == CameraClearFlags::SolidColor ? clearColor : vec4(0, 0, 0, 1));
    clear = CameraClearFlags::Nothing;
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  // Only a view on the screen counts as drawing the world; EndFrame advances the eviction clock by
  // it.
  drewWorld_ = drewWorld_ || !rt;
  glViewport(0, 0, size.x, size.y);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  if (clear == CameraClearFlags::SolidColor) {
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (clear == CameraClearFlags::Depth) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }

  glBindVertexArray(vertexArray_);
  glActiveTexture(GL_TEXTURE0);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // The instances of the whole queue go up in one buffer, and each batch reads its own stretch
  // from firstInstance on.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(q.instances.size() * sizeof(InstanceData)), q.instances.data(),
               GL_STREAM_DRAW);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  // Forces use() for the first batch even if its program was the last one used: the uniforms it
  // holds are those of the previous view.
  current_ = nullptr;
  drawBatches(q, q.opaque);

  // Blended passes keep the depth of the opaque world but write none of their own.
  glEnable(GL_BLEND);
  // Alpha gets its own factors so that coverage builds up in a target: 0.5 drawn over 0.5 gives
  // 0.5 + 0.5 * 0.5 = 0.75. With the colour factors it would stay at 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Negative offsets pull the shadows towards the viewer in depth, so they pass the test against
  // the surface they lie on instead of flickering with it.
  glPolygonOffset(-1.0f, -4.0f);
  drawBatches(q, q.shadows);
  glDisable(GL_POLYGON_OFFSET_FILL);
  drawBatches(q, q.transparent);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);

  // Must run while the target is still bound. It waits for the GPU to finish the view, so only
  // targets that ask for their pixels pay for it.
  if (rt && rt->readBack) {
    rt->texture->pixels.resize(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rt->texture->pixels.data());
    rt->texture->MarkChanged();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Makes a scene program current and gives it the view and lighting of the queue. Uniform values
// belong to each program, so they are set again at every switch.
void GlesBackend::use(Program& p, const RenderQueue& q) {
  current_ = &p;
  glUseProgram(p.id);
  // The matrix is a temporary that lives until the end of this statement, long enough for GL to
  // copy it.
  glUniformMatrix4fv(p["u_viewProjection"], 1, GL_FALSE, &q.view.viewProjection()[0][0]);
  glUniform3fv(p["u_eye"], 1, &q.view.position[0]);
  const SceneLighting& l = q.lighting;
  // Normalizing a zero vector would give NaN, so a missing direction becomes straight up.
  vec3 towards = glm::length(l.towardsLight) > 0.0f ? glm::normalize(l.towardsLight) : vec3(0, 1, 0);
  glUniform3fv(p["u_towardsLight"], 1, &towards[0]);
  glUniform3fv(p["u_lightColor"], 1, &l.lightColor[0]);
  glUniform3fv(p["u_ambient"], 1, &l.ambient[0]);
  glUniform3fv(p["u_fogColor"], 1, &l.fogColor[0]);
  // The start of the fog and one over its length: 20 to 120 gives (20, 0.01). Without fog, the far
  // start and zero scale leave it no effect to build up.
  vec2 fogRange = l.fog ? vec2(l.fogStart, 1.0f / (l.fogEnd - l.fogStart)) : vec2(1e30f, 0.0f);
  glUniform2fv(p["u_fogRange"], 1, &fogRange[0]);
  glUniform1i(p["u_texture"], 0);
  // currentLit_ mirrors the uniform of the current program, so both are reset together here;
  // drawBatches then sets it only when a batch differs.
  glUniform1f(p["u_lit"], currentLit_ = 1.0f);
}

// Draws each batch with one instanced call. DrawView must have filled the instance buffer and
// bound the vertex array before this.
void GlesBackend::drawBatches(const RenderQueue& q, const std::vector<DrawBatch>& batches) {
  for (const DrawBatch& b : batches) {
    if (b.instanceCount == 0 || b.part.indexCount == 0) continue;
    // Untextured batches skip the texture fetch per pixel, unfogged ones the fog.
    Program& wanted = scene_[b.texture != nullptr][b.fogged];
    if (current_ != &wanted) use(wanted, q);
    GpuMesh& m = mesh(*b.mesh);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(MeshVertex, normal)));
    // Arrays the draw does not need stay off: the software rasteriser fetches every enabled one.
    if (b.texture) {
      glEnableVertexAttribArray(2);
      glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(MeshVertex, uv)));
    } else {
      glDisableVertexAttribArray(2);
    }
    if (m.colored) {
      glEnableVertexAttribArray(3);
      glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, offset(offsetof(MeshVertex, color)));
    } else {
      glDisableVertexAttribArray(3);
      // A disabled array reads this constant, so a mesh without colours is multiplied by nothing
      // left over from another.
      glVertexAttrib4f(3, 1.0f, 1.0f, 1.0f, 1.0f);
    }

    // No base-instance draw in ES 3.0: the per-instance attributes start at this batch's first instance.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const auto istride = static_cast<GLsizei>(sizeof(InstanceData));
    // An instance takes 64 bytes, so a batch starting at instance 10 begins at byte 640, and its
    // colour, the fourth vec4, at 688.
    size_t base = static_cast<size_t>(b.firstInstance) * sizeof(InstanceData);
    for (GLuint c = 0; c < 4; ++c) {
      glEnableVertexAttribArray(4 + c);
      glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, istride, offset(base + c * sizeof(vec4)));
      // A divisor of 1 steps these attributes once per instance, not once per vertex.
      glVertexAttribDivisor(4 + c, 1);
    }

    float lit = b.lit ? 1.0f : 0.0f;
    if (lit != currentLit_) glUniform1f(wanted["u_lit"], currentLit_ = lit);
    // texture() may upload and bind on the way, but it runs before this bind, which therefore has
    // the last word.
    if (b.texture) glBindTexture(GL_TEXTURE_2D, texture(b.texture));
    // Front faces wind clockwise here; a mirroring transform reverses the winding, and without the
    // swap culling would remove the visible side.
    glFrontFace(b.mirrored ? GL_CCW : GL_CW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(b.part.indexCount), GL_UNSIGNED_INT,
                            offset(b.part.firstIndex * sizeof(uint32_t)), static_cast<GLsizei>(b.instanceCount));
    ++stats_.drawCalls;
    stats_.instances += static_cast<int>(b.instanceCount);
    stats_.triangles += static_cast<int>(b.part.indexCount / 3 * b.instanceCount);
  }
}

// Draws the 2D list over whatever the views left on the screen. Opaque commands go first and
// blended ones after, with depth standing in for list order.
void GlesBackend::DrawOverlay(const DrawList2D& list, ivec2 screen) {
  // The list's depth starts empty: cleared with the screen, or by itself over a view's depth.
  bool depthCleared = false;
  if (!list.coversScreen) {
    // Read before the call below, which sets screenCleared_ and clears the depth only if nothing
    // has yet.
    depthCleared = !screenCleared_;
    clearScreenOnce(vec4(0, 0, 0, 1));
  } else if (!screenCleared_) {
    // A list that covers the screen paints every pixel itself: the last frame's pixels need neither
    // a clear nor (on a tiling GPU) loading.
    screenCleared_ = true;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const GLenum everything[] = {GL_COLOR, GL_DEPTH};
    glInvalidateFramebuffer(GL_FRAMEBUFFER, 2, everything);
  }
  // Returns only after the clear above, so a frame with neither views nor overlay still shows
  // black, not old pixels.
  if (list.commands.empty()) return;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screen.x, screen.y);
  glBindVertexArray(vertexArray_);
  // The scene passes leave their instance attributes on in the shared vertex array, still pointing
  // into the instance buffer.
  for (GLuint a = 4; a < 8; ++a) glDisableVertexAttribArray(a);
  vec2 size(screen);
  for (Program* p : {&overlayPlain_, &overlayOutline_, &overlay_}) {
    glUseProgram(p->id);
    glUniform2fv((*p)["u_screen"], 1, &size[0]);
    glUniform1i((*p)["u_texture"], 0);
  }
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  // A view's depth would hide parts of the overlay, so it goes. The depth mask has to be on by now
  // for the clear to work.
  if (!depthCleared) {
    glClearDepthf(1.0f);
    glClear(GL_DEPTH_BUFFER_BIT);
  }

  glBindBuffer(GL_ARRAY_BUFFER, overlayVertices_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(Vertex2D)), list.vertices.data(),
               GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayIndices_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)), list.indices.data(),
               GL_STREAM_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex2D));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex2D, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex2D, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex2D, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex2D, glyphBox)));

  // Each command stands at its own depth, a later one nearer. The opaque ones go first, nearest
  // first, and write their depth: none is drawn where a later one covers it, and nothing blended is
  // drawn under a later opaque one, which would paint over it. The rest follow in list order, as
  // before, over the opaque ones before them: the same picture with none of the hidden pixels.
  const float step = 2.0f / static_cast<float>(list.commands.size() + 1);
  Overlay2D pass{list, step};
  glDisable(GL_BLEND);
  // The test comes before the decrement, so the unsigned index reaches 0 and stops without
  // wrapping.
  for (size_t i = list.commands.size(); i-- > 0;)
    if (list.commands[i].opaque) drawOverlayCommand(pass, i);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  for (size_t i = 0; i < list.commands.size(); ++i)
    if (!list.commands[i].opaque) drawOverlayCommand(pass, i);
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
}

// Draws one command of the list. The pass carries the current program and whether clipping is on
// from one command to the next, so those are only changed when they differ.
void GlesBackend::drawOverlayCommand(Overlay2D& pass, size_t index) {
  const DrawCmd2D& cmd = pass.list.commands[index];
  if (cmd.indexCount == 0) return;
  // Plain colour needs no texture fetch per pixel.
  Program* wanted = !cmd.texture ? &overlayPlain_ : cmd.outline != vec2(0.0f) ? &overlayOutline_ : &overlay_;
  if (pass.program != wanted) {
    pass.program = wanted;
    glUseProgram(wanted->id);
  }
  glUniform1f((*wanted)["u_depth"], 1.0f - pass.depthStep * static_cast<float>(index + 1));
  if (wanted == &overlayOutline_) glUniform2fv(overlayOutline_["u_outline"], 1, &cmd.outline[0]);
  // Either side being non-zero means a clip: a width of 0 with a height of 10 hides the command,
  // while 0 by 0 means no clipping.
  const bool clip = cmd.clip.z != 0 || cmd.clip.w != 0;
  if (clip) {
    // glScissor rejects negative sizes and would keep the previous rectangle, so they become empty
    // ones.
    glScissor(cmd.clip.x, cmd.clip.y, std::max(cmd.clip.z, 0), std::max(cmd.clip.w, 0));
    if (!pass.clipping) glEnable(GL_SCISSOR_TEST);
  } else if (pass.clipping) {
    glDisable(GL_SCISSOR_TEST);
  }
  pass.clipping = clip;
  if (cmd.texture) glBindTexture(GL_TEXTURE_2D, texture(cmd.texture));
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT, offset(cmd.firstIndex * sizeof(uint32_t)));
  ++stats_.drawCalls;
  stats_.triangles += static_cast<int>(cmd.indexCount / 3);
}

void GlesBackend::EndFrame() {
  // Disuse is counted in frames that drew the world: under a panel that covers the screen (a video,
  // a loading screen) nothing of the level is used, and it must all still be there when the panel goes.
  if (!drewWorld_) return;
  drewWorld_ = false;
  // The caches are walked once in 60 counted frames, so a resource may outlast its limit by up to
  // 59 frames.
  if (++frame_ % 60 != 0) return;
  evictUnused(meshes_);
  evictUnused(textures_);
  evictUnused(targets_);
}

// Draws one prepared step per call so that the cost is spread over frames: the views in turn, then
// the overlay. With three views, the fourth call draws the overlay and frees the data, and later
// calls return at once.
void GlesBackend::WarmUp() {
  if (!warmUp_) {
    if (warmUpStep_ > 0) return;  // done
    warmUp_ = std::make_unique<GlesWarmUp>(screen_);
  }
  // Unseen and not the frame's own: neither its counts nor a frame of the world.
  const RenderStats frameStats = stats_;
  const bool drewWorld = drewWorld_, screenCleared = screenCleared_;
  screenCleared_ = true;  // the covering list paints over whatever it leaves: no clear for it
  if (warmUpStep_ < warmUp_->views.size()) {
    GlesWarmUp::View& v = warmUp_->views[warmUpStep_];
    DrawView(v.queue, CameraClearFlags::Nothing, vec4(0.0f), v.target);
  } else {
    DrawOverlay(warmUp_->overlay, screen_);
    warmUp_.reset();
  }
  ++warmUpStep_;
  stats_ = frameStats;
  // Counted after the restore, which would otherwise wipe it out.
  ++stats_.warmUpSteps;
  drewWorld_ = drewWorld;
  screenCleared_ = screenCleared;
}

// Copies the screen as RGBA, bottom row first, and returns false when the screen has no area or GL
// reports an error.
bool GlesBackend::ReadScreen(std::vector<uint8_t>& rgba, ivec2& size) {
  if (screen_.x <= 0 || screen_.y <= 0) return false;
  size = screen_;
  rgba.resize(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // The window's alpha channel is not part of the picture.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  // GL keeps an error until it is asked for, so this can also report one raised by an earlier
  // call.
  return glGetError() == GL_NO_ERROR;
}

}  // namespace engine
