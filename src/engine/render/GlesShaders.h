#pragma once
// GLSL ES 3.00 sources of the backend's two programs.

namespace engine::gles {

// Lit, textured, fogged instanced meshes. Lighting is worked out per vertex (flat faces and a
// directional light make that exact); fog per fragment from the interpolated offset to the eye, so
// long scaled blocks fog correctly along their length.
inline constexpr const char* kSceneVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 i_model0;
layout(location = 5) in vec4 i_model1;
layout(location = 6) in vec4 i_model2;
layout(location = 7) in vec4 i_model3;
layout(location = 8) in vec4 i_color;
layout(location = 9) in vec3 i_normal0;
layout(location = 10) in vec3 i_normal1;
layout(location = 11) in vec3 i_normal2;
uniform mat4 u_viewProjection;
uniform vec3 u_eye;
uniform vec3 u_towardsLight;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform float u_lit;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_fromEye;
void main() {
  vec4 world = mat4(i_model0, i_model1, i_model2, i_model3) * vec4(a_position, 1.0);
  vec3 n = normalize(mat3(i_normal0, i_normal1, i_normal2) * a_normal);
  vec3 light = u_ambient + u_lightColor * max(dot(n, u_towardsLight), 0.0);
  v_color = vec4(mix(vec3(1.0), light, u_lit), 1.0) * a_color * i_color;
  v_uv = a_uv;
  v_fromEye = world.xyz - u_eye;
  gl_Position = u_viewProjection * world;
}
)";

inline constexpr const char* kSceneFragment = R"(#version 300 es
precision highp float;
in vec2 v_uv;
in vec4 v_color;
in vec3 v_fromEye;
uniform sampler2D u_texture;
uniform vec3 u_fogColor;
uniform vec2 u_fogRange;  // start, 1 / (end - start); a start past any distance turns fog off
out vec4 o_color;
void main() {
  vec4 c = texture(u_texture, v_uv) * v_color;
  float fog = clamp((length(v_fromEye) - u_fogRange.x) * u_fogRange.y, 0.0, 1.0);
  o_color = vec4(mix(c.rgb, u_fogColor, fog), c.a);
}
)";

// The 2D overlay in window pixels, origin bottom left.
inline constexpr const char* kOverlayVertex = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kOverlayFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() { o_color = texture(u_texture, v_uv) * v_color; }
)";

}  // namespace engine::gles
