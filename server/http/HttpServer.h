#pragma once
// HttpServer: the game services' API over HTTP (or HTTPS), on a pool of threads.
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "server/core/Api.h"

namespace server {

struct HttpServerDef {
  std::string host = "127.0.0.1";
  int port = 0;           ///< 0: any free port (see Port())
  std::string certFile;   ///< with keyFile: serve HTTPS
  std::string keyFile;
  int threads = 16;
  /// One line per request: address, method, path (no query, no token), status, body bytes.
  std::function<void(const std::string&)> accessLog;
};

class HttpServer {
 public:
  /// Binds the address at once. Throws std::runtime_error when it cannot (port taken, bad certificate).
  HttpServer(Api& api, HttpServerDef def);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  /// The bound port.
  int Port() const { return port_; }
  /// Serves on this thread until Stop().
  void Run();
  /// Serves on a thread of its own until Stop() or destruction.
  void Start();
  /// Stops serving; any thread.
  void Stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace server
