// Textures made in code: what each pattern puts where, and the authored descriptions.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "engine/render/ProceduralTextures.h"

using namespace engine;
using nlohmann::json;

namespace {

// Channels are only 0 or 1, so they survive storage as bytes (255 / 255 is exactly 1) and the
// tests can compare with == instead of a tolerance.
const vec4 kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

vec4 at(const Texture& t, int x, int y) {
  // Four bytes per pixel, rows one after another. Nothing checks the range here, so x and y must
  // already lie inside the texture.
  const uint8_t* p = &t.pixels[(static_cast<size_t>(y) * t.width + x) * 4];
  return vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}
// Coordinates from the top left, as an author thinks of the picture.
vec4 seen(const Texture& t, float u, float vFromTop) {
  // Row 0 is the bottom of the picture, hence the flip. A vFromTop of 0 gives exactly t.height,
  // one past the last row, and the clamp brings it back; u = 1 needs the same.
  return at(t, std::min(static_cast<int>(u * t.width), t.width - 1), std::min(static_cast<int>((1 - vFromTop) * t.height), t.height - 1));
}

TEST(ProceduralTextures, PatternsPutTheirColoursWhereTheAuthorExpects) {
  TexturePtr checker = CheckerTexture({kRed, kGreen}, 2);
  // With two cells a side, opposite corners share a colour and neighbours differ; which colour
  // comes first is left open.
  EXPECT_EQ(seen(*checker, 0.1f, 0.1f), seen(*checker, 0.9f, 0.9f));
  EXPECT_NE(seen(*checker, 0.1f, 0.1f), seen(*checker, 0.9f, 0.1f));

  TexturePtr flag = StripesTexture({kRed, kGreen, kBlue}, 3);  // horizontal bands, first on top
  // The samples fall well inside the bands: 0.1, 0.5 and 0.9 times 3 are 0.3, 1.5 and 2.7, so
  // bands 0, 1 and 2.
  EXPECT_EQ(seen(*flag, 0.5f, 0.1f), kRed);
  EXPECT_EQ(seen(*flag, 0.5f, 0.5f), kGreen);
  EXPECT_EQ(seen(*flag, 0.5f, 0.9f), kBlue);
  TexturePtr vertical = StripesTexture({kRed, kGreen, kBlue}, 3, true);  // first on the left
  EXPECT_EQ(seen(*vertical, 0.1f, 0.5f), kRed);
  EXPECT_EQ(seen(*vertical, 0.9f, 0.5f), kBlue);

  TexturePtr gradient = GradientTexture({kRed, kBlue});
  EXPECT_GT(seen(*gradient, 0.5f, 0.0f).r, 0.95f);
  EXPECT_GT(seen(*gradient, 0.5f, 1.0f).b, 0.95f);
  vec4 middle = seen(*gradient, 0.5f, 0.5f);
  EXPECT_NEAR(middle.r, 0.5f, 0.05f);
  EXPECT_NEAR(middle.b, 0.5f, 0.05f);

  TexturePtr noise = NoiseTexture({kRed, kGreen, kBlue}, 4);
  // A blended pixel would add a fourth entry, and a colour never used would leave two.
  std::set<std::tuple<uint8_t, uint8_t, uint8_t>> colours;
  for (size_t i = 0; i < noise->pixels.size(); i += 4) colours.insert({noise->pixels[i], noise->pixels[i + 1], noise->pixels[i + 2]});
  EXPECT_EQ(colours.size(), 3u) << "blobs of exactly the given colours";
  EXPECT_EQ(noise->pixels, NoiseTexture({kRed, kGreen, kBlue}, 4)->pixels) << "the same picture every time";

  TexturePtr solid = SolidTexture(vec4(0.2f, 0.4f, 0.6f, 1.0f));
  EXPECT_EQ(solid->width * solid->height, 1);
  // Byte 1 is green: 0.4 * 255 = 102.
  EXPECT_EQ(solid->pixels[1], 102);

  TexturePtr disc = SoftDiscTexture();
  EXPECT_EQ(seen(*disc, 0.5f, 0.5f).a, 1.0f);
  EXPECT_EQ(seen(*disc, 0.0f, 0.0f).a, 0.0f);
}

TEST(ProceduralTextures, DescriptionsAreSharedAndChecked) {
  json tricolour = json::parse(R"({"pattern": "stripes", "colors": ["#ff0000", "#00ff00", "#0000ff"], "scale": 3,
                                    "direction": "vertical"})");
  std::string why;
  TexturePtr a = TextureFromDescription(tricolour, &why);
  ASSERT_NE(a, nullptr) << why;
  EXPECT_EQ(a, TextureFromDescription(tricolour, &why)) << "one texture per description";
  // Shows that the direction was read: horizontal bands would give green at half height.
  EXPECT_EQ(seen(*a, 0.1f, 0.5f), kRed);

  // Each description is paired with a fragment its error must contain. Entries count from 0, so
  // "white" is entry 1.
  const std::pair<const char*, const char*> bad[] = {
      {R"("checker")", "expected a texture description"},
      {R"({"colors": ["#ffffff"]})", "\"pattern\""},
      {R"({"pattern": "tartan", "colors": ["#ffffff"]})", "unknown pattern \"tartan\""},
      {R"({"pattern": "checker"})", "\"colors\""},
      {R"({"pattern": "checker", "colors": ["#ffffff", "white"]})", "\"colors\" entry 1"},
      {R"({"pattern": "checker", "colors": ["#ffffff"], "scale": -2})", "\"scale\""},
      {R"({"pattern": "stripes", "colors": ["#ffffff"], "direction": "diagonal"})", "\"direction\""},
      {R"({"pattern": "noise", "colors": ["#ffffff"], "scal": 4})", "unknown texture field \"scal\""},
  };
  for (auto [text, expected] : bad) {
    // Otherwise a message left by the previous case could satisfy the search below.
    why.clear();
    EXPECT_EQ(TextureFromDescription(json::parse(text), &why), nullptr) << text;
    EXPECT_NE(why.find(expected), std::string::npos) << text << " gave: " << why;
  }
}

TEST(ProceduralTextures, ColoursParseFromHexOrNumbers) {
  vec4 c;
  ASSERT_TRUE(ParseColor(json("#FF800040"), c));
  // Alpha comes last in the eight digits: 80 is 128 and 40 is 64.
  EXPECT_NEAR(c.g, 128 / 255.0f, 1e-6f);
  EXPECT_NEAR(c.a, 64 / 255.0f, 1e-6f);
  ASSERT_TRUE(ParseColor(json::parse("[0.5, 0.25, 1]"), c));
  // Three numbers mean opaque; c still held alpha 64 / 255, so the parse must write it.
  EXPECT_EQ(c, vec4(0.5f, 0.25f, 1, 1));
  for (const char* text : {R"("#12345")", R"("123456")", R"("#12345g")", "[1, 2]", R"(["a", 0, 0])", "7"})
    EXPECT_FALSE(ParseColor(json::parse(text), c)) << text;
}

}  // namespace
