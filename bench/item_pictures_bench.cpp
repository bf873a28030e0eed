// Drawing one item picture on the GPU path (Mesa under SDL's offscreen driver) once the game is past
// its loading screen: a large one (the unlock and claim panels) and a small one (a shop tile), of a
// skin and of a weapon, each finished on the GPU (glFinish), in wall milliseconds. A large picture that
// was not drawn ahead is drawn in the frame its panel opens, so it must fit well inside the 16.7 ms of
// a frame. Arguments: the window's width and height.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/App.h"
#include "core/DataManager.h"
#include "core/LoadingScreen.h"
#include "shop/ItemPictures.h"

namespace {

bool PastLoading() {
  auto* owner = game::DataManager::Instance.get();
  return owner && owner->loadingScreen && owner->loadingScreen->loadingPanel && !owner->loadingScreen->loadingPanel->activeSelf();
}

template <class Draw>
double WallMs(Draw draw) {
  const auto begin = std::chrono::steady_clock::now();
  draw();
  glFinish();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

void BM_DrawItemPicture(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "br-bench-item-pictures";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  app::Options o;
  o.dataDir = dir;
  o.seed = 11;
  o.size = engine::ivec2(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  double large = 0, small = 0, weaponLarge = 0;
  int64_t drawn = 0;
  {
    app::App game(o);
    std::string error;
    if (!game.Init(&error)) return state.SkipWithError(error.c_str());
    for (int i = 0; i < 60 * 20 && !PastLoading(); ++i) game.Step();
    if (!PastLoading()) return state.SkipWithError("the game never got past the loading screen");
    for (int i = 0; i < 30; ++i) game.Step();
    glFinish();
    game::DataManager& data = *game::DataManager::Instance;
    static int fresh = 0;  // pictures are kept across games: every entry's key is new to them
    for (auto _ : state) {
      // Entries no picture was drawn of yet, so each is drawn afresh.
      game::Data_CharSkin skin = data.listCharSkin.back();
      skin.keyID = "bench skin " + std::to_string(++fresh);
      data.listCharSkin.push_back(skin);
      game::WeaponData weapon = data.listWeapon.back();
      weapon.keyID = "bench weapon " + std::to_string(fresh);
      data.listWeapon.push_back(weapon);
      const int s = static_cast<int>(data.listCharSkin.size()) - 1, w = static_cast<int>(data.listWeapon.size()) - 1;
      large += WallMs([&] { game::SkinPicture(s, true, game::PictureSize::Large); });
      small += WallMs([&] { game::SkinPicture(s, true, game::PictureSize::Small); });
      weaponLarge += WallMs([&] { game::WeaponPicture(w, true, game::PictureSize::Large); });
      ++drawn;
      game.Step();
    }
  }
  std::filesystem::remove_all(dir);
  const double n = static_cast<double>(std::max<int64_t>(drawn, 1));
  state.counters["skin_large_ms"] = large / n;
  state.counters["skin_small_ms"] = small / n;
  state.counters["weapon_large_ms"] = weaponLarge / n;
}
BENCHMARK(BM_DrawItemPicture)->Args({540, 960})->Args({720, 1280})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace
