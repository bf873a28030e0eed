#pragma once
// GLSL ES 3.00 sources of the backend's programs, without their #version line: the backend puts it
// first and adds defines (TEXTURED, FOGGED, ...) for the variants.

namespace engine::gles {

// Lit instanced meshes, optionally textured and fogged. Lighting is worked out per vertex (flat faces
// and a directional light make that exact); fog per fragment from the interpolated offset to the eye,
// so long scaled blocks fog correctly along their length. What the fog cannot reach is drawn without
// it, a software rasteriser's triangle setup and pixels then carrying three values less. The normal
// transform is the cofactor of the model matrix: the inverse transpose up to a scale that normalize()
// removes, with the determinant's sign so that mirrored copies keep their normals outside.
inline constexpr const char* kSceneVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 i_row0;
layout(location = 5) in vec4 i_row1;
layout(location = 6) in vec4 i_row2;
layout(location = 7) in vec4 i_color;
uniform mat4 u_viewProjection;
uniform vec3 u_eye;
uniform vec3 u_towardsLight;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform float u_lit;
#ifdef TEXTURED
out vec2 v_uv;
#endif
out vec4 v_color;
#ifdef FOGGED
out vec3 v_fromEye;
#endif
void main() {
  vec4 p = vec4(a_position, 1.0);
  vec3 world = vec3(dot(i_row0, p), dot(i_row1, p), dot(i_row2, p));
  mat3 m = transpose(mat3(i_row0.xyz, i_row1.xyz, i_row2.xyz));
  mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
  vec3 n = normalize(cofactor * a_normal) * sign(dot(m[0], cofactor[0]));
  vec3 light = u_ambient + u_lightColor * max(dot(n, u_towardsLight), 0.0);
  v_color = vec4(mix(vec3(1.0), light, u_lit), 1.0) * a_color * i_color;
#ifdef TEXTURED
  v_uv = a_uv;
#endif
#ifdef FOGGED
  v_fromEye = world - u_eye;
#endif
  gl_Position = u_viewProjection * vec4(world, 1.0);
}
)";

inline constexpr const char* kSceneFragment = R"(
precision highp float;
#ifdef TEXTURED
in vec2 v_uv;
uniform sampler2D u_texture;
#endif
in vec4 v_color;
#ifdef FOGGED
in vec3 v_fromEye;
uniform vec3 u_fogColor;
uniform vec2 u_fogRange;  // start, 1 / (end - start); a start past any distance turns fog off
#endif
out vec4 o_color;
void main() {
#ifdef TEXTURED
  vec4 c = texture(u_texture, v_uv) * v_color;
#else
  vec4 c = v_color;
#endif
#ifdef FOGGED
  float fog = clamp((length(v_fromEye) - u_fogRange.x) * u_fogRange.y, 0.0, 1.0);
  o_color = vec4(mix(c.rgb, u_fogColor, fog), c.a);
#else
  o_color = c;
#endif
}
)";

// The 2D overlay in window pixels, origin bottom left; OUTLINE (see DrawCmd2D::outline) adds each
// glyph's box.
inline constexpr const char* kOverlayVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
uniform float u_depth;  // the command's place in the list, later ones nearer
out vec2 v_uv;
out vec4 v_color;
#ifdef OUTLINE
layout(location = 3) in vec4 a_glyphBox;
flat out vec4 v_glyphBox;
#endif
void main() {
  v_uv = a_uv;
  v_color = a_color;
#ifdef OUTLINE
  v_glyphBox = a_glyphBox;
#endif
  gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, u_depth, 1.0);
}
)";

inline constexpr const char* kOverlayFragment = R"(
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
#ifdef PLAIN
void main() { o_color = v_color; }
#elif defined(OUTLINE)
// Each of the eight copies shows where its glyph lies one width away, and lets through (1 - its alpha)
// of what is under it; the copies share a colour, so together they show it with 1 - the product.
precision highp float;  // uvs of a large atlas
flat in vec4 v_glyphBox;
uniform vec2 u_outline;
void main() {
  const vec2 around[8] = vec2[8](vec2(1.0, 0.0), vec2(-1.0, 0.0), vec2(0.0, 1.0), vec2(0.0, -1.0), vec2(0.7071, 0.7071),
                                 vec2(-0.7071, 0.7071), vec2(0.7071, -0.7071), vec2(-0.7071, -0.7071));
  float through = 1.0;
  for (int i = 0; i < 8; ++i) {
    vec2 uv = v_uv - around[i] * u_outline;
    float inside = float(all(greaterThanEqual(uv, v_glyphBox.xy)) && all(lessThan(uv, v_glyphBox.zw)));
    through *= 1.0 - inside * textureLod(u_texture, uv, 0.0).a * v_color.a;
  }
  o_color = vec4(v_color.rgb, 1.0 - through);
}
#else
void main() { o_color = texture(u_texture, v_uv) * v_color; }
#endif
)";

}  // namespace engine::gles
