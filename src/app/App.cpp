#include "app/App.h"

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <future>
#include <thread>

#include "app/Bot.h"
#include "app/CheckContent.h"
#include "app/Demo.h"
#include "app/FrameBudget.h"
#include "app/Scenes.h"
#include "app/StartupTimes.h"
#include "core/DataManager.h"
#include "core/GameComponents.h"
#include "core/LoadingScreen.h"
#include "core/GameContent.h"
#include "engine/Modules.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/input/Script.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WindowEvents.h"
#include "engine/ui/Font.h"
#include "engine/store/Store.h"
#include "engine/time/Time.h"
#include "platform/Services.h"

namespace app {

namespace {
volatile std::sig_atomic_t g_stopSignal = 0;
void onSignal(int) { g_stopSignal = 1; }
constexpr float kHeadlessFrame = 1.0f / 60.0f;
// How long the way out keeps trying to save while another program holds the store locked.
constexpr auto kSaveRetry = std::chrono::seconds(10);
}  // namespace

App::App(Options options) : options_(std::move(options)) {}

App::~App() {
  finish(nullptr);
  engine_.reset();
  platform::Services::Reset();
  engine::Store::SetCurrent(nullptr);
  engine::Trace::Close();
}

bool App::openOutside(std::optional<std::vector<engine::ScriptStep>>& steps, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(options_.dataDir, ec);
  if (std::error_code isDir; !std::filesystem::is_directory(options_.dataDir, isDir)) {
    if (!ec) ec = isDir;
    *error = "game: the data dir " + options_.dataDir.string() + " cannot be used (" +
             (ec ? ec.message() : std::string("not a folder")) + ")";
    return false;
  }
  std::string why;
  store_ = engine::KeyValueStore::Open(StorePath(options_.dataDir), &why);
  if (!store_) {
    *error = "game: " + why;
    return false;
  }
  if (options_.trace && !engine::Trace::Open(*options_.trace, &why)) {
    *error = "game: " + why;
    return false;
  }
  if (options_.script) {
    steps = engine::LoadScript(*options_.script, &why);
    if (!steps) {
      *error = "game: " + why;
      return false;
    }
  }

  if (options_.screenshot) {
    std::filesystem::path folder = std::filesystem::absolute(*options_.screenshot).parent_path();
    if (!std::filesystem::is_directory(folder)) {
      *error = "game: --screenshot: the folder " + folder.string() + " does not exist";
      return false;
    }
  }
  StartupMilestone("store open");
  if (!options_.headless && !openWindow(error)) return false;
  if (window_) StartupMilestone("window open");
  return true;
}

bool App::Init(std::string* error) {
  engine_ = std::make_unique<engine::Engine>();
  engine::RegisterEngineComponents();
  game::RegisterGameComponents();
  // The content check is the longest part of a start. It builds engine objects only, and what opens
  // meanwhile (the data dir, the store, the trace, the script, the window) touches neither the engine
  // nor the log, so the two run side by side; so does reading the font a window's first frame needs.
  // The demo shows the engine alone and needs no content.
  auto prepare = std::async(std::launch::async, [check = !options_.demo, font = !options_.headless] {
    if (check) CheckContent();
    if (font) engine::Font::Default();
  });
  std::optional<std::vector<engine::ScriptStep>> steps;
  const bool opened = openOutside(steps, error);
  prepare.get();
  if (!opened) {
    engine_.reset();
    return false;
  }
  // The game starts only on content that passes the whole check: a broken piece would otherwise
  // surface mid-level, or never.
  if (!options_.demo && !CheckContent().empty()) {
    *error = "game: the content has problems (run game --check-content to see them all): " + CheckContent().front();
    engine_.reset();
    return false;
  }
  StartupMilestone("content checked");
  // A person closes the stand-in's video in the window; the bot and headless runs watch it through.
  bool personWatches = !options_.headless && !options_.bot;
  platform::Services::InstallDesktop(options_.dataDir,
                                     options_.ads.value_or(personWatches ? platform::AdsMode::Player : platform::AdsMode::Watch),
                                     !options_.headless);
  engine::InstallEngineModules(*engine_, engine::ModuleOptions{options_.headless});
  engine_->AddSystem(std::make_unique<platform::AdsFrame>(platform::Services::Get().ads));
  if (window_ && !prepareWindow(error)) return false;
  StartupMilestone("engine ready");
  engine::Store::SetCurrent(store_.get());
  uint64_t seed = options_.seed ? *options_.seed : (options_.headless ? 1 : static_cast<uint64_t>(std::time(nullptr)));
  engine::Random::InitState(seed);
  if (options_.clock) engine::Clock::StartAt(*options_.clock);
  else engine::Clock::StartReal();
  if (options_.headless) {
    // A phone-sized screen; the game may ask for a smaller resolution.
    engine::Screen::width = options_.size ? options_.size->x : 1080;
    engine::Screen::height = options_.size ? options_.size->y : 1920;
  }
  if (steps) engine_->AddSystem(std::make_unique<engine::ScriptPlayer>(std::move(*steps)));
  if (options_.bot) {
    BotSettings settings;
    std::vector<std::string> botProblems;
    if (!BotSettings::Load(game::GameContent::Dir() / "bot.json", settings, botProblems)) {
      *error = "game: " + botProblems.front();
      return false;
    }
    engine_->AddSystem(std::make_unique<Bot>(std::move(settings), options_.levels));
  }

  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  if (options_.demo) {
    RegisterDemoScene();
    engine_->LoadSceneNow(kDemoScene);
    return true;
  }
  RegisterScenes();
  if (engine::SceneManager::IsRegistered(firstScene)) engine_->LoadSceneNow(firstScene);
  StartupMilestone("first scene loaded");
  return true;
}

bool App::openWindow(std::string* error) {
  engine::WindowOptions w;
  w.title = kGameName;
  if (options_.size) w.size = *options_.size;
  window_ = engine::Window::Open(w, error);
  return window_ != nullptr;
}

bool App::prepareWindow(std::string* error) {
  engine::RenderSystem* render = engine::RenderSystem::Get();
  if (!render || !render->backend().drawsPixels()) {
    *error = "game: the renderer could not start on this OpenGL ES context (see the line above)";
    return false;
  }
  if (auto* events = engine_->GetSystem<engine::WindowEvents>())
    events->onKeyDown = [this](int key) {
      if (key == SDLK_F12) takeScreenshotNow();
    };
  if (options_.screenshot)
    render->RequestScreenshot(*options_.screenshot, options_.screenshotAt,
                              [this](const std::string* failed) { screenshotTaken_ = !failed; });
  return true;
}

void App::takeScreenshotNow() {
  // Numbered, so a session's screenshots never overwrite each other or an earlier session's.
  std::filesystem::path file;
  do file = options_.dataDir / ("screenshot-" + std::to_string(++keyScreenshots_) + ".png");
  while (std::filesystem::exists(file));
  engine::RenderSystem::Get()->RequestScreenshot(file, 0.0);
}

void App::Step() { Step(kHeadlessFrame); }

void App::Step(float seconds) {
  // A trace that cannot be written ends the run: a run traced for nothing is worth nothing.
  if ((g_stopSignal || engine::Trace::Failed()) && !engine_->quitRequested()) engine_->RequestQuit();
  if (frameLog_) frameLog_->BeginFrame();
  engine_->RunFrame(seconds);
  if (frameLog_) frameLog_->EndFrame(loadingShown());
  if (!firstFrameRun_) {
    firstFrameRun_ = true;
    StartupMilestone(kFirstFrameMilestone);
  }
  if (options_.seconds && engine::Time::unscaledTime + 1e-9 >= *options_.seconds && !engine_->hasQuit()) engine_->Quit();
}

int App::Run() {
  if (!window_) {
    while (!engine_->hasQuit()) Step();
  } else {
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    float frame = kHeadlessFrame;  // the first frame has no measured time yet
    // The frames of work (without the wait for the display) of play, for the frame budget.
    FrameBudget budget;
    while (!engine_->hasQuit()) {
      Clock::time_point start = Clock::now();
      bool loading = loadingShown();
      Step(frame);
      // A frame that showed or hid the loading screen was spent loading too; the last one is the quit.
      if (!loading && !loadingShown() && !engine_->hasQuit())
        budget.Add(std::chrono::duration<double, std::milli>(Clock::now() - start).count(), engine::Time::unscaledTime);
      // Vsync paces the loop where the display has it; elsewhere (Xvfb, offscreen) sleep off the rest
      // of the frame instead of spinning.
      int rate = engine::Screen::targetFrameRate > 0 ? engine::Screen::targetFrameRate : 60;
      auto frameTime = std::chrono::duration<double>(1.0 / rate);
      if (Clock::now() - start < frameTime) std::this_thread::sleep_for(frameTime - (Clock::now() - start));
      Clock::time_point now = Clock::now();
      frame = std::chrono::duration<float>(now - last).count();
      last = now;
    }
    engine::Log::Info("{}", budget.Summary());
  }
  std::string why;
  if (!finish(&why)) {
    std::fprintf(stderr, "game: %s\n", why.c_str());
    return 1;
  }
  if (engine::Trace::Failed()) {
    std::fprintf(stderr, "game: --trace %s: %s\n", options_.trace->string().c_str(), engine::Trace::Failed()->c_str());
    return 2;
  }
  if (options_.screenshot && !screenshotTaken_) {
    std::fprintf(stderr, "game: the screenshot %s was not written (asked for at %g s; the run ended at %g s)\n",
                 options_.screenshot->string().c_str(), options_.screenshotAt, engine::Time::unscaledTime);
    return 1;
  }
  return 0;
}

bool App::finish(std::string* error) {
  if (finished_ || !store_) return true;
  finished_ = true;
  if (engine_ && !engine_->hasQuit()) engine_->Quit();
  // Another program may hold the file for a moment; each try waits for it, and the last failure counts.
  const auto giveUp = std::chrono::steady_clock::now() + kSaveRetry;
  std::string why;
  while (!store_->Flush(&why)) {
    if (std::chrono::steady_clock::now() >= giveUp) {
      why = "this session's progress could not be saved: " + why;
      if (error) *error = why;
      else engine::Log::Error("{}", why);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return true;
}

bool App::loadingShown() {
  game::DataManager* owner = game::DataManager::Instance.get();
  return owner && owner->loadingScreen && owner->loadingScreen->loadingPanel &&
         owner->loadingScreen->loadingPanel->activeInHierarchy();
}

int DumpStore(const std::filesystem::path& dataDir) {
  std::filesystem::path file = App::StorePath(dataDir);
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    if (ec) {
      std::fprintf(stderr, "game: the data dir %s cannot be used (%s)\n", dataDir.string().c_str(), ec.message().c_str());
      return 2;
    }
    std::printf("{}\n");
    return 0;
  }
  std::string why;
  // Only read: a dump changes nothing, and works on a store the player may not write.
  auto store = engine::KeyValueStore::Open(file, &why, engine::KeyValueStore::Access::ReadOnly);
  if (!store) {
    std::fprintf(stderr, "game: %s\n", why.c_str());
    return 2;
  }
  std::printf("%s\n", store->Dump().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
  return 0;
}

}  // namespace app
