#include "engine/store/KeyValueStore.h"

#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <system_error>

namespace engine {
namespace {

// Bumped when the table layout changes; a file written by a newer layout is refused, not guessed at.
constexpr int kSchemaVersion = 1;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv("
    " key TEXT PRIMARY KEY NOT NULL,"
    " ival INTEGER,"
    " sval TEXT,"
    " CHECK ((typeof(ival) = 'integer' AND sval IS NULL) OR (ival IS NULL AND typeof(sval) = 'text'))"
    ") WITHOUT ROWID";

std::string Describe(const std::filesystem::path& file, const std::string& what) {
  return fmt::format("store \"{}\": {}", file.string(), what);
}

void SetError(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

// Runs SQL with no parameters and no result rows; on failure fills *message and returns the code.
int Exec(sqlite3* db, const char* sql, std::string* message) {
  char* text = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &text);
  if (rc != SQLITE_OK && message) *message = text ? text : sqlite3_errstr(rc);
  sqlite3_free(text);
  return rc;
}

// Runs SQL that gives one row and passes column 0 of it to read; returns SQLITE_OK or the error code.
template <class Read>
int QueryOne(sqlite3* db, const char* sql, Read read) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    read(stmt);
    rc = SQLITE_OK;
  }
  sqlite3_finalize(stmt);
  return rc;
}

// Why a file cannot be opened, found by looking at the file system before SQLite tries (SQLite only
// says "unable to open database file"). Empty when nothing wrong is visible.
std::string DiagnosePath(const std::filesystem::path& file) {
  std::error_code ec;
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  if (std::filesystem::is_directory(file, ec)) return "is a folder, not a file";
  const auto folderStatus = std::filesystem::status(folder, ec);
  if (!std::filesystem::exists(folderStatus)) return fmt::format("folder \"{}\" does not exist", folder.string());
  if (!std::filesystem::is_directory(folderStatus)) return fmt::format("\"{}\" is not a folder", folder.string());
  if (::access(folder.c_str(), W_OK) != 0) return fmt::format("folder \"{}\" is not writable", folder.string());
  if (std::filesystem::exists(file, ec) && ::access(file.c_str(), R_OK | W_OK) != 0)
    return "no permission to read and write the file";
  return {};
}

// The same for a file that is only to be read: it must exist and be readable; nothing needs writing.
std::string DiagnoseReadablePath(const std::filesystem::path& file) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) return "is a folder, not a file";
  if (!std::filesystem::exists(file, ec)) return ec ? ec.message() : "does not exist";
  if (::access(file.c_str(), R_OK) != 0) return "no permission to read the file";
  return {};
}

// Opens a file only to read it. With no write-ahead log beside it, every commit is in the file itself,
// so it is read as immutable: no -wal or -shm file is made, and a folder that may not be written is no
// obstacle. With a log (a run still open, or one that was killed), SQLite must read the log too.
int OpenForReading(const std::filesystem::path& file, sqlite3** db) {
  std::error_code ec;
  std::filesystem::path wal = file;
  wal += "-wal";
  if (std::filesystem::exists(wal, ec) || ec) return sqlite3_open_v2(file.c_str(), db, SQLITE_OPEN_READONLY, nullptr);
  std::string uri = "file:";
  for (char c : file.string()) {
    if (c == '%' || c == '?' || c == '#') uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    else uri += c;
  }
  uri += "?immutable=1";
  return sqlite3_open_v2(uri.c_str(), db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
}

std::string SqliteProblem(sqlite3* db, int rc) {
  const int code = rc & 0xff;
  if (code == SQLITE_NOTADB) return "not a SQLite database";
  if (code == SQLITE_CORRUPT) return "the database file is corrupt";
  return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

}  // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::OpenInMemory() {
  return std::unique_ptr<KeyValueStore>(new KeyValueStore());
}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::filesystem::path& file, std::string* error, Access access) {
  const bool readOnly = access == Access::ReadOnly;
  if (file.empty()) {
    SetError(error, "store: no file name given");
    return nullptr;
  }
  if (std::string problem = readOnly ? DiagnoseReadablePath(file) : DiagnosePath(file); !problem.empty()) {
    SetError(error, Describe(file, problem));
    return nullptr;
  }

  std::unique_ptr<KeyValueStore> store(new KeyValueStore());
  store->file_ = file;
  store->readOnly_ = readOnly;
  int rc = readOnly ? OpenForReading(file, &store->db_)
                    : sqlite3_open_v2(file.c_str(), &store->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto fail = [&](const std::string& what) {
    SetError(error, Describe(file, what));
    return nullptr;  // ~KeyValueStore closes what was opened
  };
  if (rc != SQLITE_OK) return fail(fmt::format("cannot open: {}", SqliteProblem(store->db_, rc)));
  sqlite3_extended_result_codes(store->db_, 1);
  if (!readOnly && sqlite3_db_readonly(store->db_, "main") == 1) return fail("file is read-only");
  sqlite3_busy_timeout(store->db_, 2000);

  std::string message;
  if (!readOnly) {
    // journal_mode is the first statement that reads the file, so a non-database shows up here.
    std::string journal;
    rc = QueryOne(store->db_, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* stmt) {
      const unsigned char* text = sqlite3_column_text(stmt, 0);
      journal = text ? reinterpret_cast<const char*>(text) : "";
    });
    if (rc != SQLITE_OK) return fail(SqliteProblem(store->db_, rc));
    if (journal != "wal") return fail(fmt::format("cannot use WAL journaling (journal mode stays \"{}\")", journal));

    // FULL: each commit is synced to storage, so even a power loss keeps every completed Flush.
    if (Exec(store->db_, "PRAGMA synchronous=FULL", &message) != SQLITE_OK) return fail(message);
  }

  int version = 0;
  rc = QueryOne(store->db_, "PRAGMA user_version", [&](sqlite3_stmt* stmt) { version = sqlite3_column_int(stmt, 0); });
  if (rc != SQLITE_OK) return fail(SqliteProblem(store->db_, rc));
  if (version > kSchemaVersion)
    return fail(fmt::format("written by a newer version of the game (layout {}, this one reads {})", version,
                            kSchemaVersion));
  if (version < kSchemaVersion) {
    if (readOnly) return store;  // never set up, so it holds nothing
    const std::string setup =
        fmt::format("BEGIN IMMEDIATE; {}; PRAGMA user_version={}; COMMIT;", kCreateTable, kSchemaVersion);
    if (Exec(store->db_, setup.c_str(), &message) != SQLITE_OK) {
      if (!sqlite3_get_autocommit(store->db_)) Exec(store->db_, "ROLLBACK", nullptr);
      return fail(fmt::format("cannot create the table: {}", message));
    }
  }

  {
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(store->db_, "SELECT key, ival, sval FROM kv", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return fail(fmt::format("unexpected table layout: {}", sqlite3_errmsg(store->db_)));
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
      if (sqlite3_column_type(stmt, 1) == SQLITE_INTEGER) {
        store->values_.emplace(std::move(key), Value(sqlite3_column_int64(stmt, 1)));
      } else if (sqlite3_column_type(stmt, 2) == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
        store->values_.emplace(std::move(key),
                               Value(std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 2)))));
      }
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return fail(fmt::format("cannot read: {}", SqliteProblem(store->db_, rc)));
  }

  if (readOnly) return store;
  if (sqlite3_prepare_v2(store->db_, "INSERT OR REPLACE INTO kv(key, ival, sval) VALUES(?1, ?2, ?3)", -1,
                         &store->upsert_, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(store->db_, "DELETE FROM kv WHERE key = ?1", -1, &store->erase_, nullptr) != SQLITE_OK)
    return fail(sqlite3_errmsg(store->db_));
  return store;
}

KeyValueStore::~KeyValueStore() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(erase_);
  if (db_) sqlite3_close_v2(db_);
}

bool KeyValueStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const auto* value = std::get_if<std::int64_t>(&it->second);
  if (!value || *value < INT_MIN || *value > INT_MAX) return defaultValue;
  return static_cast<int>(*value);
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  const auto* value = std::get_if<std::string>(&it->second);
  return value ? *value : std::string(defaultValue);
}

void KeyValueStore::Put(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end()) it = values_.emplace(std::string(key), Value()).first;
  it->second = value;
  auto pending = pending_.find(key);
  if (pending == pending_.end()) pending = pending_.emplace(std::string(key), std::nullopt).first;
  pending->second = std::move(value);
}

void KeyValueStore::SetInt(std::string_view key, int value) { Put(key, Value(std::int64_t{value})); }

void KeyValueStore::SetString(std::string_view key, std::string_view value) { Put(key, Value(std::string(value))); }

void KeyValueStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;  // absent in memory means absent in the file once pending work lands
  values_.erase(it);
  if (deleteAllPending_) {
    // The file's rows go anyway; only a write made after the DeleteAll needs forgetting.
    if (auto pending = pending_.find(key); pending != pending_.end()) pending_.erase(pending);
    return;
  }
  auto pending = pending_.find(key);
  if (pending == pending_.end()) pending = pending_.emplace(std::string(key), std::nullopt).first;
  pending->second = std::nullopt;
}

void KeyValueStore::DeleteAll() {
  values_.clear();
  pending_.clear();
  deleteAllPending_ = true;
}

bool KeyValueStore::WritePending(std::string* error) {
  std::string message;
  auto failed = [&](const std::string& step) {
    SetError(error, Describe(file_, fmt::format("flush failed ({}): {}", step, message)));
    return false;
  };
  if (Exec(db_, "BEGIN IMMEDIATE", &message) != SQLITE_OK) return failed("begin");
  if (deleteAllPending_ && Exec(db_, "DELETE FROM kv", &message) != SQLITE_OK) return failed("delete all");
  for (const auto& [key, value] : pending_) {
    sqlite3_stmt* stmt = value ? upsert_ : erase_;
    // std::string::data() is never null, so an empty key or value binds as '' and not as NULL.
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) {
      if (const auto* number = std::get_if<std::int64_t>(&*value)) {
        sqlite3_bind_int64(stmt, 2, *number);
        sqlite3_bind_null(stmt, 3);
      } else {
        const std::string& text = std::get<std::string>(*value);
        sqlite3_bind_null(stmt, 2);
        sqlite3_bind_text(stmt, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
      }
    }
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc != SQLITE_DONE) {
      message = sqlite3_errmsg(db_);
      return failed(value ? "write" : "delete");
    }
  }
  if (Exec(db_, "COMMIT", &message) != SQLITE_OK) return failed("commit");
  return true;
}

bool KeyValueStore::Flush(std::string* error) {
  if (!HasPendingChanges()) return true;
  if (readOnly_) {
    SetError(error, Describe(file_, "flush failed: the store was opened read-only"));
    return false;
  }
  if (db_ && !WritePending(error)) {
    if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK", nullptr);
    return false;
  }
  pending_.clear();
  deleteAllPending_ = false;
  return true;
}

nlohmann::ordered_json KeyValueStore::Dump() const {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& [key, value] : values_) {
    if (const auto* number = std::get_if<std::int64_t>(&value))
      out[key] = *number;
    else
      out[key] = std::get<std::string>(value);
  }
  return out;
}

}  // namespace engine
