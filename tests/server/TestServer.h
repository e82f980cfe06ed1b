#pragma once
// Test harness of the game services: stores of either kind (SQLite in a temporary folder, or a
// database on a throw-away PostgreSQL 15 server started for this test process), and the HTTP
// server on a free loopback port with a clock the test moves.
#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "server/core/Api.h"
#include "server/core/Service.h"
#include "server/core/Store.h"
#include "server/http/HttpServer.h"

namespace servertest {

/// A fresh database on this process's throw-away PostgreSQL server (started on first use,
/// stopped at exit), as a connection URI.
std::string NewPostgresDatabase();
/// A fresh store: "sqlite" (a file in `folder`) or "postgres" (a fresh database).
std::unique_ptr<server::Store> MakeStore(const std::string& kind, const std::filesystem::path& folder);
/// What --db takes for a fresh store of that kind.
std::string StoreArgument(const std::string& kind, const std::filesystem::path& folder);

/// Runs a program (no shell) with its output to `log`, and returns its pid.
pid_t Spawn(const std::vector<std::string>& argv, const std::filesystem::path& log);
/// Runs a program to its end and returns its exit status (-1 when it did not exit normally).
int Run(const std::vector<std::string>& argv, const std::filesystem::path& log = "/dev/null");

/// API settings with these rate limits ({0, 0}: none).
server::ApiDef Limited(server::RateLimitDef perAddress, server::RateLimitDef perPlayer);

/// A 32-byte signing key for tests.
std::string TestKey();

struct Reply {
  int status = 0;
  nlohmann::json body;      ///< null when the body is not JSON
  std::string retryAfter;   ///< the Retry-After header, "" when absent
  std::string Code() const;  ///< error.code, "" when none
};

/// A signed-in player of a test.
struct TestPlayer {
  std::string id;
  std::string access;
  std::string refresh;
};

/// Sends one request to `port` on 127.0.0.1 over real HTTP.
Reply Call(int port, const std::string& method, const std::string& path, const std::string& body = "",
           const std::string& token = "");

class TestServer {
 public:
  /// Serves `store` with a clock that starts at the present and moves only when the test moves it.
  /// Rate limits are off unless `api` sets them. `port` 0 takes any free one.
  explicit TestServer(std::unique_ptr<server::Store> store, server::ServiceDef def = {},
                      server::ApiDef api = Limited({0, 0}, {0, 0}), int port = 0);
  ~TestServer();

  int Port() const { return http_->Port(); }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(Port()); }
  /// Moves the clock on.
  void Advance(double seconds) { now_ += static_cast<std::int64_t>(seconds * 1e6); }

  Reply Call(const std::string& method, const std::string& path, const std::string& body = "",
             const std::string& token = "") const {
    return servertest::Call(Port(), method, path, body, token);
  }
  /// Signs an install in (install id and secret made from `seed`) and returns the player.
  TestPlayer SignIn(const std::string& seed) const;
  /// Sets a name and returns the stored one.
  std::string Name(const TestPlayer& p, const std::string& name) const;
  /// Submits a score and returns the reply.
  Reply Score(const TestPlayer& p, double score, const std::string& board = "endless") const;

  server::Service& Service() { return *service_; }

 private:
  std::atomic<std::int64_t> now_;
  std::unique_ptr<server::Service> service_;
  std::unique_ptr<server::Api> api_;
  std::unique_ptr<server::HttpServer> http_;
};

}  // namespace servertest
