#include "app/App.h"

#include <csignal>
#include <cstdio>
#include <ctime>

#include "app/Bot.h"
#include "app/Scenes.h"
#include "core/GameComponents.h"
#include "core/GameContent.h"
#include "engine/Modules.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/input/Script.h"
#include "engine/store/Store.h"
#include "engine/time/Time.h"
#include "platform/Services.h"

namespace app {

namespace {
volatile std::sig_atomic_t g_stopSignal = 0;
void onSignal(int) { g_stopSignal = 1; }
constexpr float kHeadlessFrame = 1.0f / 60.0f;
}  // namespace

App::App(Options options) : options_(std::move(options)) {}

App::~App() {
  finish();
  engine_.reset();
  platform::Services::Reset();
  engine::Store::SetCurrent(nullptr);
  engine::Trace::Close();
}

bool App::Init(std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(options_.dataDir, ec);
  if (!std::filesystem::is_directory(options_.dataDir)) {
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
  std::optional<std::vector<engine::ScriptStep>> steps;
  if (options_.script) {
    steps = engine::LoadScript(*options_.script, &why);
    if (!steps) {
      *error = "game: " + why;
      return false;
    }
  }

  engine_ = std::make_unique<engine::Engine>();
  engine::RegisterEngineComponents();
  game::RegisterGameComponents();
  std::vector<std::string> problems;
  if (!game::GameContent::LoadShared(problems)) {
    *error = "game: the content has problems (run game --check-content to see them all): " + problems.front();
    engine_.reset();
    return false;
  }
  platform::Services::InstallDesktop(options_.dataDir);
  engine::InstallEngineModules(*engine_, engine::ModuleOptions{options_.headless});
  engine::Store::SetCurrent(store_.get());
  uint64_t seed = options_.seed ? *options_.seed : (options_.headless ? 1 : static_cast<uint64_t>(std::time(nullptr)));
  engine::Random::InitState(seed);
  if (options_.clock) engine::Clock::StartAt(*options_.clock);
  else engine::Clock::StartReal();
  if (options_.headless) {
    // A phone-sized screen; the game may ask for a smaller resolution.
    engine::Screen::width = 1080;
    engine::Screen::height = 1920;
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
  RegisterScenes();
  if (engine::SceneManager::IsRegistered(firstScene)) engine_->LoadSceneNow(firstScene);
  return true;
}

void App::Step() {
  if (g_stopSignal && !engine_->quitRequested()) engine_->RequestQuit();
  engine_->RunFrame(kHeadlessFrame);
  if (options_.seconds && engine::Time::unscaledTime + 1e-9 >= *options_.seconds && !engine_->hasQuit()) engine_->Quit();
}

int App::Run() {
  while (!engine_->hasQuit()) Step();
  finish();
  return 0;
}

void App::finish() {
  if (finished_ || !store_) return;
  finished_ = true;
  if (engine_ && !engine_->hasQuit()) engine_->Quit();
  std::string why;
  if (!store_->Flush(&why)) engine::Log::Error("the store could not be saved: {}", why);
}

int DumpStore(const std::filesystem::path& dataDir) {
  std::filesystem::path file = App::StorePath(dataDir);
  if (!std::filesystem::exists(file)) {
    std::printf("{}\n");
    return 0;
  }
  std::string why;
  auto store = engine::KeyValueStore::Open(file, &why);
  if (!store) {
    std::fprintf(stderr, "game: %s\n", why.c_str());
    return 2;
  }
  std::printf("%s\n", store->Dump().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
  return 0;
}

}  // namespace app
