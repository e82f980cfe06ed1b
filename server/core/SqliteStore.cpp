/*
 * Runs the store's operations on a single SQLite connection. Public methods lock mutex_, fetch a
 * cached statement through Prepared, guard it with Using, bind, step and copy the results out
 * before the guard resets the statement and the lock is released. Prepared and Exec take no lock
 * themselves, so a caller outside the constructor must already hold it. A failed step becomes a
 * StoreError, except that CreatePlayer and SetPlayerName turn a constraint clash into false.
 */
#include "server/core/SqliteStore.h"

#include <sqlite3.h>

#include <map>

namespace server {
namespace {

// Runs at every open, hence IF NOT EXISTS throughout. The partial index on name skips rows still
// at the default, so many unnamed players can coexist while set names stay unique.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS players(
  id TEXT PRIMARY KEY,
  install_id TEXT NOT NULL UNIQUE,
  secret_hash TEXT NOT NULL,
  name TEXT NOT NULL DEFAULT '',
  created_at INTEGER NOT NULL);
CREATE UNIQUE INDEX IF NOT EXISTS players_name ON players(name) WHERE name <> '';
CREATE TABLE IF NOT EXISTS refresh_tokens(
  hash TEXT PRIMARY KEY,
  player_id TEXT NOT NULL REFERENCES players(id),
  expires_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS refresh_tokens_expiry ON refresh_tokens(expires_at);
CREATE TABLE IF NOT EXISTS scores(
  board TEXT NOT NULL,
  player_id TEXT NOT NULL REFERENCES players(id),
  score REAL NOT NULL,
  achieved_at INTEGER NOT NULL,
  seq INTEGER NOT NULL,
  PRIMARY KEY(board, player_id));
CREATE UNIQUE INDEX IF NOT EXISTS scores_seq ON scores(board, seq);
)sql";

// The board's rows change in seq order: the write lock of BEGIN IMMEDIATE serialises writers.
constexpr const char* kUpsertScore = R"sql(
INSERT INTO scores(board, player_id, score, achieved_at, seq)
VALUES(?1, ?2, ?3, ?4, (SELECT COALESCE(MAX(seq), 0) + 1 FROM scores WHERE board = ?1))
ON CONFLICT(board, player_id) DO UPDATE
  SET score = excluded.score, achieved_at = excluded.achieved_at, seq = excluded.seq
  WHERE excluded.score > scores.score
)sql";

}  // namespace

// Owns one prepared statement. Parameters count from 1 and columns from 0; column values must be
// read between a Step that returned true and the next Step or Reset.
class SqliteStore::Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) != SQLITE_OK)
      throw StoreError(std::string("SQLite: ") + sqlite3_errmsg(db));
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int i, const std::string& v) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string may die before the statement is
    // stepped.
    Check(sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT));
    return *this;
  }
  Statement& Bind(int i, std::int64_t v) {
    Check(sqlite3_bind_int64(stmt_, i, v));
    return *this;
  }
  Statement& Bind(int i, double v) {
    Check(sqlite3_bind_double(stmt_, i, v));
    return *this;
  }
  /// Steps once: true with a row, false when done. Throws on errors; constraint errors give `constraint`.
  bool Step(bool* constraint = nullptr) {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Extended result codes keep the primary code in the low byte: a unique clash, 2067 (0x813),
    // masks to 19, SQLITE_CONSTRAINT. The flag is only ever set here, so the caller must start it
    // at false.
    if (constraint && (rc & 0xff) == SQLITE_CONSTRAINT) {
      *constraint = true;
      return false;
    }
    throw StoreError(std::string("SQLite: ") + sqlite3_errmsg(db_));
  }
  std::string Text(int col) {
    auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
    // The byte count is asked for after the text, since it describes the converted value. SQL NULL
    // gives an empty string.
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col))) : std::string();
  }
  std::int64_t Int(int col) { return sqlite3_column_int64(stmt_, col); }
  double Real(int col) { return sqlite3_column_double(stmt_, col); }
  /// Clears the bindings for the next use.
  void Reset() {
    // The return value is ignored because it only repeats the error of the last step, which Step
    // has already reported.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }

 private:
  void Check(int rc) {
    if (rc != SQLITE_OK) throw StoreError(std::string("SQLite: ") + sqlite3_errmsg(db_));
  }
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

struct SqliteStore::Cache {
  // The key is the pointer, not the text, so SQL must come from string literals or constants that
  // live as long as the program.
  std::map<const char*, std::unique_ptr<Statement>> statements;
};

namespace {

// Resets a statement when its use ends, however it ends.
template <class S>
struct Using {
  S& s;
  // Declared after the lock in each method, the guard is destroyed first, so the reset still
  // happens under mutex_.
  ~Using() { s.Reset(); }
};
template <class S>
Using(S&) -> Using<S>;

}  // namespace

SqliteStore::SqliteStore(const std::filesystem::path& file, bool durable) : cache_(std::make_unique<Cache>()) {
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    // A failed open can still leave a handle, which holds the message and has to be closed; the
    // text is copied first.
    std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw StoreError("cannot open " + file.string() + ": " + message);
  }
  try {
    sqlite3_busy_timeout(db_, 5000);
    Exec("PRAGMA journal_mode=WAL");
    Exec(durable ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
    // SQLite enforces REFERENCES only when each connection asks for it. With it on, a token or
    // score for an unknown player fails with StoreError.
    Exec("PRAGMA foreign_keys=ON");
    Exec(kSchema);
  } catch (...) {
    // The destructor does not run when the constructor throws. Statements go before the
    // connection, as sqlite3_close refuses to close while any remain.
    cache_.reset();
    sqlite3_close(db_);
    throw;
  }
}

SqliteStore::~SqliteStore() {
  cache_.reset();
  sqlite3_close(db_);
}

void SqliteStore::Exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error ? error : "unknown error";
    sqlite3_free(error);
    throw StoreError("SQLite: " + message);
  }
}

SqliteStore::Statement& SqliteStore::Prepared(const char* sql) {
  auto& slot = cache_->statements[sql];
  // If preparing throws, the slot stays null and the next call tries again.
  if (!slot) slot = std::make_unique<Statement>(db_, sql);
  return *slot;
}

std::optional<PlayerAuth> SqliteStore::FindInstall(const std::string& installId) {
  std::lock_guard lock(mutex_);
  auto& s = Prepared("SELECT id, secret_hash FROM players WHERE install_id = ?1");
  Using u{s};
  s.Bind(1, installId);
  if (!s.Step()) return std::nullopt;
  return PlayerAuth{s.Text(0), s.Text(1)};
}

bool SqliteStore::CreatePlayer(const std::string& playerId, const std::string& installId,
                               const std::string& secretHash, std::int64_t now) {
  std::lock_guard lock(mutex_);
  auto& s = Prepared("INSERT INTO players(id, install_id, secret_hash, created_at) VALUES(?1, ?2, ?3, ?4)");
  Using u{s};
  s.Bind(1, playerId).Bind(2, installId).Bind(3, secretHash).Bind(4, now);
  bool constraint = false;
  s.Step(&constraint);
  // A clash on either the install id or the player id gives false, and no row is written.
  return !constraint;
}

std::optional<std::string> SqliteStore::PlayerName(const std::string& playerId) {
  std::lock_guard lock(mutex_);
  auto& s = Prepared("SELECT name FROM players WHERE id = ?1");
  Using u{s};
  s.Bind(1, playerId);
  if (!s.Step()) return std::nullopt;
  return s.Text(0);
}

// Relies on the players_name index to detect a taken name. Setting a player's own current name
// again is no clash.
bool SqliteStore::SetPlayerName(const std::string& playerId, const std::string& name) {
  std::lock_guard lock(mutex_);
  auto& s = Prepared("UPDATE players SET name = ?2 WHERE id = ?1");
  Using u{s};
  s.Bind(1, playerId).Bind(2, name);
  bool constraint = false;
  s.Step(&constraint);
  return !constraint;
}

std::unordered_map<std::string, std::string> SqliteStore::PlayerNames(const std::vector<std::string>& ids) {
  std::lock_guard lock(mutex_);
  std::unordered_map<std::string, std::string> out;
  auto& s = Prepared("SELECT name FROM players WHERE id = ?1");
  for (const std::string& id : ids) {
    Using u{s};
    s.Bind(1, id);
    // Unknown ids are left out of the map, and a repeated id just writes the same entry again.
    if (s.Step()) out[id] = s.Text(0);
  }
  return out;
}

void SqliteStore::AddRefreshToken(const std::string& hash, const std::string& playerId, std::int64_t expiresAt,
                                  std::int64_t now) {
  std::lock_guard lock(mutex_);
  {
    // Uses the same bound as TakeRefreshToken: a token with expires_at 1000 is already dead when
    // now is 1000.
    auto& s = Prepared("DELETE FROM refresh_tokens WHERE expires_at <= ?1");
    Using u{s};
    s.Bind(1, now).Step();
  }
  auto& s = Prepared("INSERT INTO refresh_tokens(hash, player_id, expires_at) VALUES(?1, ?2, ?3)");
  Using u{s};
  s.Bind(1, hash).Bind(2, playerId).Bind(3, expiresAt).Step();
}

std::optional<std::string> SqliteStore::TakeRefreshToken(const std::string& hash, std::int64_t now) {
  std::lock_guard lock(mutex_);
  // One statement, so two uses of the same token cannot both find it.
  auto& s = Prepared("DELETE FROM refresh_tokens WHERE hash = ?1 RETURNING player_id, expires_at");
  Using u{s};
  s.Bind(1, hash);
  if (!s.Step()) return std::nullopt;
  std::string player = s.Text(0);
  std::int64_t expiresAt = s.Int(1);
  // Stepping to the end completes the delete, so a failure to commit throws here rather than being
  // lost in Reset. The columns were copied above because they are gone after this.
  while (s.Step()) {
  }
  if (expiresAt <= now) return std::nullopt;
  return player;
}

// With a best of 50, submitting 50 changes nothing, keeping the old time and seq; submitting 60
// replaces the row and moves it to the board's highest seq plus one. An empty board starts at 1.
void SqliteStore::SubmitScore(const std::string& board, const std::string& playerId, double score,
                              std::int64_t now) {
  std::lock_guard lock(mutex_);
  auto& s = Prepared(kUpsertScore);
  Using u{s};
  s.Bind(1, board).Bind(2, playerId).Bind(3, score).Bind(4, now).Step();
}

// Passing the last seq received fetches the next batch. A row that improves moves to a new seq: if
// 1, 2, 3 becomes 1, 3, 4, asking after 3 returns just the changed row.
std::vector<ScoreRow> SqliteStore::ScoresSince(const std::string& board, std::int64_t seq, std::size_t max) {
  std::lock_guard lock(mutex_);
  auto& s = Prepared(
      "SELECT player_id, score, achieved_at, seq FROM scores WHERE board = ?1 AND seq > ?2 ORDER BY seq LIMIT ?3");
  Using u{s};
  s.Bind(1, board).Bind(2, seq).Bind(3, static_cast<std::int64_t>(max));
  std::vector<ScoreRow> rows;
  while (s.Step()) rows.push_back(ScoreRow{s.Text(0), s.Real(1), s.Int(2), s.Int(3)});
  return rows;
}

void SqliteStore::BulkLoad(const std::string& board, const std::vector<ScoreRow>& rows) {
  std::lock_guard lock(mutex_);
  // Takes the write lock before MAX(seq) is read, so no other connection can use the same numbers.
  // If this fails there is nothing to roll back, so it stays outside the try.
  Exec("BEGIN IMMEDIATE");
  try {
    std::int64_t seq = 0;
    {
      auto& s = Prepared("SELECT COALESCE(MAX(seq), 0) FROM scores WHERE board = ?1");
      Using u{s};
      s.Bind(1, board);
      if (s.Step()) seq = s.Int(0);
    }
    // Scores reference players, so a missing player is added first, with its id doubling as
    // install id; existing players are untouched.
    auto& p = Prepared("INSERT OR IGNORE INTO players(id, install_id, secret_hash, created_at) VALUES(?1, ?1, '', 0)");
    // Unlike SubmitScore, this overwrites a stored score even with a lower one, and the last of
    // several rows for one player wins. After a highest seq of 7, rows get 8, 9 and so on.
    auto& s = Prepared(
        "INSERT OR REPLACE INTO scores(board, player_id, score, achieved_at, seq) VALUES(?1, ?2, ?3, ?4, ?5)");
    for (const ScoreRow& row : rows) {
      {
        Using u{p};
        p.Bind(1, row.playerId).Step();
      }
      Using u{s};
      s.Bind(1, board).Bind(2, row.playerId).Bind(3, row.score).Bind(4, row.achievedAt).Bind(5, ++seq).Step();
    }
    Exec("COMMIT");
  } catch (...) {
    // Called directly because Exec could throw and replace the exception being passed on.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

}  // namespace server
