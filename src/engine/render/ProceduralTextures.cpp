/*
 * Paints patterns pixel by pixel on the CPU, either from direct arguments or from a JSON
 * description. The pattern makers raise their count to at least 1, take an image from blank, work
 * out a colour index or a blend position for each pixel and store the colour through put.
 * TextureFromDescription checks every field, converts the colours with ParseColor, calls the
 * matching maker and keeps the result in a map for the rest of the run. That map is the only state
 * that outlives a call.
 */
#include "engine/render/ProceduralTextures.h"

#include <map>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

// Enough pixels for crisp edges at any scale an author uses, without wasting memory on small ones.
int sizeFor(int cells) { return std::clamp(cells * 16, 64, 512); }

// Resize has to come before the first put, which indexes straight into the pixels. Repeat is on
// because the patterns are meant to tile; a picture that must not wrap turns it off afterwards.
TexturePtr blank(const char* name, int width, int height, bool linear) {
  auto t = std::make_shared<Texture>();
  t->name = name;
  t->Resize(width, height);
  t->linearFilter = linear;
  t->repeat = true;
  return t;
}

// Four bytes per pixel, rows stored one after another from y = 0. There is no bounds check, so x
// and y must lie inside the texture. Channels are clamped before rounding, so a colour outside
// 0..1 cannot wrap around in the byte; 0.5 becomes 128.
void put(Texture& t, int x, int y, vec4 c) {
  uint8_t* p = &t.pixels[(static_cast<size_t>(y) * static_cast<size_t>(t.width) + static_cast<size_t>(x)) * 4];
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(std::lround(Mathf::Clamp01(c[i]) * 255.0f));
}

// Wraps the index in both directions: with three colours, 4 gives entry 1 and -1 gives entry 2. An
// empty list gives white, so callers need no check of their own.
vec4 pick(const std::vector<vec4>& colors, int index) {
  if (colors.empty()) return vec4(1.0f);
  int n = static_cast<int>(colors.size());
  return colors[static_cast<size_t>(((index % n) + n) % n)];
}

// The colour at t in [0, 1] along a blend through every colour in order.
vec4 blend(const std::vector<vec4>& colors, float t) {
  if (colors.size() < 2) return pick(colors, 0);
  // With three colours, t = 0.75 gives f = 1.5, which is halfway between entries 1 and 2. At t =
  // 1, f is 2, and the cap on i keeps i + 1 inside the list while the fraction becomes 1, so the
  // last colour comes out exactly.
  float f = Mathf::Clamp01(t) * static_cast<float>(colors.size() - 1);
  auto i = std::min(static_cast<size_t>(f), colors.size() - 2);
  return glm::mix(colors[i], colors[i + 1], f - static_cast<float>(i));
}

// A repeatable pseudo-random value in 0..1 for a lattice point. Coordinates wrap at the period
// before hashing, so point `period` equals point 0, and that is what makes the noise tile.
float latticeValue(int x, int y, int period, uint32_t seed) {
  auto h = static_cast<uint32_t>(((x % period) + period) % period) * 73856093u ^
           static_cast<uint32_t>(((y % period) + period) % period) * 19349663u ^ seed * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xffffu) / 65535.0f;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Column number plus row number picks the colour, so each step right or up moves one colour on.
// The division is done in integers: with 3 squares on 64 pixels, x = 21 is still column 0 and x =
// 22 starts column 1. Repeats join without a break when `squares` is a multiple of the number of
// colours.
TexturePtr CheckerTexture(const std::vector<vec4>& colors, int squares) {
  squares = std::max(squares, 1);
  int size = sizeFor(squares);
  TexturePtr t = blank("checker", size, size, false);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) put(*t, x, y, pick(colors, x * squares / size + y * squares / size));
  return t;
}

TexturePtr StripesTexture(const std::vector<vec4>& colors, int bands, bool vertical) {
  bands = std::max(bands, 1);
  int size = sizeFor(bands);
  TexturePtr t = blank("stripes", size, size, false);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      int along = vertical ? x : size - 1 - y;  // from the left, or from the top
      put(*t, x, y, pick(colors, along * bands / size));
    }
  return t;
}

TexturePtr GradientTexture(const std::vector<vec4>& colors, int repeats) {
  repeats = std::max(repeats, 1);
  int height = sizeFor(repeats);
  TexturePtr t = blank("gradient", 4, height, true);
  for (int y = 0; y < height; ++y) {
    // Samples at pixel centres, counted down from the last row: with 64 rows and one repeat the
    // top row gets 0.5 / 64 and the bottom row 63.5 / 64. The fraction taken on the next line
    // restarts the blend for each repeat.
    float fromTop = (static_cast<float>(height - 1 - y) + 0.5f) / static_cast<float>(height) * static_cast<float>(repeats);
    vec4 c = blend(colors, fromTop - std::floor(fromTop));
    for (int x = 0; x < 4; ++x) put(*t, x, y, c);
  }
  return t;
}

TexturePtr NoiseTexture(const std::vector<vec4>& colors, int blobs, uint32_t seed) {
  blobs = std::max(blobs, 1);
  int size = sizeFor(blobs);
  TexturePtr t = blank("noise", size, size, true);
  int n = std::max(static_cast<int>(colors.size()), 1);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Position in lattice cells: with 4 blobs on 64 pixels, x = 24 gives 1.5, so cell 1 and
      // halfway across it.
      float fx = static_cast<float>(x) * blobs / size, fy = static_cast<float>(y) * blobs / size;
      int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
      float tx = fx - ix, ty = fy - iy;
      // Eases the fraction so that the slope is zero at lattice points, which hides the cell
      // borders; 0.25 becomes about 0.156 and 0.5 stays 0.5.
      tx = tx * tx * (3 - 2 * tx);
      ty = ty * ty * (3 - 2 * ty);
      float v = Mathf::LerpUnclamped(
          Mathf::LerpUnclamped(latticeValue(ix, iy, blobs, seed), latticeValue(ix + 1, iy, blobs, seed), tx),
          Mathf::LerpUnclamped(latticeValue(ix, iy + 1, blobs, seed), latticeValue(ix + 1, iy + 1, blobs, seed), tx), ty);
      // Cuts 0..1 into n equal bands, one per colour. A value of exactly 1 would give n, which
      // pick would wrap to the first colour, hence the cap at n - 1.
      put(*t, x, y, pick(colors, std::min(static_cast<int>(v * n), n - 1)));
    }
  return t;
}

TexturePtr SolidTexture(vec4 color) {
  TexturePtr t = blank("solid", 1, 1, false);
  put(*t, 0, 0, color);
  return t;
}

TexturePtr SoftDiscTexture() {
  const int size = 64;
  TexturePtr t = blank("soft-disc", size, size, true);
  // Without this the rim on one side would be filtered together with the opposite side.
  t->repeat = false;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Maps pixel centres to -1..1, so r is 0 in the middle and 1 where the circle touches the
      // edges; the corners lie beyond 1 and are fully clear. Only alpha varies, so filtering near
      // the rim brings in no dark colour.
      vec2 d = (vec2(x, y) + 0.5f) / (size * 0.5f) - 1.0f;
      float r = glm::length(d);
      float a = 1.0f - glm::smoothstep(0.35f, 1.0f, r);
      put(*t, x, y, vec4(1, 1, 1, a));
    }
  return t;
}

bool ParseColor(const nlohmann::json& value, vec4& out) {
  if (value.is_string()) {
    const auto& s = value.get_ref<const std::string&>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    vec4 c(1.0f);
    // One round per pair of digits: 7 characters give three rounds and leave alpha at 1, 9
    // characters give four. "#ff8000" becomes 1, 0.502, 0. `out` is written only after every digit
    // has passed, so a failure leaves it as it was.
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
      int hi = hexDigit(s[1 + i * 2]), lo = hexDigit(s[2 + i * 2]);
      if (hi < 0 || lo < 0) return false;
      c[static_cast<int>(i)] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = c;
    return true;
  }
  if (!value.is_array() || (value.size() != 3 && value.size() != 4)) return false;
  vec4 c(1.0f);
  for (size_t i = 0; i < value.size(); ++i) {
    if (!value[i].is_number()) return false;
    c[static_cast<int>(i)] = value[i].get<float>();
  }
  out = c;
  return true;
}

// `error` must point to a string, since each failure writes through it; success leaves it
// untouched.
TexturePtr TextureFromDescription(const nlohmann::json& d, std::string* error) {
  static std::map<std::string, TexturePtr> cache;
  auto fail = [&](std::string why) {
    *error = std::move(why);
    return TexturePtr();
  };
  if (!d.is_object()) return fail("expected a texture description {\"pattern\": ..., \"colors\": [...], \"scale\": N}");
  // The dumped text is the key, so 4 and 4.0 as scale are separate entries. Only finished textures
  // are stored, which is why a hit can skip the checks below.
  std::string key = d.dump();
  if (auto it = cache.find(key); it != cache.end()) return it->second;

  for (auto it = d.begin(); it != d.end(); ++it)
    if (it.key() != "pattern" && it.key() != "colors" && it.key() != "scale" && it.key() != "direction")
      return fail("unknown texture field \"" + it.key() + "\"");
  auto pattern = d.find("pattern");
  if (pattern == d.end() || !pattern->is_string()) return fail("\"pattern\" must be one of checker, stripes, gradient, noise");
  auto colorsField = d.find("colors");
  if (colorsField == d.end() || !colorsField->is_array() || colorsField->empty())
    return fail("\"colors\" must be a list of one or more colours");
  std::vector<vec4> colors;
  for (size_t i = 0; i < colorsField->size(); ++i) {
    vec4 c;
    if (!ParseColor((*colorsField)[i], c)) return fail("\"colors\" entry " + std::to_string(i) + " is not a colour \"#rrggbb\"");
    colors.push_back(c);
  }
  int scale = 1;
  if (auto s = d.find("scale"); s != d.end()) {
    if (!s->is_number() || s->get<double>() < 1 || s->get<double>() > 256) return fail("\"scale\" must be a number from 1 to 256");
    // Rounds to the nearest whole number, so 2.5 becomes 3; the range check above keeps the result
    // within 1..256.
    scale = static_cast<int>(std::lround(s->get<double>()));
  }
  bool vertical = false;
  if (auto dir = d.find("direction"); dir != d.end()) {
    if (!dir->is_string() || (*dir != "horizontal" && *dir != "vertical"))
      return fail("\"direction\" must be \"horizontal\" or \"vertical\"");
    vertical = *dir == "vertical";
  }
  const auto& p = pattern->get_ref<const std::string&>();
  TexturePtr t;
  if (p == "checker") t = CheckerTexture(colors, scale);
  else if (p == "stripes") t = StripesTexture(colors, scale, vertical);
  else if (p == "gradient") t = GradientTexture(colors, scale);
  else if (p == "noise") t = NoiseTexture(colors, scale);
  else return fail("unknown pattern \"" + p + "\" (checker, stripes, gradient or noise)");
  t->name = p;
  cache[key] = t;
  return t;
}

}  // namespace engine
