// Glyphs baked ahead: a hidden label's text and the digits and capitals it may change to are in the
// atlas at the size it shows, so showing and counting on it bakes nothing new.
#include <gtest/gtest.h>

#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBakeAhead.h"
#include "ui_test_scene.h"

namespace {

using namespace uitest;

class TextBakeAhead : public UIScene {};

TEST_F(TextBakeAhead, AHiddenLabelShowsAndCountsWithoutNewGlyphs) {
  ASSERT_TRUE(Font::Default().loaded()) << Font::DefaultPath();
  SetWindow(540, 960);  // half the layout's size: the canvas shows a unit at half a pixel
  Canvas* canvas = MakeCanvas();
  GameObject* panel = MakeElement<>(canvas, "Panel", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  panel->transform().SetLocalScale(vec3(3.0f));
  auto* label = MakeElement<Text>(panel->GetComponent<RectTransform>(), "Label", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 300}})
                    ->GetComponent<Text>();
  label->fontSize = 47.0f;  // shown at 70.5 pixels: baked at a size of its own among the tests
  label->text = "Quest";
  panel->SetActive(false);

  BakeTextAhead(*canvas->gameObject());
  const uint64_t version = Font::Default().atlas().texture()->version;

  panel->SetActive(true);
  DrawList2D list;
  for (const char* text : {"Quest", "LEVEL 42", "+7%", "1/10"}) {
    label->SetText(text);
    ui->BuildDrawList(list);
    EXPECT_EQ(Font::Default().atlas().texture()->version, version) << "\"" << text << "\" baked glyphs while shown";
  }
  EXPECT_FALSE(list.vertices.empty()) << "the label was not drawn";
}

}  // namespace
