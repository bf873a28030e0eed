#pragma once
// Textures made in code: the game ships no picture files. Every maker returns a fresh texture whose
// row 0 is the bottom; "top" below means the last row.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

// Squares alternating through `colors`, `squares` per side.
TexturePtr CheckerTexture(const std::vector<vec4>& colors, int squares);
// Bands cycling through `colors`, `bands` across: stacked from the top (horizontal) or from the left
// (vertical), the first colour first.
TexturePtr StripesTexture(const std::vector<vec4>& colors, int bands, bool vertical = false);
// A smooth blend from the first colour (top) to the last (bottom), repeated `repeats` times.
TexturePtr GradientTexture(const std::vector<vec4>& colors, int repeats = 1);
// Blobs of the colours picked by tiling value noise, about `blobs` per side; the same arguments
// always give the same picture.
TexturePtr NoiseTexture(const std::vector<vec4>& colors, int blobs, uint32_t seed = 1);
TexturePtr SolidTexture(vec4 color);
// A soft round spot, opaque white in the middle fading to clear at the rim (blob shadows, sparks).
TexturePtr SoftDiscTexture();

// "#rrggbb", "#rrggbbaa" or [r, g, b] / [r, g, b, a] in 0..1.
bool ParseColor(const nlohmann::json& value, vec4& out);

// The authored form {"pattern": "checker|stripes|gradient|noise", "colors": [...], "scale": N,
// "direction": "horizontal|vertical"}. The same description gives the same shared texture; on a
// problem returns nullptr and says what is wrong in *error.
TexturePtr TextureFromDescription(const nlohmann::json& description, std::string* error);

}  // namespace engine
