/*
 * Runs each store call as prepared statements on a connection borrowed from a small pool. The
 * constructor opens the first connection and creates the tables; after that the store's methods
 * hand a lambda to With, which waits for a slot, connects if nothing is idle, runs the lambda and
 * returns or drops the connection. Calls of one statement use a nontransaction; the token insert,
 * score submission and bulk load group several statements in a transaction. Both score writers
 * lock the board before reading its highest seq.
 */
#include "server/postgres/PostgresStore.h"

#include <charconv>
#include <pqxx/pqxx>

namespace server {
namespace {

// IF NOT EXISTS lets each start run this again unchanged. New players get the empty name, so the
// unique name index leaves empty names out; otherwise a second unnamed player could not be
// inserted. A score needs an existing player, and seq is unique within its board.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS players(
  id TEXT COLLATE "C" PRIMARY KEY,
  install_id TEXT NOT NULL UNIQUE,
  secret_hash TEXT NOT NULL,
  name TEXT NOT NULL DEFAULT '',
  created_at BIGINT NOT NULL);
CREATE UNIQUE INDEX IF NOT EXISTS players_name ON players(name) WHERE name <> '';
CREATE TABLE IF NOT EXISTS refresh_tokens(
  hash TEXT PRIMARY KEY,
  player_id TEXT NOT NULL REFERENCES players(id),
  expires_at BIGINT NOT NULL);
CREATE INDEX IF NOT EXISTS refresh_tokens_expiry ON refresh_tokens(expires_at);
CREATE TABLE IF NOT EXISTS scores(
  board TEXT NOT NULL,
  player_id TEXT NOT NULL REFERENCES players(id),
  score DOUBLE PRECISION NOT NULL,
  achieved_at BIGINT NOT NULL,
  seq BIGINT NOT NULL,
  PRIMARY KEY(board, player_id));
CREATE UNIQUE INDEX IF NOT EXISTS scores_seq ON scores(board, seq);
)sql";

// Prepared on every connection; names are what the methods execute.
const std::pair<const char*, const char*> kStatements[] = {
    {"find_install", "SELECT id, secret_hash FROM players WHERE install_id = $1"},
    {"create_player",
     "INSERT INTO players(id, install_id, secret_hash, created_at) VALUES($1, $2, $3, $4) ON CONFLICT DO NOTHING"},
    {"player_name", "SELECT name FROM players WHERE id = $1"},
    {"set_name", "UPDATE players SET name = $2 WHERE id = $1"},
    {"player_names", "SELECT id, name FROM players WHERE id = ANY($1::text[])"},
    {"drop_expired_tokens", "DELETE FROM refresh_tokens WHERE expires_at <= $1"},
    {"add_token", "INSERT INTO refresh_tokens(hash, player_id, expires_at) VALUES($1, $2, $3)"},
    {"take_token", "DELETE FROM refresh_tokens WHERE hash = $1 RETURNING player_id, expires_at"},
    {"lock_board", "SELECT pg_advisory_xact_lock(hashtextextended($1, 7261))"},
    {"upsert_score",
     "INSERT INTO scores(board, player_id, score, achieved_at, seq) "
     "VALUES($1, $2, $3, $4, (SELECT COALESCE(MAX(seq), 0) + 1 FROM scores WHERE board = $1)) "
     "ON CONFLICT(board, player_id) DO UPDATE "
     "SET score = EXCLUDED.score, achieved_at = EXCLUDED.achieved_at, seq = EXCLUDED.seq "
     "WHERE EXCLUDED.score > scores.score"},
    {"scores_since",
     "SELECT player_id, score, achieved_at, seq FROM scores WHERE board = $1 AND seq > $2 ORDER BY seq LIMIT $3"},
    {"max_seq", "SELECT COALESCE(MAX(seq), 0) FROM scores WHERE board = $1"},
    {"bulk_players",
     "INSERT INTO players(id, install_id, secret_hash, created_at) "
     "SELECT x, x, '', 0 FROM unnest($1::text[]) AS x ON CONFLICT DO NOTHING"},
    {"bulk_scores",
     "INSERT INTO scores(board, player_id, score, achieved_at, seq) "
     "SELECT $1, p, s, a, q FROM unnest($2::text[], $3::float8[], $4::int8[], $5::int8[]) AS t(p, s, a, q) "
     "ON CONFLICT(board, player_id) DO UPDATE SET score = EXCLUDED.score, achieved_at = EXCLUDED.achieved_at, "
     "seq = EXCLUDED.seq"},
};

// A PostgreSQL array literal of texts, each quoted, sent as one bound parameter.
std::string TextArray(const std::vector<std::string>& items) {
  // Quoting each item keeps commas, braces, empty strings and the word NULL as plain text; a quote
  // or backslash inside gets a backslash. The items a"b and c give {"a\"b","c"}, and no items give
  // {}.
  std::string out = "{";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) out += ',';
    out += '"';
    for (char c : items[i]) {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
    out += '"';
  }
  return out + "}";
}

// to_chars ignores the locale, so the decimal sign cannot become a comma and split an item; for
// doubles it writes the shortest text that reads back as the same value. The items 0.5 and 2 give
// {0.5,2}.
template <class T>
std::string NumberArray(const std::vector<T>& items) {
  std::string out = "{";
  char buf[64];
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) out += ',';
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, items[i]);
    (void)ec;
    out.append(buf, end);
  }
  return out + "}";
}

}  // namespace

// Defined here so that the header needs no pqxx include.
struct PostgresStore::Connection {
  explicit Connection(const std::string& options) : c(options) {}
  pqxx::connection c;
};

// A pool size below 1 becomes 1, because With would wait forever on a capacity of 0.
PostgresStore::PostgresStore(std::string connection, int poolSize)
    : connection_(std::move(connection)), capacity_(poolSize > 0 ? poolSize : 1) {
  auto first = Connect();
  try {
    pqxx::work w(first->c);
    w.exec("SELECT pg_advisory_xact_lock(7261)");  // two processes starting at once create the tables once
    w.exec(kSchema);
    w.commit();
  } catch (const std::exception& e) {
    throw StoreError(std::string("PostgreSQL: ") + e.what());
  }
  // The pool is filled without the mutex, as no other thread can reach the object before its
  // constructor ends.
  idle_.push_back(std::move(first));
  open_ = 1;
}

// Must stay in this file: destroying the idle connections needs the complete Connection type.
PostgresStore::~PostgresStore() = default;

// Prepared statements belong to one database session, so each new connection gets the whole list
// before it is handed out. Any failure leaves as StoreError, which With relies on to free the
// slot.
std::unique_ptr<PostgresStore::Connection> PostgresStore::Connect() {
  try {
    auto c = std::make_unique<Connection>(connection_);
    for (const auto& [name, sql] : kStatements) c->c.prepare(name, sql);
    return c;
  } catch (const std::exception& e) {
    throw StoreError(std::string("PostgreSQL: cannot connect: ") + e.what());
  }
}

// Runs `work(connection)` on a pooled connection. A connection that broke is dropped, not returned.
template <class F>
auto PostgresStore::With(F&& work) {
  std::unique_ptr<Connection> c;
  {
    std::unique_lock lock(mutex_);
    // open_ counts idle, borrowed and still connecting connections. With capacity 4, a fifth
    // caller waits here while four are borrowed. For the same reason work must not call With
    // again: in a pool of one it would wait for itself.
    freed_.wait(lock, [&] { return !idle_.empty() || open_ < capacity_; });
    if (!idle_.empty()) {
      c = std::move(idle_.back());
      idle_.pop_back();
    } else {
      // Reserves the slot under the lock, while the connecting itself happens later without it, so
      // a slow connect does not block threads that return or take other connections.
      ++open_;
    }
  }
  // Each borrowed slot must come through here once, or the pool shrinks for good. A dropped
  // connection lowers open_, which lets a waiter open a new one in its place; either way one slot
  // became available, so one waiter is woken.
  auto giveBack = [&](bool keep) {
    std::lock_guard lock(mutex_);
    if (keep && c && c->c.is_open()) idle_.push_back(std::move(c));
    else --open_;
    freed_.notify_one();
  };
  try {
    if (!c) c = Connect();
    // The lambda's transaction object is gone by the time work returns, so the connection goes
    // back with no transaction open. The result is held in a variable, which is why lambdas with
    // nothing to report return 0.
    auto result = work(c->c);
    giveBack(true);
    return result;
  } catch (const pqxx::broken_connection& e) {
    // This handler has to precede the one for std::exception, its base, which would offer the
    // connection for reuse.
    giveBack(false);
    throw StoreError(std::string("PostgreSQL: connection lost: ") + e.what());
  } catch (const StoreError&) {
    // When Connect failed, c is null and just the reserved slot is released; the message already
    // has its prefix and passes on as it is.
    giveBack(c != nullptr);
    throw;
  } catch (const std::exception& e) {
    // A failed statement does not end the session: the transaction was rolled back while
    // unwinding, so the connection can serve the next caller.
    giveBack(true);
    throw StoreError(std::string("PostgreSQL: ") + e.what());
  }
}

std::optional<PlayerAuth> PostgresStore::FindInstall(const std::string& installId) {
  return With([&](pqxx::connection_base& c) -> std::optional<PlayerAuth> {
    pqxx::nontransaction w(c);
    pqxx::result r = w.exec_prepared("find_install", installId);
    if (r.empty()) return std::nullopt;
    return PlayerAuth{r[0][0].as<std::string>(), r[0][1].as<std::string>()};
  });
}

bool PostgresStore::CreatePlayer(const std::string& playerId, const std::string& installId,
                                 const std::string& secretHash, std::int64_t now) {
  return With([&](pqxx::connection_base& c) {
    pqxx::nontransaction w(c);
    // A taken id or install id makes the insert do nothing instead of throwing, so 0 affected rows
    // means false.
    return w.exec_prepared("create_player", playerId, installId, secretHash, now).affected_rows() == 1;
  });
}

std::optional<std::string> PostgresStore::PlayerName(const std::string& playerId) {
  return With([&](pqxx::connection_base& c) -> std::optional<std::string> {
    pqxx::nontransaction w(c);
    pqxx::result r = w.exec_prepared("player_name", playerId);
    // No row means an unknown player; a player without a name yet yields an empty string instead.
    if (r.empty()) return std::nullopt;
    return r[0][0].as<std::string>();
  });
}

bool PostgresStore::SetPlayerName(const std::string& playerId, const std::string& name) {
  return With([&](pqxx::connection_base& c) {
    // Caught inside the lambda, so a taken name becomes a plain false; in With it would turn into
    // a StoreError.
    try {
      pqxx::nontransaction w(c);
      w.exec_prepared("set_name", playerId, name);
      return true;
    } catch (const pqxx::unique_violation&) {
      return false;
    }
  });
}

std::unordered_map<std::string, std::string> PostgresStore::PlayerNames(const std::vector<std::string>& ids) {
  return With([&](pqxx::connection_base& c) {
    pqxx::nontransaction w(c);
    std::unordered_map<std::string, std::string> out;
    // One query serves the whole list. Unknown ids are absent from the map, and repeated ids share
    // one entry.
    for (const auto& row : w.exec_prepared("player_names", TextArray(ids)))
      out[row[0].as<std::string>()] = row[1].as<std::string>();
    return out;
  });
}

void PostgresStore::AddRefreshToken(const std::string& hash, const std::string& playerId, std::int64_t expiresAt,
                                    std::int64_t now) {
  With([&](pqxx::connection_base& c) {
    // Removing expired tokens and adding the new one commit together; if the insert fails, the
    // removal is undone too.
    pqxx::work w(c);
    w.exec_prepared("drop_expired_tokens", now);
    w.exec_prepared("add_token", hash, playerId, expiresAt);
    w.commit();
    return 0;
  });
}

std::optional<std::string> PostgresStore::TakeRefreshToken(const std::string& hash, std::int64_t now) {
  return With([&](pqxx::connection_base& c) -> std::optional<std::string> {
    pqxx::nontransaction w(c);
    // Reading and deleting in one statement makes a token single-use: of two simultaneous callers,
    // one gets the row. An expired token is deleted as well but yields nothing; with expiry 100,
    // now 99 succeeds and now 100 does not.
    pqxx::result r = w.exec_prepared("take_token", hash);
    if (r.empty() || r[0][1].as<std::int64_t>() <= now) return std::nullopt;
    return r[0][0].as<std::string>();
  });
}

void PostgresStore::SubmitScore(const std::string& board, const std::string& playerId, double score,
                                std::int64_t now) {
  With([&](pqxx::connection_base& c) {
    pqxx::work w(c);
    // Has to be a statement of its own before the upsert: the next statement then sees what the
    // previous lock holder committed, and its MAX(seq) + 1 cannot repeat a number.
    w.exec_prepared("lock_board", board);
    // With a highest seq of 7 and a best of 120, submitting 150 stores it with seq 8; submitting
    // 120 or less leaves score, time and seq as they were.
    w.exec_prepared("upsert_score", board, playerId, score, now);
    w.commit();
    return 0;
  });
}

std::vector<ScoreRow> PostgresStore::ScoresSince(const std::string& board, std::int64_t seq, std::size_t max) {
  return With([&](pqxx::connection_base& c) {
    pqxx::nontransaction w(c);
    std::vector<ScoreRow> rows;
    // To page, pass the last row's seq back in: with seqs 5, 8, 9 and 12, asking after 7 with max
    // 2 gives 8 and 9, then asking after 9 gives 12. An improved score moves to its new seq and is
    // not listed under the old one.
    for (const auto& row : w.exec_prepared("scores_since", board, seq, static_cast<std::int64_t>(max)))
      rows.push_back(ScoreRow{row[0].as<std::string>(), row[1].as<double>(), row[2].as<std::int64_t>(),
                              row[3].as<std::int64_t>()});
    return rows;
  });
}

void PostgresStore::BulkLoad(const std::string& board, const std::vector<ScoreRow>& rows) {
  // Bounds the size of each array parameter: 45000 rows go as 20000, 20000 and 5000, all within
  // one transaction.
  constexpr std::size_t kChunk = 20000;
  With([&](pqxx::connection_base& c) {
    pqxx::work w(c);
    w.exec_prepared("lock_board", board);
    // Read once; the board lock is held until commit, so counting on locally is enough.
    std::int64_t seq = w.exec_prepared("max_seq", board)[0][0].as<std::int64_t>();
    for (std::size_t start = 0; start < rows.size(); start += kChunk) {
      std::vector<std::string> ids;
      std::vector<double> scores;
      std::vector<std::int64_t> times, seqs;
      for (std::size_t i = start; i < std::min(rows.size(), start + kChunk); ++i) {
        ids.push_back(rows[i].playerId);
        scores.push_back(rows[i].score);
        times.push_back(rows[i].achievedAt);
        // The rows' own seq is ignored and input order decides: after a highest seq of 7 they get
        // 8, 9 and so on.
        seqs.push_back(++seq);
      }
      std::string idArray = TextArray(ids);
      // Scores refer to players, so missing ids are first inserted as players whose install id
      // equals their id; existing players stay unchanged.
      w.exec_prepared("bulk_players", idArray);
      // Overwrites stored scores even with lower ones, unlike SubmitScore. A player may appear
      // once per chunk at most, since PostgreSQL refuses to update the same row twice in one
      // upsert.
      w.exec_prepared("bulk_scores", board, idArray, NumberArray(scores), NumberArray(times), NumberArray(seqs));
    }
    w.commit();
    return 0;
  });
}

}  // namespace server
