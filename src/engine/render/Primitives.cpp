/*
 * Builds the seven basic meshes the first time one is asked for and hands out the same shared
 * copies from then on. Each maker feeds corners and faces to a Builder; round shapes go through
 * revolve, which sweeps a profile around y, with cap closing flat ends. Builder::finish then
 * settles the winding from the normals, so a maker must give normals that point outwards. The name
 * table, the mesh array and PrimitiveType share one order, since the enum value is the index into
 * both.
 */
#include "engine/render/Primitives.h"

#include <array>

namespace engine {

namespace {

constexpr std::array<const char*, 7> kNames = {"cube", "sphere", "cylinder", "capsule", "cone", "plane", "quad"};
constexpr int kSegments = 24;

struct Builder {
  Mesh mesh;
  uint32_t vertex(vec3 p, vec3 n, vec2 uv) {
    mesh.positions.push_back(p);
    mesh.normals.push_back(n);
    mesh.uvs.push_back(uv);
    return static_cast<uint32_t>(mesh.positions.size() - 1);
  }
  void triangle(uint32_t a, uint32_t b, uint32_t c) { mesh.indices.insert(mesh.indices.end(), {a, b, c}); }
  void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    triangle(a, b, c);
    triangle(a, c, d);
  }
  // Generators only say which corners make a face; this turns every face's front outwards (towards
  // its corners' normals), so no generator has to get the winding right by hand.
  MeshPtr finish(const char* name) {
    auto& idx = mesh.indices;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
      vec3 a = mesh.positions[idx[i]], b = mesh.positions[idx[i + 1]], c = mesh.positions[idx[i + 2]];
      vec3 n = mesh.normals[idx[i]] + mesh.normals[idx[i + 1]] + mesh.normals[idx[i + 2]];
      // Clockwise fronts mean the cross product should agree with the normals; a negative dot
      // product marks a face turned inwards, and swapping two corners flips it. Triangles squashed
      // to a line at a pole have no area, so their winding does not matter.
      if (glm::dot(glm::cross(b - a, c - a), n) < 0.0f) std::swap(idx[i + 1], idx[i + 2]);
    }
    mesh.name = name;
    mesh.MarkChanged();
    return std::make_shared<Mesh>(std::move(mesh));
  }
};

MeshPtr makeCube() {
  Builder b;
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-1.0f, 1.0f}) {
      vec3 n(0.0f);
      n[axis] = side;
      vec3 u(0.0f), v(0.0f);
      u[(axis + 1) % 3] = 1.0f;
      v[(axis + 2) % 3] = 1.0f;
      vec3 c = n * 0.5f;
      // Each face gets four corners of its own, 24 in all, so normals stay flat across a face and
      // edges stay sharp.
      uint32_t i0 = b.vertex(c - u * 0.5f - v * 0.5f, n, {0, 0});
      uint32_t i1 = b.vertex(c + u * 0.5f - v * 0.5f, n, {1, 0});
      uint32_t i2 = b.vertex(c + u * 0.5f + v * 0.5f, n, {1, 1});
      uint32_t i3 = b.vertex(c - u * 0.5f + v * 0.5f, n, {0, 1});
      b.quad(i0, i1, i2, i3);
    }
  return b.finish("cube");
}

// A surface of revolution around y from a profile of (radius, y, normal in the rx-y plane) points.
struct ProfilePoint {
  float radius, y;
  vec2 normal;  // (outward, up)
  float v;
};
void revolve(Builder& b, const std::vector<ProfilePoint>& profile) {
  auto first = static_cast<uint32_t>(b.mesh.positions.size());
  for (const ProfilePoint& p : profile)
    for (int s = 0; s <= kSegments; ++s) {
      // The last step repeats the first position with u = 1 instead of 0; sharing one vertex would
      // squeeze the whole texture backwards into the last strip.
      float a = 2.0f * Mathf::PI * static_cast<float>(s) / kSegments;
      vec3 dir(std::cos(a), 0.0f, std::sin(a));
      b.vertex(vec3(dir.x * p.radius, p.y, dir.z * p.radius), glm::normalize(dir * p.normal.x + vec3(0, p.normal.y, 0)),
               {static_cast<float>(s) / kSegments, p.v});
    }
  const uint32_t row = kSegments + 1;
  for (uint32_t r = 0; r + 1 < profile.size(); ++r)
    for (uint32_t s = 0; s < static_cast<uint32_t>(kSegments); ++s) {
      // A row holds 25 vertices, so the first quad of a new mesh joins 0, 1, 26 and 25.
      uint32_t a = first + r * row + s;
      b.quad(a, a + 1, a + row + 1, a + row);
    }
}
void cap(Builder& b, float y, float radius, float facing) {
  vec3 n(0, facing, 0);
  // The cap has its own rim vertices: the side's normals point outwards, and sharing them would
  // round off the edge in the shading.
  uint32_t centre = b.vertex(vec3(0, y, 0), n, {0.5f, 0.5f});
  auto first = static_cast<uint32_t>(b.mesh.positions.size());
  for (int s = 0; s <= kSegments; ++s) {
    float a = 2.0f * Mathf::PI * static_cast<float>(s) / kSegments;
    b.vertex(vec3(std::cos(a) * radius, y, std::sin(a) * radius), n, {0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f});
  }
  for (uint32_t s = 0; s < static_cast<uint32_t>(kSegments); ++s) b.triangle(centre, first + s, first + s + 1);
}
// Quarter circle rings of a hemisphere of `radius` centred at `centreY`, from the equator to the pole.
void hemisphere(std::vector<ProfilePoint>& out, float radius, float centreY, float up, int rings, float v0, float v1) {
  for (int r = 0; r <= rings; ++r) {
    float t = static_cast<float>(r) / rings;
    float a = t * Mathf::PI * 0.5f;
    // Halfway, at 45 degrees, a radius of 0.5 gives a ring of radius 0.354, lying 0.354 above or
    // below the equator by the sign of up.
    out.push_back({std::cos(a) * radius, centreY + up * std::sin(a) * radius, vec2(std::cos(a), up * std::sin(a)),
                   Mathf::LerpUnclamped(v0, v1, t)});
  }
}

MeshPtr makeSphere() {
  Builder b;
  std::vector<ProfilePoint> profile;
  const int rings = 16;
  for (int r = 0; r <= rings; ++r) {
    // Runs from -90 degrees at the bottom pole through the equator at r = 8 to +90 at the top.
    float a = Mathf::PI * (static_cast<float>(r) / rings - 0.5f);
    profile.push_back({std::cos(a) * 0.5f, std::sin(a) * 0.5f, vec2(std::cos(a), std::sin(a)), static_cast<float>(r) / rings});
  }
  revolve(b, profile);
  return b.finish("sphere");
}

MeshPtr makeCylinder() {
  Builder b;
  revolve(b, {{0.5f, -1.0f, {1, 0}, 0.0f}, {0.5f, 1.0f, {1, 0}, 1.0f}});
  cap(b, 1.0f, 0.5f, 1.0f);
  cap(b, -1.0f, 0.5f, -1.0f);
  return b.finish("cylinder");
}

MeshPtr makeCapsule() {
  Builder b;
  std::vector<ProfilePoint> profile;
  std::vector<ProfilePoint> bottom;
  hemisphere(bottom, 0.5f, -0.5f, -1.0f, 8, 0.25f, 0.0f);
  profile.assign(bottom.rbegin(), bottom.rend());  // from the bottom pole up to the equator
  // The straight side needs no points of its own: revolve joins the two equators at y = -0.5 and
  // 0.5, and v runs from 0.25 to 0.75 across it.
  hemisphere(profile, 0.5f, 0.5f, 1.0f, 8, 0.75f, 1.0f);
  revolve(b, profile);
  return b.finish("capsule");
}

MeshPtr makeCone() {
  Builder b;
  vec2 slant = glm::normalize(vec2(1.0f, 0.5f));  // side normal for a rise of 1 over a radius of 0.5
  // The tip ring has radius 0 but keeps the side normal, so the shading stays smooth around it.
  revolve(b, {{0.5f, -0.5f, slant, 0.0f}, {0.0f, 0.5f, slant, 1.0f}});
  cap(b, -0.5f, 0.5f, -1.0f);
  return b.finish("cone");
}

MeshPtr makePlane() {
  Builder b;
  const int cells = 10;
  for (int z = 0; z <= cells; ++z)
    for (int x = 0; x <= cells; ++x)
      b.vertex(vec3(x - cells * 0.5f, 0.0f, z - cells * 0.5f), vec3(0, 1, 0),
               {static_cast<float>(x) / cells, static_cast<float>(z) / cells});
  for (uint32_t z = 0; z < cells; ++z)
    for (uint32_t x = 0; x < cells; ++x) {
      // Rows are 11 vertices long: cell x = 0, z = 1 joins 11, 12, 23 and 22.
      uint32_t a = z * (cells + 1) + x;
      b.quad(a, a + 1, a + cells + 2, a + cells + 1);
    }
  return b.finish("plane");
}

MeshPtr makeQuad() {
  Builder b;
  vec3 n(0, 0, -1);
  // C++ leaves open the order in which arguments are evaluated, so vertex numbers may vary, but
  // each call returns its own index and the corners still match.
  b.quad(b.vertex({-0.5f, -0.5f, 0}, n, {0, 0}), b.vertex({0.5f, -0.5f, 0}, n, {1, 0}), b.vertex({0.5f, 0.5f, 0}, n, {1, 1}),
         b.vertex({-0.5f, 0.5f, 0}, n, {0, 1}));
  return b.finish("quad");
}

}  // namespace

const MeshPtr& PrimitiveMesh(PrimitiveType type) {
  static const std::array<MeshPtr, 7> meshes = {makeCube(), makeSphere(), makeCylinder(), makeCapsule(),
                                                makeCone(), makePlane(),  makeQuad()};
  return meshes[static_cast<size_t>(type)];
}

// Names must match exactly, so "Cube" is not found.
std::optional<PrimitiveType> PrimitiveFromName(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (name == kNames[i]) return static_cast<PrimitiveType>(i);
  return std::nullopt;
}

const char* PrimitiveName(PrimitiveType type) { return kNames[static_cast<size_t>(type)]; }

}  // namespace engine
