// The built-in meshes: documented sizes, fronts facing out, and merging meshes into one.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Primitives.h"

using namespace engine;

namespace {

// Checks the geometry of the built-in meshes and of meshes merged with Append. The first test
// walks a table of primitives, comparing bounds and then testing the winding of each triangle; the
// second appends one cube twice under different transforms and inspects the result. Both derive a
// triangle's facing from the cross product of its edges, so they depend on index order and not
// just on the stored normals.
TEST(Primitives, HaveTheirDocumentedSizesAndFacesPointingOut) {
  struct Case {
    PrimitiveType type;
    vec3 min, max;
  };
  const Case cases[] = {
      {PrimitiveType::Cube, vec3(-0.5f), vec3(0.5f)},
      {PrimitiveType::Sphere, vec3(-0.5f), vec3(0.5f)},
      {PrimitiveType::Cylinder, vec3(-0.5f, -1, -0.5f), vec3(0.5f, 1, 0.5f)},
      {PrimitiveType::Capsule, vec3(-0.5f, -1, -0.5f), vec3(0.5f, 1, 0.5f)},
      {PrimitiveType::Cone, vec3(-0.5f), vec3(0.5f)},
      {PrimitiveType::Plane, vec3(-5, 0, -5), vec3(5, 0, 5)},
      {PrimitiveType::Quad, vec3(-0.5f, -0.5f, 0), vec3(0.5f, 0.5f, 0)},
  };
  for (const Case& c : cases) {
    const Mesh& m = *PrimitiveMesh(c.type);
    SCOPED_TRACE(PrimitiveName(c.type));
    EXPECT_EQ(PrimitiveFromName(PrimitiveName(c.type)), c.type);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(m.boundsMin[i], c.min[i], 1e-4f);
      EXPECT_NEAR(m.boundsMax[i], c.max[i], 1e-4f);
    }
    ASSERT_EQ(m.positions.size(), m.normals.size());
    ASSERT_EQ(m.positions.size(), m.uvs.size());
    // The loop below reads three indices at a time and would run past the end if a triangle were
    // incomplete.
    ASSERT_EQ(m.indices.size() % 3, 0u);
    // Every front faces away from the centre (flat ones: towards their normal), so culling keeps them.
    int inward = 0;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
      vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], d = m.positions[m.indices[i + 2]];
      vec3 face = glm::cross(b - a, d - a);
      // The cross product's length is twice the triangle's area; a triangle with almost none has
      // no usable direction.
      if (glm::length(face) < 1e-7f) continue;
      // The solids are centred on the origin, so a triangle's midpoint points outwards. Plane and
      // quad pass through the origin, where that product would be 0 whichever way they faced.
      vec3 out = c.type == PrimitiveType::Plane || c.type == PrimitiveType::Quad ? m.normals[m.indices[i]] : (a + b + d) / 3.0f;
      inward += glm::dot(face, out) < 0.0f;
    }
    EXPECT_EQ(inward, 0);
  }
  EXPECT_EQ(PrimitiveMesh(PrimitiveType::Quad)->normals[0], vec3(0, 0, -1)) << "a quad faces a camera looking along +z";
  EXPECT_EQ(PrimitiveFromName("teapot"), std::nullopt);
}

TEST(Mesh, AppendPlacesTintsAndKeepsFrontsOutEvenMirrored) {
  Mesh model;
  const Mesh& cube = *PrimitiveMesh(PrimitiveType::Cube);
  model.Append(cube, glm::translate(mat4(1.0f), vec3(2, 0, 0)), vec4(1, 0, 0, 1));
  // Scaling x by -1 mirrors the cube and reverses its winding, so Append has to swap the index
  // order to keep the fronts outside.
  model.Append(cube, glm::scale(mat4(1.0f), vec3(-1, 1, 1)), vec4(0, 1, 0, 1));
  ASSERT_EQ(model.positions.size(), cube.positions.size() * 2);
  EXPECT_EQ(model.colors.front(), vec4(1, 0, 0, 1));
  EXPECT_EQ(model.colors.back(), vec4(0, 1, 0, 1));
  // The first cube moves to x 1.5 to 2.5 and the mirrored one stays at -0.5 to 0.5, so the bounds
  // must cover both.
  EXPECT_EQ(model.boundsMax, vec3(2.5f, 0.5f, 0.5f));
  EXPECT_EQ(model.boundsMin, vec3(-0.5f));
  uint64_t version = model.version;
  // Indices from here on belong to the mirrored cube.
  size_t half = cube.indices.size();
  for (size_t i = half; i < model.indices.size(); i += 3) {
    vec3 a = model.positions[model.indices[i]], b = model.positions[model.indices[i + 1]], d = model.positions[model.indices[i + 2]];
    EXPECT_GT(glm::dot(glm::cross(b - a, d - a), model.normals[model.indices[i]]), 0.0f);
  }
  Mesh copy = model;
  EXPECT_NE(copy.id.value, model.id.value) << "a copy is a new mesh to the GPU";
  EXPECT_EQ(copy.version, version);
}

}  // namespace
