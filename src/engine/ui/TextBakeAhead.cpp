#include "engine/ui/TextBakeAhead.h"

#include <string_view>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

constexpr std::string_view kAlwaysNeeded = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ%+-/:.,!x";

// Window pixels per unit of the label at rest: its canvas's scale times the scales between them; 0 for a
// label on a world canvas or on none.
float restingScale(const Text& label) {
  float scale = 1.0f;
  for (const Transform* t = &label.transform(); t; t = t->parent()) {
    if (const Canvas* canvas = t->gameObject()->GetComponent<Canvas>())
      return canvas->worldSpace() ? 0.0f : scale * canvas->scaleFactor();
    scale *= t->localScale().x;
  }
  return 0.0f;
}

}  // namespace

void BakeTextAhead(const GameObject& root) {
  std::vector<Text*> labels;
  root.GetComponentsInChildren<Text>(labels, true);
  Font& font = Font::Default();
  std::vector<uint32_t> codepoints;
  for (const Text* label : labels) {
    const float scale = restingScale(*label);
    if (scale <= 0.0f) continue;
    const int size = Font::BakeSizeFor(label->fontSize * scale);
    for (std::string_view text : {std::string_view(label->text), kAlwaysNeeded}) {
      DecodeUtf8(text, codepoints);
      for (uint32_t c : codepoints) font.Bake(c, size);
    }
  }
}

}  // namespace engine
