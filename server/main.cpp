// ragwing-server: the game services (anonymous sign-in, player names, leaderboards) over HTTP.
//   ragwing-server --db FILE|postgresql://... --listen 127.0.0.1:PORT --key FILE [--cert F --tls-key F]
//   ragwing-server --new-key FILE
#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>

#include "server/core/Api.h"
#include "server/core/NameRules.h"
#include "server/core/ServerKey.h"
#include "server/core/Service.h"
#include "server/http/HttpServer.h"
#include "server/postgres/OpenStore.h"

namespace {

// A signal handler receives only the signal number, so it reaches the server through this pointer.
// It is null until main has built the server, and again once Run has returned.
server::HttpServer* running = nullptr;

void OnSignal(int) {
  if (running) running->Stop();
}

// Request threads log through the same function as main; the lock keeps their lines from mixing.
std::mutex logMutex;

void LogLine(const std::string& text) {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  // gmtime_r fills the caller's own struct, whereas gmtime shares one between threads.
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
  std::lock_guard lock(logMutex);
  // Flushed per line so the log shows up at once even when output goes to a file or pipe.
  std::cout << stamp << ' ' << text << '\n' << std::flush;
}

// Splits at the last colon, so an IPv6 address keeps its own: "[::1]:8080" gives host "::1" and
// port 8080. An empty host is refused. On false, host and port may already have been changed.
bool SplitListen(const std::string& listen, std::string& host, int& port) {
  std::size_t colon = listen.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  host = listen.substr(0, colon);
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  try {
    std::size_t used = 0;
    port = std::stoi(listen.substr(colon + 1), &used);
    // stoi stops at the first character that is not a digit, so the count used must cover the rest
    // of the text: "localhost:80x" uses 2 of 3 and is refused. An empty or huge port makes stoi
    // throw, which also ends in false.
    return used == listen.size() - colon - 1 && port >= 0 && port <= 65535;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

// Returns 0 after a normal stop or a written key, 2 when the key, database or listen address is
// missing or malformed, and 1 for any exception caught below.
int main(int argc, char** argv) {
  CLI::App app{"ragwing-server: anonymous sign-in, player names and leaderboards for Ragwing"};
  std::string db, listen = "127.0.0.1:8080", keyFile, newKey, cert, tlsKey, badwords;
  std::vector<std::string> boards;
  // These initial values are the real defaults; the help texts repeat them by hand, so change both
  // together.
  int threads = 16, pool = 8;
  double addressRate = 20, addressBurst = 60, playerRate = 10, playerBurst = 30;
  app.add_option("--db", db, "SQLite file, or a postgresql:// URI");
  app.add_option("--listen", listen, "address and port to serve on (default 127.0.0.1:8080)");
  app.add_option("--key", keyFile, "file of the token signing key (else $RAGWING_SERVER_KEY)");
  app.add_option("--new-key", newKey, "write a fresh signing key to this file (mode 0600) and exit");
  app.add_option("--cert", cert, "TLS certificate chain (PEM): serve HTTPS");
  app.add_option("--tls-key", tlsKey, "TLS private key (PEM) of --cert");
  app.add_option("--badwords", badwords, "forbidden names, one a line");
  app.add_option("--leaderboard", boards, "a leaderboard id to serve (repeatable; default: endless)");
  app.add_option("--threads", threads, "request threads (default 16)");
  app.add_option("--db-pool", pool, "PostgreSQL connections (default 8)");
  app.add_option("--rate-address", addressRate, "requests per second per address (default 20; 0: off)");
  app.add_option("--burst-address", addressBurst, "burst per address (default 60)");
  app.add_option("--rate-player", playerRate, "requests per second per player (default 10; 0: off)");
  app.add_option("--burst-player", playerBurst, "burst per player (default 30)");
  // Returns from main by itself for --help or a bad option, with CLI11's own exit code.
  CLI11_PARSE(app, argc, argv);

  try {
    // Handled before the other checks, so writing a key needs neither --db nor an existing key.
    if (!newKey.empty()) {
      server::ServerKey::WriteNew(newKey);
      std::cout << "wrote a new key to " << newKey << "\n";
      return 0;
    }
    server::ServiceDef def;
    // A --key file wins over the environment variable, which is not even read when the option is
    // given.
    if (!keyFile.empty()) {
      def.signingKey = server::ServerKey::Load(keyFile);
      if (server::ServerKey::IsShared(keyFile))
        LogLine("warning: the key file " + keyFile + " can be read by other users; chmod 600 it");
    } else if (const char* env = std::getenv("RAGWING_SERVER_KEY")) {
      def.signingKey = server::ServerKey::FromText(env);
    } else {
      std::cerr << "ragwing-server: no signing key: give --key FILE (ragwing-server --new-key FILE writes one)"
                   " or set RAGWING_SERVER_KEY\n";
      return 2;
    }
    if (db.empty()) {
      std::cerr << "ragwing-server: give --db FILE or --db postgresql://...\n";
      return 2;
    }
    std::string host;
    int port = 0;
    if (!SplitListen(listen, host, port)) {
      std::cerr << "ragwing-server: --listen takes HOST:PORT, e.g. 127.0.0.1:8080\n";
      return 2;
    }
    if (!badwords.empty()) {
      // Binary mode passes the bytes to ParseWordList as they are in the file.
      std::ifstream in(badwords, std::ios::binary);
      if (!in) throw std::runtime_error("cannot read " + badwords);
      std::ostringstream text;
      text << in.rdbuf();
      def.names.forbiddenWords = server::NameRules::ParseWordList(text.str());
    } else {
      LogLine("warning: no --badwords list: names are checked by length and characters only");
    }
    // An empty list would mean open boards to ServiceDef, so the server fills in one board and
    // always runs with a fixed set.
    def.leaderboards = boards.empty() ? std::vector<std::string>{"endless"} : boards;

    // Service, Api and HttpServer are built in this order and destroyed in reverse, so the HTTP
    // handlers' reference to api stays valid for as long as http exists.
    server::Service service(server::OpenStore(db, pool), def);
    server::ApiDef apiDef;
    apiDef.perAddress = {addressRate, addressBurst};
    apiDef.perPlayer = {playerRate, playerBurst};
    apiDef.onInternalError = [](const std::string& what) { LogLine("error: " + what); };
    server::Api api(service, apiDef);
    server::HttpServerDef httpDef;
    httpDef.host = host;
    httpDef.port = port;
    httpDef.certFile = cert;
    httpDef.keyFile = tlsKey;
    httpDef.threads = threads;
    httpDef.accessLog = LogLine;
    // Binds the port here, so a port in use or a certificate without its key throws before
    // "serving on" is logged.
    server::HttpServer http(api, httpDef);
    // Set before the handlers are installed, so a signal arriving right after them already finds
    // the server.
    running = &http;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    LogLine(std::string("serving on ") + (cert.empty() ? "http://" : "https://") + host + ":" +
            std::to_string(http.Port()));
    // Blocks the main thread until Stop is called, here by SIGINT or SIGTERM.
    http.Run();
    running = nullptr;
    LogLine("stopped");
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "ragwing-server: " << e.what() << "\n";
    return 1;
  }
}
