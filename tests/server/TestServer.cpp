/*
 * Runs the game services for tests and talks to them over HTTP. A kind and a folder become a store
 * argument, OpenStore turns that into a store, and TestServer stacks service, API and HTTP server
 * on it; SignIn, Name and Score then send their requests through Call to the listening port. The
 * PostgreSQL databases come from one server per process, whose command-line programs are started
 * by Run and Spawn.
 */
#include "tests/server/TestServer.h"

#include <httplib.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <cstdlib>
#include <mutex>
#include <random>
#include <stdexcept>

#include "server/postgres/OpenStore.h"

extern char** environ;

namespace servertest {
namespace {

constexpr const char* kPgBin = "/usr/lib/postgresql/15/bin/";

// The throw-away PostgreSQL server: initdb in a temporary folder, a unix socket there, no TCP.
// initdb refuses root, so as root it runs as "nobody".
class Postgres {
 public:
  // The function-local static starts the server on the first call, and its destructor stops it at
  // normal exit. If the constructor throws, the next call tries again with a new folder.
  static Postgres& Get() {
    static Postgres pg;
    return pg;
  }
  std::string NewDatabase() {
    std::lock_guard lock(mutex_);
    std::string name = "t" + std::to_string(++databases_);
    // Connects to the "postgres" database, which initdb made, because the new one does not exist
    // yet. psql does not refuse root, so it runs as the current user.
    if (Run(Command({"psql", "-q", "-v", "ON_ERROR_STOP=1", Uri("postgres"), "-c", "CREATE DATABASE " + name}, false),
            folder_ / "psql.log") != 0)
      throw std::runtime_error("cannot create a PostgreSQL database; see " + (folder_ / "psql.log").string());
    return Uri(name);
  }
  ~Postgres() {
    // The server stops before its folder goes. An immediate stop skips the clean shutdown, which
    // data about to be deleted does not need.
    Run(Command({kPgBin + std::string("pg_ctl"), "-D", (folder_ / "data").string(), "-m", "immediate", "stop"}, true));
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

 private:
  Postgres() {
    std::random_device rd;
    folder_ = std::filesystem::temp_directory_path() / ("ragwing-pg-" + std::to_string(rd()));
    std::filesystem::create_directories(folder_);
    if (geteuid() == 0) {
      passwd* nobody = getpwnam("nobody");
      // Must come before initdb: as root, the server's programs run as nobody and create the data
      // folder, the socket and server.log in here.
      if (!nobody || chown(folder_.c_str(), nobody->pw_uid, nobody->pw_gid) != 0)
        throw std::runtime_error("cannot hand the PostgreSQL folder to the user nobody");
      asUser_ = true;
    }
    const std::string data = (folder_ / "data").string();
    if (Run(Command({kPgBin + std::string("initdb"), "-D", data, "-U", "ragwing", "-A", "trust", "--no-sync", "-E",
                     "UTF8"},
                    true),
            folder_ / "initdb.log") != 0)
      throw std::runtime_error("initdb failed; see " + (folder_ / "initdb.log").string());
    const std::string options = "-k " + folder_.string() + " -c listen_addresses= -c fsync=off -c max_connections=200";
    // -w waits until the server accepts connections, so NewDatabase can connect as soon as the
    // constructor returns.
    if (Run(Command({kPgBin + std::string("pg_ctl"), "-D", data, "-o", options, "-w", "-l", data + "/../server.log",
                     "start"},
                    true)) != 0)
      throw std::runtime_error("PostgreSQL did not start; see " + (folder_ / "server.log").string());
  }
  std::vector<std::string> Command(std::vector<std::string> argv, bool server) const {
    // The "--" ends runuser's own options, so that -D and the rest reach the program.
    if (server && asUser_) argv.insert(argv.begin(), {"runuser", "-u", "nobody", "--"});
    return argv;
  }
  std::string Uri(const std::string& db) const {
    // libpq takes a host that starts with a slash as the folder of a unix socket, here the one
    // given to the server with -k.
    return "postgresql:///" + db + "?host=" + folder_.string() + "&user=ragwing";
  }

  std::filesystem::path folder_;
  bool asUser_ = false;
  std::mutex mutex_;
  int databases_ = 0;
};

}  // namespace

std::string NewPostgresDatabase() { return Postgres::Get().NewDatabase(); }

std::string StoreArgument(const std::string& kind, const std::filesystem::path& folder) {
  if (kind == "postgres") return NewPostgresDatabase();
  return (folder / "services.db").string();
}

std::unique_ptr<server::Store> MakeStore(const std::string& kind, const std::filesystem::path& folder) {
  return server::OpenStore(StoreArgument(kind, folder));
}

pid_t Spawn(const std::vector<std::string>& argv, const std::filesystem::path& log) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child carries these out in order: the log becomes stdout, then stderr is made a copy of
  // it. O_APPEND keeps earlier output, so psql.log gathers the runs of each new database.
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error("cannot start " + argv[0]);
  return pid;
}

int Run(const std::vector<std::string>& argv, const std::filesystem::path& log) {
  pid_t pid = Spawn(argv, log);
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

server::ApiDef Limited(server::RateLimitDef perAddress, server::RateLimitDef perPlayer) {
  server::ApiDef def;
  def.perAddress = perAddress;
  def.perPlayer = perPlayer;
  return def;
}

std::string TestKey() { return std::string(32, 'k'); }

std::string Reply::Code() const {
  // Checks each level before reading it, since operator[] on a const json must not be given a
  // missing key. A null body therefore gives "".
  if (body.is_object() && body.contains("error") && body["error"].is_object() && body["error"].contains("code"))
    return body["error"]["code"].get<std::string>();
  return "";
}

Reply Call(int port, const std::string& method, const std::string& path, const std::string& body,
           const std::string& token) {
  httplib::Client client("127.0.0.1", port);
  client.set_read_timeout(10);
  httplib::Request req;
  req.method = method;
  req.path = path;
  req.body = body;
  if (!body.empty()) req.set_header("Content-Type", "application/json");
  if (!token.empty()) req.set_header("Authorization", "Bearer " + token);
  auto res = client.send(req);
  // Status 0, which no HTTP reply carries, marks a request that got no answer, such as a refused
  // connection or a read timeout.
  if (!res) return Reply{0, nullptr, ""};
  Reply r;
  r.status = res->status;
  r.body = nlohmann::json::parse(res->body, nullptr, false);
  if (r.body.is_discarded()) r.body = nullptr;
  r.retryAfter = res->get_header_value("Retry-After");
  return r;
}

TestServer::TestServer(std::unique_ptr<server::Store> store, server::ServiceDef def, server::ApiDef api, int port)
    : now_(server::SystemMicros()) {
  if (def.signingKey.empty()) def.signingKey = TestKey();
  // Replaces any clock the caller put in def. The server reads now_ through this while the test
  // advances it, hence the atomic; the lambda holds this, so the object must stay where it is.
  def.clock = [this] { return now_.load(); };
  service_ = std::make_unique<server::Service>(std::move(store), std::move(def));
  api_ = std::make_unique<server::Api>(*service_, std::move(api));
  server::HttpServerDef http;
  http.port = port;
  http_ = std::make_unique<server::HttpServer>(*api_, http);
  http_->Start();
}

// The HTTP server goes first because it refers to the API, which refers to the service.
TestServer::~TestServer() { http_.reset(); }

TestPlayer TestServer::SignIn(const std::string& seed) const {
  // The same seed gives the same install id and secret, so signing in twice with "a" sends
  // "install-a-0123456789" both times.
  nlohmann::json body{{"install_id", "install-" + seed + "-0123456789"},
                      {"secret", "secret-" + seed + "-0123456789abcdefghijklmnopqrstuvwxyz"}};
  Reply r = Call("POST", "/v1/auth/anonymous", body.dump());
  if (r.status != 200) throw std::runtime_error("sign-in failed: " + std::to_string(r.status) + " " + r.Code());
  return TestPlayer{r.body["player_id"], r.body["access_token"], r.body["refresh_token"]};
}

std::string TestServer::Name(const TestPlayer& p, const std::string& name) const {
  Reply r = Call("PUT", "/v1/me/name", nlohmann::json{{"name", name}}.dump(), p.access);
  return r.status == 200 ? r.body["name"].get<std::string>() : "";
}

Reply TestServer::Score(const TestPlayer& p, double score, const std::string& board) const {
  return Call("POST", "/v1/leaderboards/" + board + "/scores", nlohmann::json{{"score", score}}.dump(), p.access);
}

}  // namespace servertest
