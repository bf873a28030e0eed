/*
 * Checks a typed key-value store kept in a SQLite file: what reads return, what reaches the disk
 * and when, and which files are refused. Many tests write, flush, close the store by leaving a
 * block and reopen the same file, because changes live in memory until Flush commits them. The
 * facade tests make the same calls through static functions that pass them to the current store,
 * which is shared state and has to be detached before that store dies. The last test kills a
 * forked writer at random moments and compares the file with the same steps replayed on a plain
 * map.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include "engine/store/KeyValueStore.h"
#include "engine/store/Store.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class StoreTest : public ::testing::Test {
 protected:
  // mkdtemp replaces the X characters in place, so it needs the string's own writable buffer, and
  // the folder's final name is read back from it. The store file itself is not created here, which
  // lets tests start from a missing file.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "store_test_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    file_ = dir_ / "store.db";
  }
  // Removing entries needs write permission on their folder, so it is added first. The error_code
  // overloads keep a failed cleanup from throwing.
  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }
  // A failed open is only recorded and null is returned, so callers assert on the pointer before
  // using it.
  std::unique_ptr<KeyValueStore> OpenOrFail(const fs::path& file) {
    std::string error;
    auto store = KeyValueStore::Open(file, &error);
    EXPECT_TRUE(store) << error;
    return store;
  }
  // Expects Open to fail with one line naming the file and containing `what`.
  void ExpectOpenFails(const fs::path& file, const std::string& what) {
    std::string error;
    EXPECT_EQ(KeyValueStore::Open(file, &error), nullptr);
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find(what), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }

  fs::path dir_;
  fs::path file_;
};

// Each block closes its store before the next one opens the file, so every later read comes from
// disk and not from the memory of the writer.
TEST_F(StoreTest, SetGetHasDeleteRoundTripAcrossReopen) {
  {
    auto store = OpenOrFail(file_);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->HasKey("coins"));
    store->SetInt("coins", 120);
    store->SetString("name", "Blocky");
    store->SetInt("level", 3);
    store->SetString("gone", "soon");
    store->SetInt("min", INT_MIN);
    store->SetInt("max", INT_MAX);
    store->SetString("empty", "");
    // Writing a key again with the other type replaces the old value; the key never holds both.
    store->SetInt("retyped", 5);
    store->SetString("retyped", "now a string");
    store->DeleteKey("gone");
    store->DeleteKey("never-there");
    std::string error;
    EXPECT_TRUE(store->Flush(&error)) << error;
    EXPECT_FALSE(store->HasPendingChanges());
  }
  {
    auto store = OpenOrFail(file_);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("coins"), 120);
    EXPECT_EQ(store->GetString("name"), "Blocky");
    EXPECT_EQ(store->GetInt("level"), 3);
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_EQ(store->GetInt("min"), INT_MIN);
    EXPECT_EQ(store->GetInt("max"), INT_MAX);
    EXPECT_TRUE(store->HasKey("empty"));
    // The default stands in for an absent key, not for an empty value, so a stored empty string
    // comes back as it is.
    EXPECT_EQ(store->GetString("empty", "default"), "");
    EXPECT_EQ(store->GetString("retyped"), "now a string");
    store->DeleteKey("level");
    store->SetInt("coins", 121);
    EXPECT_TRUE(store->Flush());
  }
  {
    auto store = OpenOrFail(file_);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->HasKey("level"));
    EXPECT_EQ(store->GetInt("coins"), 121);
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("coins"));
    EXPECT_TRUE(store->Flush());
  }
  {
    auto store = OpenOrFail(file_);
    ASSERT_TRUE(store);
    // An emptied store dumps as an empty object, not as null.
    EXPECT_EQ(store->Dump(), nlohmann::ordered_json::object());
  }
}

// Values are not converted between types: the string "7" read as an int gives the default, and so
// does the int 7 read as a string. HasKey ignores the type, so it can be true where a getter still
// falls back.
TEST_F(StoreTest, DefaultsWhenAbsentOrOfTheOtherType) {
  auto store = KeyValueStore::OpenInMemory();
  store->SetInt("number", 7);
  store->SetString("text", "7");
  EXPECT_EQ(store->GetInt("absent", -1), -1);
  EXPECT_EQ(store->GetInt("absent"), 0);
  EXPECT_EQ(store->GetString("absent", "dflt"), "dflt");
  EXPECT_EQ(store->GetString("absent"), "");
  EXPECT_EQ(store->GetInt("text", -1), -1);
  EXPECT_EQ(store->GetString("number", "dflt"), "dflt");
  EXPECT_TRUE(store->HasKey("number"));
  EXPECT_TRUE(store->HasKey("text"));
}

TEST_F(StoreTest, ReadsSeeWritesAtOnceAndUnflushedWritesAreLostAfterReopen) {
  {
    auto store = OpenOrFail(file_);
    ASSERT_TRUE(store);
    store->SetInt("kept", 1);
    store->SetString("also kept", "yes");
    ASSERT_TRUE(store->Flush());
    store->SetInt("kept", 2);
    store->SetInt("unflushed", 3);
    store->DeleteKey("also kept");
    // The same object sees its overwrites and deletes before any flush; the reopened file further
    // down shows the flushed state.
    EXPECT_EQ(store->GetInt("kept"), 2);
    EXPECT_EQ(store->GetInt("unflushed"), 3);
    EXPECT_FALSE(store->HasKey("also kept"));
    EXPECT_TRUE(store->HasPendingChanges());
  }
  auto store = OpenOrFail(file_);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("kept"), 1);
  EXPECT_FALSE(store->HasKey("unflushed"));
  EXPECT_EQ(store->GetString("also kept"), "yes");
}

TEST_F(StoreTest, UnflushedDeleteAllIsLostAfterReopen) {
  {
    auto store = OpenOrFail(file_);
    ASSERT_TRUE(store);
    store->SetInt("a", 1);
    ASSERT_TRUE(store->Flush());
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("a"));
  }
  auto store = OpenOrFail(file_);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("a"), 1);
}

// Order within one flush matters. The file starts with old and old2; DeleteAll drops both along
// with the pending "before", and temp is set and deleted again. That leaves new = 3 and old2 =
// "back", so the wipe must not swallow writes made after it.
TEST_F(StoreTest, WritesAfterDeleteAllInTheSameFlushSurvive) {
  {
    auto store = OpenOrFail(file_);
    ASSERT_TRUE(store);
    store->SetInt("old", 1);
    store->SetInt("old2", 2);
    ASSERT_TRUE(store->Flush());
    store->SetInt("before", 1);  // wiped by the DeleteAll below
    store->DeleteAll();
    store->SetInt("new", 3);
    store->SetString("old2", "back");
    store->SetInt("temp", 4);
    store->DeleteKey("temp");
    ASSERT_TRUE(store->Flush());
  }
  auto store = OpenOrFail(file_);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->Dump(), nlohmann::ordered_json::parse(R"({"new": 3, "old2": "back"})"));
}

TEST_F(StoreTest, SqlLookingAndUnusualTextRoundTrips) {
  const std::string nasty = "x'); DROP TABLE kv;--";
  const std::string quotes = R"(it's "quoted" `back` ; -- /* */ \ %s ?1 :a @b $c)";
  // The explicit length keeps the zero byte and the b after it; built from the literal alone, the
  // string would end at "a".
  const std::string withNul("a\0b", 3);
  {
    auto store = OpenOrFail(file_);
    ASSERT_TRUE(store);
    store->SetString(nasty, nasty);
    store->SetInt(quotes, 42);
    store->SetString("quotes", quotes);
    store->SetString("", "empty key");
    store->SetString(withNul, withNul);
    store->SetString("unicode ✓ ü 日本", "値 ✓");
    ASSERT_TRUE(store->Flush());
  }
  auto store = OpenOrFail(file_);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetString(nasty), nasty);
  EXPECT_EQ(store->GetInt(quotes), 42);
  EXPECT_EQ(store->GetString("quotes"), quotes);
  EXPECT_EQ(store->GetString(""), "empty key");
  EXPECT_EQ(store->GetString(withNul), withNul);
  // Would be true if the key with the zero byte had been cut short on its way to disk.
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_EQ(store->GetString("unicode ✓ ü 日本"), "値 ✓");
  // Six distinct keys were written, the empty one included, so none was lost or merged with
  // another.
  EXPECT_EQ(store->Dump().size(), 6u);
}

// Keys sort by byte value, so the capital C comes before a, and a before aa. The order is part of
// the contract, because ordered_json also compares the order of its members.
TEST_F(StoreTest, DumpIsSortedByKeyWithTypedValues) {
  auto store = OpenOrFail(file_);
  ASSERT_TRUE(store);
  store->SetString("b", "10");
  store->SetInt("a", 10);
  store->SetInt("C", -3);
  store->SetString("aa", "");
  const nlohmann::ordered_json dump = store->Dump();
  EXPECT_EQ(dump.dump(), R"({"C":-3,"a":10,"aa":"","b":"10"})");
  EXPECT_TRUE(dump["a"].is_number_integer());
  EXPECT_TRUE(dump["b"].is_string());
  ASSERT_TRUE(store->Flush());
  store.reset();
  store = OpenOrFail(file_);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->Dump(), dump);
}

TEST_F(StoreTest, NotADatabaseGivesAClearError) {
  {
    std::ofstream out(file_, std::ios::binary);
    for (int i = 0; i < 100; ++i) out << "this is a text file and not a store at all\n";
  }
  // Measured after the block above has closed the stream, so the text is fully written out.
  const auto sizeBefore = fs::file_size(file_);
  ExpectOpenFails(file_, "not a SQLite database");
  EXPECT_EQ(fs::file_size(file_), sizeBefore);  // left as it was
}

// Each wrong path has its own message: the parent folder is missing, the parent is a plain file,
// or the path itself is a folder. The error pointer is optional, and a null one must not stop Open
// from returning null.
TEST_F(StoreTest, MissingOrWrongFolderGivesAClearError) {
  ExpectOpenFails(dir_ / "no-such-folder" / "store.db", "does not exist");
  { std::ofstream(dir_ / "plain-file") << "x"; }
  ExpectOpenFails(dir_ / "plain-file" / "store.db", "is not a folder");
  fs::create_directory(dir_ / "a-folder");
  ExpectOpenFails(dir_ / "a-folder", "is a folder");
  std::string error;
  EXPECT_EQ(KeyValueStore::Open("", &error), nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(KeyValueStore::Open(dir_ / "no-such-folder" / "x.db", nullptr), nullptr);  // no error wanted
}

TEST_F(StoreTest, UnwritableFolderGivesAClearError) {
  const fs::path locked = dir_ / "locked";
  fs::create_directory(locked);
  // Read and execute let the folder be entered and listed, but nothing can be created in it.
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  // A user such as root can write regardless of the mode bits, and the failure expected below
  // would not happen.
  if (::access(locked.c_str(), W_OK) == 0) GTEST_SKIP() << "running with rights that ignore folder permissions";
  ExpectOpenFails(locked / "store.db", "not writable");
}

TEST_F(StoreTest, StoreFromANewerLayoutIsRefused) {
  { ASSERT_TRUE(OpenOrFail(file_)); }
  // The store was created and closed just above, so the file is valid in everything but its layout
  // number, which is raised here through plain SQLite.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version=99", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  ExpectOpenFails(file_, "newer version");
}

TEST_F(StoreTest, FailedFlushCommitsNothingAndKeepsTheChangesPending) {
  auto store = OpenOrFail(file_);
  ASSERT_TRUE(store);
  store->SetInt("a", 1);
  ASSERT_TRUE(store->Flush());

  // Another connection holds the write lock, so the next Flush cannot commit.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->SetInt("a", 2);
  store->SetInt("b", 3);
  std::string error;
  EXPECT_FALSE(store->Flush(&error));
  EXPECT_NE(error.find(file_.string()), std::string::npos) << error;
  EXPECT_TRUE(store->HasPendingChanges());
  EXPECT_EQ(store->GetInt("a"), 2);  // memory keeps the new values
  // Ends the other transaction and frees the lock, so the retry below can commit.
  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);

  {
    // A separate connection sees committed data only: a is still 1 and b is absent, so no part of
    // the failed flush got through.
    auto reader = OpenOrFail(file_);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->GetInt("a"), 1);
    EXPECT_FALSE(reader->HasKey("b"));
  }
  EXPECT_TRUE(store->Flush(&error)) << error;  // the retry writes them all
  store.reset();
  store = OpenOrFail(file_);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("a"), 2);
  EXPECT_EQ(store->GetInt("b"), 3);
}

TEST_F(StoreTest, ReadOnlyCreatesAndWritesNothing) {
  std::string error;
  // Read-only access does not create a missing file, unlike the default access used in the other
  // tests.
  EXPECT_EQ(KeyValueStore::Open(file_, &error, KeyValueStore::Access::ReadOnly), nullptr);
  EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(file_));

  {
    auto writer = OpenOrFail(file_);
    ASSERT_TRUE(writer);
    writer->SetString("k", "v");
    ASSERT_TRUE(writer->Flush());
  }
  auto reader = KeyValueStore::Open(file_, &error, KeyValueStore::Access::ReadOnly);
  ASSERT_TRUE(reader) << error;
  EXPECT_EQ(reader->GetString("k"), "v");
  // The write is accepted in memory; the refusal comes from Flush, and the file keeps "v".
  reader->SetString("k", "changed");
  EXPECT_FALSE(reader->Flush(&error));
  EXPECT_NE(error.find("read-only"), std::string::npos) << error;
  reader.reset();
  EXPECT_EQ(OpenOrFail(file_)->GetString("k"), "v");
}

// With no current store, calls work on a store held in memory, where Flush succeeds. Setting null
// again empties it, so the first line also clears whatever an earlier test left there.
TEST(StoreFacade, WithoutACurrentStoreWritesStayInMemory) {
  Store::SetCurrent(nullptr);
  EXPECT_EQ(Store::Current(), nullptr);
  EXPECT_FALSE(Store::HasKey("k"));
  EXPECT_EQ(Store::GetInt("k", 5), 5);
  EXPECT_EQ(Store::GetString("s", "d"), "d");
  Store::SetInt("k", 1);
  Store::SetString("s", "v");
  EXPECT_TRUE(Store::Flush());
  EXPECT_EQ(Store::GetInt("k"), 1);
  EXPECT_EQ(Store::GetString("s"), "v");
  Store::DeleteKey("k");
  EXPECT_FALSE(Store::HasKey("k"));
  Store::SetCurrent(nullptr);  // starts again from nothing
  EXPECT_FALSE(Store::HasKey("s"));
}

TEST(StoreFacade, ForwardsToTheCurrentStore) {
  auto store = KeyValueStore::OpenInMemory();
  Store::SetCurrent(nullptr);
  Store::SetInt("memory only", 1);
  Store::SetCurrent(store.get());
  EXPECT_EQ(Store::Current(), store.get());
  // Values written before a store was attached stay behind; they are not copied into it.
  EXPECT_FALSE(Store::HasKey("memory only"));
  Store::SetInt("i", 9);
  Store::SetString("t", "x");
  EXPECT_EQ(store->GetInt("i"), 9);
  EXPECT_EQ(Store::GetString("t"), "x");
  EXPECT_TRUE(store->HasPendingChanges());
  EXPECT_TRUE(Store::Flush());
  EXPECT_FALSE(store->HasPendingChanges());
  Store::DeleteAll();
  EXPECT_FALSE(store->HasKey("i"));
  // The facade was given a raw pointer to a local store, so it is detached before that store is
  // destroyed.
  Store::SetCurrent(nullptr);
  EXPECT_FALSE(Store::HasKey("t"));
}

// ---- Durability under SIGKILL ----

// One step of the writer: a counter and values that all follow from it, including deletes, a
// DeleteAll now and then, and a value large enough to span several database pages.
template <class S>
void WriterStep(S& s, int i) {
  s.SetInt("n", i);
  s.SetString("s", fmt::format("step {}", i));
  // Step i writes r(i % 10) and the next line deletes the key written five steps earlier: step 12
  // writes r2 and deletes r7, which step 7 wrote. Each flush therefore mixes inserts, updates and
  // deletes.
  s.SetInt(fmt::format("r{}", i % 10), i);
  s.DeleteKey(fmt::format("r{}", (i + 5) % 10));
  // The length follows the step too and changes from one to the next: step 42 stores 294 times the
  // letter q, and step 300 an empty string.
  s.SetString("blob", std::string(static_cast<size_t>(i % 300) * 7, static_cast<char>('a' + i % 26)));
  if (i % 10 == 0) s.SetString("big", std::string(20000, static_cast<char>('A' + i % 26)) + std::to_string(i));
  // Runs last, so it also wipes what this same step wrote: after step 37 only n and "reset at"
  // remain, both 37.
  if (i % 37 == 0) {
    s.DeleteAll();
    s.SetInt("n", i);
    s.SetInt("reset at", i);
  }
}

// What the store must hold after steps 1..n: the same operations on a plain map.
nlohmann::ordered_json ExpectedAfter(int n) {
  // Has the same method names as the store, so the WriterStep template runs on it unchanged.
  // std::map keeps its keys in byte order, which is the order Dump uses, and the final comparison
  // depends on that order.
  struct Model {
    std::map<std::string, nlohmann::ordered_json> values;
    void SetInt(const std::string& k, int v) { values[k] = v; }
    void SetString(const std::string& k, const std::string& v) { values[k] = v; }
    void DeleteKey(const std::string& k) { values.erase(k); }
    void DeleteAll() { values.clear(); }
  } model;
  // Replays from step 1 because older steps still show. After step 42 the map holds "reset at"
  // from step 37, r8, r9, r0, r1 and r2 from steps 38 to 42, and "big" from step 40.
  for (int i = 1; i <= n; ++i) WriterStep(model, i);
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& [k, v] : model.values) out[k] = v;
  return out;
}

// Runs in the forked child until it is killed. It leaves through _exit, so the cleanup handlers
// copied from the test process do not run there, and each exit code tells which call failed.
[[noreturn]] void RunWriter(const fs::path& file, int reportFd) {
  auto store = KeyValueStore::Open(file, nullptr);
  if (!store) ::_exit(3);
  // Carries on after the counter in the file, so rounds build on each other; a new file gives 0
  // and starts at step 1.
  for (int i = store->GetInt("n", 0) + 1;; ++i) {
    WriterStep(*store, i);
    if (!store->Flush()) ::_exit(4);
    // Reported only after Flush succeeded, so a report never runs ahead of the file.
    if (::write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) ::_exit(5);
  }
}

TEST_F(StoreTest, StoreDurabilitySigkillNeverLeavesAHalfWrittenStore) {
  std::random_device device;
  std::mt19937 random(device());
  std::uniform_int_distribution<int> delayMs(0, 30);
  int verified = 0;  // the counter the file held after the previous round
  int roundsWithProgress = 0;
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(fmt::format("round {}", round));
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      // Does not return, so the child never reaches the parent's code below.
      RunWriter(file_, fds[1]);
    }
    ::close(fds[1]);

    // Starts from the last verified counter, since the child may be killed before it reports
    // anything.
    int reported = verified;
    // Takes one counter from the pipe and returns false on a timeout, an error or the end of the
    // pipe.
    auto readReports = [&](int timeoutMs) {
      pollfd p{fds[0], POLLIN, 0};
      if (::poll(&p, 1, timeoutMs) <= 0) return false;
      int value = 0;
      const ssize_t got = ::read(fds[0], &value, sizeof value);
      if (got == static_cast<ssize_t>(sizeof value)) reported = value;
      return got > 0;
    };
    // Between 0 and 30 ms, so the kill may land before the first flush or in the middle of a later
    // one. Reports are read while waiting, because a full pipe would block the writer.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs(random));
    for (auto now = std::chrono::steady_clock::now(); now < deadline; now = std::chrono::steady_clock::now())
      readReports(static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count()));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Reports sent before the kill are still in the pipe. The loop reaches its end because the
    // child is dead and the parent has closed its own writing end.
    while (readReports(1000)) {
    }
    ::close(fds[0]);
    // A writer that gave up by itself would have an exit status instead, and the round would say
    // nothing about being killed.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped by itself, status " << status;

    std::string error;
    auto store = KeyValueStore::Open(file_, &error);
    ASSERT_TRUE(store) << error;
    const int n = store->GetInt("n", 0);
    // The kill can fall between Flush and the report: with 41 reported, the file may hold 41 or
    // 42, but nothing older or newer.
    EXPECT_TRUE(n == reported || n == reported + 1) << "file holds " << n << ", last reported " << reported;
    EXPECT_EQ(store->Dump(), ExpectedAfter(n)) << "the file does not hold one whole flushed state";
    if (n > verified) ++roundsWithProgress;
    verified = n;
  }
  // Without any progress each round would only compare an empty store with an empty map.
  EXPECT_GT(roundsWithProgress, 0) << "the writer never flushed; the test proved nothing";
  RecordProperty("final counter", verified);
}

}  // namespace
}  // namespace engine
