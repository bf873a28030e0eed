/*
 * Runs the game inside the test process, one frame at a time, and reads back the trace it leaves
 * in the data folder. The constructor puts the script and any stored record in place before the
 * App is built and initialised, and throws if the store or the App fails to start. RunGame takes
 * the other route and starts the executable through the shell.
 */
#include "support/Harness.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "engine/core/DateTime.h"
#include "engine/store/KeyValueStore.h"

namespace test {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  std::random_device rd;
  // The pid separates parallel processes and the counter separates folders within one process; the
  // random part makes meeting a leftover folder unlikely.
  path_ = std::filesystem::temp_directory_path() /
          ("br-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + std::to_string(rd() % 100000));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // With an error code, remove_all reports failure without throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

Harness::Harness(HarnessOptions o) {
  if (o.dataDir.empty()) {
    ownDir_ = std::make_unique<TempDir>();
    dataDir_ = ownDir_->path();
  } else {
    dataDir_ = o.dataDir;
  }
  app::Options opts;
  opts.headless = true;
  opts.dataDir = dataDir_;
  opts.seed = o.seed;
  opts.clock = engine::DateTime::Parse(o.clock);
  if (!o.script.empty()) {
    scriptFile_ = dataDir_ / "script.json";
    std::ofstream(scriptFile_) << o.script;
    opts.script = scriptFile_;
  }
  if (o.trace) opts.trace = dataDir_ / "trace.jsonl";
  opts.bot = o.bot;
  opts.size = o.size;
  // The store handle ends with this block, before the App is created on the same data folder.
  if (!o.record.empty()) {
    std::string why;
    auto store = engine::KeyValueStore::Open(app::App::StorePath(dataDir_), &why);
    if (!store) throw std::runtime_error(why);
    store->SetString("gamedata", o.record);
    store->Flush();
  }
  app_ = std::make_unique<app::App>(opts);
  std::string error;
  if (!app_->Init(&error)) throw std::runtime_error(error);
}

Harness::~Harness() { app_.reset(); }

void Harness::step(int frames) {
  for (int i = 0; i < frames && !engine().hasQuit(); ++i) app_->Step();
}

// Seconds become frames at 60 per second, rounded: 0.5 gives 30. The condition is also tested
// after the last step.
bool Harness::runUntil(const std::function<bool()>& condition, double seconds) {
  int frames = static_cast<int>(seconds * 60.0 + 0.5);
  for (int i = 0; i < frames; ++i) {
    if (condition()) return true;
    if (engine().hasQuit()) return false;
    app_->Step();
  }
  return condition();
}

// Afterwards app(), engine() and stepping are off limits, but the trace stays readable.
void Harness::quit() { app_.reset(); }

std::vector<nlohmann::json> Harness::traceLines() const {
  std::vector<nlohmann::json> lines;
  std::ifstream in(dataDir_ / "trace.jsonl");
  std::string line;
  while (std::getline(in, line))
    if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

std::vector<nlohmann::json> Harness::traceEvents(const std::string& kind) const {
  std::vector<nlohmann::json> out;
  for (auto& l : traceLines())
    if (l.value("event", "") == kind) out.push_back(l);
  return out;
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

RunResult RunGame(const std::vector<std::string>& args) {
  TempDir io;
  std::string cmd = BR_GAME_EXE;
  for (auto& a : args) {
    std::string quoted = "'";
    // Closes the quote, adds an escaped one and reopens: it's becomes 'it'\''s'.
    for (char c : a) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    cmd += " " + quoted + "'";
  }
  cmd += " >" + (io.path() / "out").string() + " 2>" + (io.path() / "err").string();
  int raw = std::system(cmd.c_str());
  int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return RunResult{status, ReadFile(io.path() / "out"), ReadFile(io.path() / "err")};
}

}  // namespace test
