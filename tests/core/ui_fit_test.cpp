// Every screen fits every window from 9:21 portrait to landscape: each control and each label of
// every screen (shown or not) lies inside the window, no label's text runs out of its rectangle, and
// the key counter leaves the level caption readable. A shop's pages stand side by side on a strip that
// slides; the page in view is checked, and the others are the same layout turned to in their turn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shop/ShopManager.h"
#include "shop/UIShop.h"
#include "shop/UIShopAnim.h"
#include "shop/UIShopWeapon.h"
#include "support/Harness.h"

namespace {

using engine::Rect;

std::string PathOf(const engine::GameObject* g) {
  std::string path = g->name();
  for (const engine::GameObject* p = g->parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

bool Inside(const Rect& r, float w, float h) {
  const float slack = 1.0f;  // pixels of rounding
  return r.x >= -slack && r.y >= -slack && r.x + r.width <= w + slack && r.y + r.height <= h + slack;
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The element of that name on any screen, shown or not.
const engine::RectTransform* Named(const std::string& name) {
  for (engine::Canvas* canvas : engine::Canvas::all()) {
    std::vector<engine::RectTransform*> rects;
    canvas->gameObject()->GetComponentsInChildren<engine::RectTransform>(rects, true);
    for (engine::RectTransform* r : rects)
      if (r->gameObject()->name() == name) return r;
  }
  return nullptr;
}

// Whether `g` stands on a shop page that is not the one in view.
bool OnAPageOutOfView(const engine::GameObject* g) {
  const game::ShopManager* shop = game::ShopManager::Ins.get();
  if (!shop) return false;
  for (const game::SubShop* s : {static_cast<const game::SubShop*>(shop->skinShop.get()),
                                 static_cast<const game::SubShop*>(shop->weaponShop.get()),
                                 static_cast<const game::SubShop*>(shop->animShop.get())}) {
    if (!s) continue;
    for (size_t page = 0; page < s->skinContainers.size(); ++page) {
      if (static_cast<int>(page) == s->curTab || !s->skinContainers[page]) continue;
      for (const engine::GameObject* a = g; a; a = a->parent())
        if (a == s->skinContainers[page]->gameObject()) return true;
    }
  }
  return false;
}

// What does not fit on the screens as the window is now.
std::vector<std::string> Misfits() {
  std::vector<std::string> out;
  const float W = static_cast<float>(engine::Screen::width), H = static_cast<float>(engine::Screen::height);
  for (engine::Canvas* canvas : engine::Canvas::all()) {
    if (canvas->worldSpace()) continue;
    std::vector<engine::Button*> buttons;
    canvas->gameObject()->GetComponentsInChildren<engine::Button>(buttons, true);
    for (engine::Button* b : buttons) {
      if (OnAPageOutOfView(b->gameObject())) continue;
      Rect r = b->GetComponent<engine::RectTransform>()->screenRect();
      if (!Inside(r, W, H))
        out.push_back(fmt::format("control {} at ({:.0f}, {:.0f}) {:.0f}x{:.0f} leaves the window", PathOf(b->gameObject()),
                                  r.x, r.y, r.width, r.height));
    }
    std::vector<engine::Text*> texts;
    canvas->gameObject()->GetComponentsInChildren<engine::Text>(texts, true);
    for (engine::Text* t : texts) {
      if (t->text.empty() || OnAPageOutOfView(t->gameObject())) continue;
      auto* rect = t->GetComponent<engine::RectTransform>();
      Rect area = rect->rect();
      engine::vec2 used = t->lines().size;
      const float slack = 2.0f;  // canvas units
      if (used.x > area.width + slack || used.y > area.height + slack)
        out.push_back(fmt::format("\"{}\" ({}) takes {:.0f}x{:.0f} of its {:.0f}x{:.0f}", t->text, PathOf(t->gameObject()),
                                  used.x, used.y, area.width, area.height));
      if (!Inside(rect->screenRect(), W, H))
        out.push_back(fmt::format("\"{}\" ({}) leaves the window", t->text, PathOf(t->gameObject())));
    }
  }
  const engine::RectTransform* caption = Named("LevelName");
  const engine::RectTransform* keys = Named("KeyPanel");
  if (!caption || !keys) out.push_back("the level caption or the key counter is missing");
  else if (Overlap(caption->screenRect(), keys->screenRect())) out.push_back("the key counter covers the level caption");
  return out;
}

TEST(UIFit, EveryScreenFitsFromNarrowPortraitToLandscape) {
  const engine::ivec2 sizes[] = {{432, 960}, {450, 1350}, {540, 960}, {720, 405}, {1080, 1920}};
  for (engine::ivec2 size : sizes) {
    test::HarnessOptions o;
    o.size = size;
    o.trace = false;
    test::Harness h(o);
    h.step(240);  // the first level waits at its start line
    SCOPED_TRACE(fmt::format("window {}x{} (screen {}x{})", size.x, size.y, engine::Screen::width, engine::Screen::height));
    for (const std::string& misfit : Misfits()) ADD_FAILURE() << misfit;
  }
}

}  // namespace
