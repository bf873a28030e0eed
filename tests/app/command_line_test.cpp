// The executable: determinism of a headless run, bad flags and unusable data dirs.
#include <gtest/gtest.h>

#include <fcntl.h>

#include <fstream>

#include "support/Harness.h"

namespace {

using test::ReadFile;
using test::RunGame;
using test::TempDir;

TEST(CommandLine, SameSeedAndScriptGiveIdenticalTracesAndStores) {
  TempDir a, b;
  TempDir scripts;
  std::filesystem::path script = scripts.path() / "s.json";
  std::ofstream(script) << R"([{"at": 0.2, "tap": [0.5, 0.5]}, {"at": 0.5, "pause": true}, {"at": 0.6, "pause": false}])";
  for (auto* dir : {&a, &b}) {
    auto r = RunGame({"--headless", "--seconds", "2", "--seed", "7", "--clock", "01/06/2026 10:00:00", "--data-dir",
                      dir->path().string(), "--script", script.string(), "--trace", (dir->path() / "trace.jsonl").string()});
    ASSERT_EQ(r.status, 0) << r.err;
  }
  std::string traceA = ReadFile(a.path() / "trace.jsonl");
  EXPECT_FALSE(traceA.empty());
  EXPECT_EQ(traceA, ReadFile(b.path() / "trace.jsonl"));
  auto dumpA = RunGame({"--dump-store", "--data-dir", a.path().string()});
  auto dumpB = RunGame({"--dump-store", "--data-dir", b.path().string()});
  EXPECT_EQ(dumpA.status, 0);
  EXPECT_EQ(dumpA.out, dumpB.out);
}

TEST(CommandLine, BadInputEndsWithOneClearLineAndNonZeroStatus) {
  TempDir d;
  std::filesystem::path notADir = d.path() / "file";
  std::ofstream(notADir) << "x";
  std::filesystem::path badScript = d.path() / "bad.json";
  std::ofstream(badScript) << R"([{"at": 1, "tap": "middle"}])";
  struct Case {
    std::vector<std::string> args;
    std::string expected;  // a piece of the one line
  };
  const std::vector<Case> cases = {
      {{"--headless", "--frobnicate"}, "--frobnicate"},
      {{"--headless", "--seed", "-3"}, "--seed"},
      {{"--headless", "--seconds", "zero"}, "--seconds"},
      {{"--headless", "--clock", "2026-06-01 10:00"}, "--clock"},
      {{"--headless", "--data-dir", notADir.string()}, "data dir"},
      {{"--headless", "--data-dir", d.path().string(), "--script", (d.path() / "missing.json").string()}, "cannot read the script"},
      {{"--headless", "--data-dir", d.path().string(), "--script", badScript.string()}, "/0/tap"},
      {{"--headless", "--size", "540"}, "--size"},
      {{"--headless", "--size", "0x960"}, "--size"},
      {{"--headless", "--size", "540x-9"}, "--size"},
      {{"--headless", "--size", "99999x960"}, "--size"},
  };
  for (const Case& c : cases) {
    auto r = RunGame(c.args);
    EXPECT_NE(r.status, 0) << c.expected;
    EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

TEST(CommandLine, DumpStoreOfAnEmptyDataDirIsAnEmptyObject) {
  TempDir d;
  auto r = RunGame({"--dump-store", "--data-dir", d.path().string()});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "{}\n");
}

}  // namespace

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// SIGTERM takes the normal quit path: the record is saved and the status is 0.
TEST(CommandLine, TerminationSignalQuitsThroughTheNormalPath) {
  TempDir d;
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    std::string dir = d.path().string();
    std::string trace = (d.path() / "trace.jsonl").string();
    int devnull = open("/dev/null", 1);
    dup2(devnull, 2);
    execl(BR_GAME_EXE, BR_GAME_EXE, "--headless", "--data-dir", dir.c_str(), "--trace", trace.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // Let it start and save its first record on the way out.
  for (int i = 0; i < 100 && ReadFile(d.path() / "trace.jsonl").find("scene_load") == std::string::npos; ++i) usleep(20000);
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_NE(ReadFile(d.path() / "trace.jsonl").find("\"quit\""), std::string::npos);
  auto dump = RunGame({"--dump-store", "--data-dir", d.path().string()});
  EXPECT_NE(dump.out.find("\"gamedata\""), std::string::npos) << dump.out;
}

}  // namespace
