// The executable: determinism of a headless run, bad flags and unusable data dirs, a dump that only
// reads, and a save another program blocks.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "support/Harness.h"

namespace {

using test::ReadFile;
using test::RunGame;
using test::TempDir;

// Runs the game twice with the same arguments but into two separate data dirs, so the second run
// cannot pick up the record left by the first. The traces are then compared byte for byte, and the
// saved stores through their dumps.
TEST(CommandLine, SameSeedAndScriptGiveIdenticalTracesAndStores) {
  TempDir a, b;
  TempDir scripts;
  std::filesystem::path script = scripts.path() / "s.json";
  std::ofstream(script) << R"([{"at": 0.2, "tap": [0.5, 0.5]}, {"at": 0.5, "pause": true}, {"at": 0.6, "pause": false}])";
  for (auto* dir : {&a, &b}) {
    // The clock is pinned as well as the seed, because the saved record carries it in
    // firebaseData.timeCurrent. With the machine's own time the two dumps would differ by the
    // moment each run took place.
    auto r = RunGame({"--headless", "--seconds", "2", "--seed", "7", "--clock", "01/06/2026 10:00:00", "--data-dir",
                      dir->path().string(), "--script", script.string(), "--trace", (dir->path() / "trace.jsonl").string()});
    ASSERT_EQ(r.status, 0) << r.err;
  }
  std::string traceA = ReadFile(a.path() / "trace.jsonl");
  // Two empty traces would be equal too, so the comparison below proves something only once the
  // first is known to hold text.
  EXPECT_FALSE(traceA.empty());
  EXPECT_EQ(traceA, ReadFile(b.path() / "trace.jsonl"));
  auto dumpA = RunGame({"--dump-store", "--data-dir", a.path().string()});
  auto dumpB = RunGame({"--dump-store", "--data-dir", b.path().string()});
  EXPECT_EQ(dumpA.status, 0);
  EXPECT_EQ(dumpA.out, dumpB.out);
}

// Runs a table of bad argument lists, one game process per row. Each row must give status 2 and a
// stderr of exactly one line that contains the expected piece.
TEST(CommandLine, BadInputEndsWithOneClearLineAndNonZeroStatus) {
  TempDir d;
  std::filesystem::path notADir = d.path() / "file";
  std::ofstream(notADir) << "x";
  std::filesystem::path badScript = d.path() / "bad.json";
  std::ofstream(badScript) << R"([{"at": 1, "tap": "middle"}])";
  std::filesystem::path misspeltScript = d.path() / "misspelt.json";
  // The tap itself is well formed, so the only thing left to refuse is the extra key. This shows
  // that an unknown key is an error and not silently skipped.
  std::ofstream(misspeltScript) << R"([{"at": 1, "tap": [0.5, 0.5], "holdd": 2}])";
  // One folder name longer than any file system takes (255 bytes).
  const std::string tooLong = (d.path() / std::string(300, 'd')).string();
  struct Case {
    std::vector<std::string> args;
    std::string expected;  // a piece of the one line
  };
  // The values sit on edges a plain parse lets through or trips over: "nan" and "inf" are accepted
  // by the standard floating-point parsers, and 18446744073709551616 is 2^64, one more than an
  // unsigned 64-bit seed can hold. /dev/full opens normally and fails on writing, so that row
  // reaches the trace's write error and not its open error.
  const std::vector<Case> cases = {
      {{"--headless", "--frobnicate"}, "--frobnicate"},
      {{"--headless", "--seed", "-3"}, "--seed"},
      {{"--headless", "--seconds", "zero"}, "--seconds"},
      {{"--headless", "--clock", "2026-06-01 10:00"}, "--clock"},
      {{"--headless", "--data-dir", notADir.string()}, "data dir"},
      {{"--headless", "--data-dir", d.path().string(), "--script", (d.path() / "missing.json").string()}, "cannot read the script"},
      {{"--headless", "--data-dir", d.path().string(), "--script", badScript.string()}, "/0/tap"},
      {{"--headless", "--data-dir", d.path().string(), "--script", misspeltScript.string()}, "/0/holdd: unknown key"},
      {{"--headless", "--seconds", "nan"}, "--seconds"},
      {{"--headless", "--seconds", "inf"}, "--seconds"},
      {{"--headless", "--seed", "18446744073709551616"}, "--seed: 18446744073709551616 is out of range"},
      {{"--headless", "--data-dir", tooLong, "--seconds", "1"}, "File name too long"},
      {{"--dump-store", "--data-dir", tooLong}, "File name too long"},
      {{"--headless", "--data-dir", d.path().string(), "--seconds", "1", "--trace", "/dev/full"}, "--trace /dev/full: No space left"},
      {{"--headless", "--size", "540"}, "--size"},
      {{"--headless", "--size", "0x960"}, "--size"},
      {{"--headless", "--size", "540x-9"}, "--size"},
      {{"--headless", "--size", "99999x960"}, "--size"},
  };
  for (const Case& c : cases) {
    auto r = RunGame(c.args);
    EXPECT_EQ(r.status, 2) << c.expected;
    EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
    // Counting newlines checks both halves of the rule: 0 would mean an unfinished line, 2 or more
    // a usage text or a second message after the first.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

// Every file of a folder with its bytes, to see that something changed nothing.
std::map<std::string, std::string> folderContents(const std::filesystem::path& dir) {
  // The map is ordered by file name, so two snapshots compare equal whatever order the directory
  // iterator returns. Only the top level is read; a subfolder's contents are not followed.
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) files[entry.path().filename().string()] = ReadFile(entry.path());
  return files;
}

// Compares the folder before and after a dump. Names are compared along with bytes, so a side file
// SQLite creates next to the store fails the test just as a changed byte does.
TEST(CommandLine, DumpStoreOnlyReads) {
  TempDir d;
  ASSERT_EQ(RunGame({"--headless", "--seconds", "0.5", "--data-dir", d.path().string()}).status, 0);
  const auto before = folderContents(d.path());
  auto r = RunGame({"--dump-store", "--data-dir", d.path().string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\"gamedata\""), std::string::npos) << r.out;
  EXPECT_EQ(folderContents(d.path()), before) << "no file made or changed, -wal and -shm included";

  // A store file nothing has set up yet is empty, and stays so.
  TempDir e;
  // The temporary stream creates a file of zero bytes and closes it at once. SQLite takes such a
  // file for a valid empty database, and would write a header into it as soon as a table were
  // created.
  std::ofstream(app::App::StorePath(e.path()));
  r = RunGame({"--dump-store", "--data-dir", e.path().string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "{}\n");
  EXPECT_EQ(ReadFile(app::App::StorePath(e.path())), "");
}

// Dumps a store whose file and folder are both read-only, so neither a write to the store nor a
// new file beside it can succeed.
TEST(CommandLine, DumpStoreReadsAStoreThePlayerMayNotWrite) {
  TempDir d;
  ASSERT_EQ(RunGame({"--headless", "--seconds", "0.5", "--data-dir", d.path().string()}).status, 0);
  std::filesystem::permissions(app::App::StorePath(d.path()), std::filesystem::perms::owner_read);
  // Read and search rights let the game list the folder and open the store, but creating -wal,
  // -shm or a journal there is refused.
  std::filesystem::permissions(d.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  // Root passes this check even on a read-only folder. The run would then prove nothing, so the
  // result is kept to skip the test below.
  const bool ignoresPermissions = ::access(d.path().c_str(), W_OK) == 0;
  auto r = RunGame({"--dump-store", "--data-dir", d.path().string()});
  // Rights come back before the skip and the checks, so the folder can be removed with the object
  // whichever way the test ends.
  std::filesystem::permissions(d.path(), std::filesystem::perms::owner_all);
  if (ignoresPermissions) GTEST_SKIP() << "running with rights that ignore file permissions";
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\"gamedata\""), std::string::npos) << r.out;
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
  // RunGame returns only when the game has ended, so the process is started by hand here to have a
  // pid to signal while it runs.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    std::string dir = d.path().string();
    std::string trace = (d.path() / "trace.jsonl").string();
    // Mode 1 is write-only; the game's stderr goes to /dev/null and stays out of the test's own
    // output.
    int devnull = open("/dev/null", 1);
    dup2(devnull, 2);
    execl(BR_GAME_EXE, BR_GAME_EXE, "--headless", "--data-dir", dir.c_str(), "--trace", trace.c_str(), static_cast<char*>(nullptr));
    // Reached only if execl failed. Leaving by _exit skips destructors and the rest of the test
    // runner; otherwise the child would carry on as a second copy of the tests and remove the
    // folder the parent is using.
    _exit(127);
  }
  // Let it start (its signal handlers are in place once a scene loads) and save its first record on the
  // way out. A busy machine can take seconds to get there; a signal sent earlier would only kill it.
  bool started = false;
  // 1500 polls of 20 ms make the 30 s named in the failure message; the loop ends as soon as the
  // trace shows a scene load.
  for (int i = 0; i < 1500 && !started; ++i) {
    started = ReadFile(d.path() / "trace.jsonl").find("scene_load") != std::string::npos;
    if (!started) usleep(20000);
  }
  // Sent before the assertion, so a game that was too slow to load is told to end as well and not
  // left running.
  kill(pid, SIGTERM);
  ASSERT_TRUE(started) << "the game did not load a scene within 30 s";
  int status = 0;
  waitpid(pid, &status, 0);
  // False when the signal itself ended the process, which is what an unhandled SIGTERM does; the
  // exit status means something only after this.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_NE(ReadFile(d.path() / "trace.jsonl").find("\"quit\""), std::string::npos);
  auto dump = RunGame({"--dump-store", "--data-dir", d.path().string()});
  EXPECT_NE(dump.out.find("\"gamedata\""), std::string::npos) << dump.out;
}

}  // namespace

#include <sqlite3.h>

#include <thread>

namespace {

// Another program holds the store's write lock while the game quits: the way out waits and tries again,
// and when the lock outlasts it, says in one line that the session's progress is not saved.
TEST(CommandLine, ASaveBlockedByAnotherProgramIsRetriedAndAFailedOneIsNotASuccess) {
  // The first run creates the store and a record, so both blocked sessions below have something to
  // replace.
  TempDir d;
  ASSERT_EQ(RunGame({"--headless", "--seconds", "0.5", "--data-dir", d.path().string()}).status, 0);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(app::App::StorePath(d.path()).c_str(), &other), SQLITE_OK);
  // Each session gets its own clock, so the timeCurrent found in the store tells which session was
  // the last one saved.
  auto quitOnAnotherDay = [&](const char* clock) {
    return RunGame({"--headless", "--seconds", "0.5", "--clock", clock, "--data-dir", d.path().string()});
  };
  // Parses twice: the dump is a JSON object whose gamedata value is itself a string of JSON.
  auto timeCurrent = [&] {
    auto dump = nlohmann::json::parse(RunGame({"--dump-store", "--data-dir", d.path().string()}).out);
    return nlohmann::json::parse(dump["gamedata"].get<std::string>())["firebaseData"]["timeCurrent"].get<std::string>();
  };

  // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first write and block
  // nobody.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  std::thread release([other] {
    std::this_thread::sleep_for(std::chrono::seconds(3));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  });
  auto r = quitOnAnotherDay("02/06/2030 10:00:00");
  // Joined before the connection is used again, so the two threads do not both work on it and the
  // rollback is done before the next BEGIN.
  release.join();
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(timeCurrent(), "02/06/2030 10:00:00") << "saved once the lock was let go";

  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  // This time the lock is held until the game has exited, so every retry fails.
  r = quitOnAnotherDay("03/06/2030 10:00:00");
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(r.status, 1);
  // The text ends in a newline at size - 1, so the search starts one before it and finds the end
  // of the previous line. For "a\nb\n" it starts at 2, finds 1 and yields "b\n". With a single
  // line rfind gives npos, and npos + 1 wraps to 0, the whole text.
  const std::string lastLine = r.err.substr(r.err.rfind('\n', r.err.size() - 2) + 1);
  EXPECT_EQ(lastLine.rfind("game: this session's progress could not be saved: ", 0), 0u) << r.err;
  EXPECT_NE(lastLine.find(app::App::StorePath(d.path()).string()), std::string::npos) << lastLine;
  // Still the time of the earlier session: a save that failed leaves the previous record as it
  // was.
  EXPECT_EQ(timeCurrent(), "02/06/2030 10:00:00");
}

}  // namespace
