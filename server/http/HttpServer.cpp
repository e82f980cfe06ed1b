/*
 * Adapts httplib to Api: the constructor configures the server, copies each routed request into a
 * Request, hands it to Api::Handle and writes the Response back. It also binds the port, so
 * address errors appear before Run or Start begins serving. The handlers keep a reference to the
 * Api, which must outlive this object.
 */
#include "server/http/HttpServer.h"

#include <httplib.h>

#include <stdexcept>

namespace server {

struct HttpServer::Impl {
  // Held by base pointer, so it can be a plain server or an SSLServer.
  std::unique_ptr<httplib::Server> http;
};

namespace {

void Answer(const Response& r, httplib::Response& res) {
  res.status = r.status;
  if (r.retryAfter > 0) res.set_header("Retry-After", std::to_string(r.retryAfter));
  res.set_content(r.body, "application/json");
}

}  // namespace

HttpServer::HttpServer(Api& api, HttpServerDef def) : impl_(std::make_unique<Impl>()) {
  if (!def.certFile.empty() || !def.keyFile.empty()) {
    if (def.certFile.empty() || def.keyFile.empty())
      throw std::runtime_error("HTTPS needs both a certificate (--cert) and its key (--tls-key)");
    auto tls = std::make_unique<httplib::SSLServer>(def.certFile.c_str(), def.keyFile.c_str());
    // The SSLServer constructor does not throw on a bad file; is_valid is how it reports one.
    if (!tls->is_valid()) throw std::runtime_error("cannot load the certificate " + def.certFile + " or its key");
    impl_->http = std::move(tls);
  } else {
    impl_->http = std::make_unique<httplib::Server>();
  }
  httplib::Server& http = *impl_->http;
  const int threads = def.threads > 0 ? def.threads : 1;
  // httplib takes ownership of the returned pool. A thread count of 0 or below has become 1 above.
  http.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
  http.set_payload_max_length(api.MaxBodyBytes());
  http.set_read_timeout(10);
  http.set_write_timeout(10);

  auto handle = [&api](const httplib::Request& req, httplib::Response& res) {
    Request r;
    r.method = req.method;
    r.path = req.path;
    for (const auto& [k, v] : req.params) r.query.emplace_back(k, v);
    r.authorization = req.get_header_value("Authorization");
    r.body = req.body;
    r.remoteAddress = req.remote_addr;
    Answer(api.Handle(r), res);
  };
  // The pattern matches every path, leaving routing and unknown paths to Api.
  http.Get(".*", handle);
  http.Post(".*", handle);
  http.Put(".*", handle);
  http.Delete(".*", handle);
  http.Patch(".*", handle);
  // What httplib answers itself (a body over the limit, a method it does not route) is JSON too.
  http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    // Error statuses set by Api pass through here too; their bodies must be kept.
    if (!res.body.empty()) return;
    if (res.status == 413) Answer(Api::Error(413, "payload_too_large", "the body is too large"), res);
    else if (res.status == 404) Answer(Api::Error(404, "not_found", "no such resource"), res);
    else Answer(Api::Error(res.status, "bad_request", "the request cannot be served"), res);
  });
  if (def.accessLog) {
    auto log = def.accessLog;
    http.set_logger([log](const httplib::Request& req, const httplib::Response& res) {
      log(req.remote_addr + " " + req.method + " " + req.path + " " + std::to_string(res.status) + " " +
          std::to_string(res.body.size()));
    });
  }
  if (def.port == 0) {
    port_ = http.bind_to_any_port(def.host);
    // With port 0 the system picks the port, and a negative result means the bind failed.
    if (port_ < 0) throw std::runtime_error("cannot listen on " + def.host);
  } else {
    if (!http.bind_to_port(def.host, def.port))
      throw std::runtime_error("cannot listen on " + def.host + ":" + std::to_string(def.port));
    port_ = def.port;
  }
}

HttpServer::~HttpServer() {
  Stop();
  // Destroying a std::thread that is still joinable would terminate the process.
  if (thread_.joinable()) thread_.join();
}

void HttpServer::Run() { impl_->http->listen_after_bind(); }

void HttpServer::Start() {
  // Must not be called again while thread_ is joinable: assigning over it terminates the process.
  thread_ = std::thread([this] { impl_->http->listen_after_bind(); });
}

void HttpServer::Stop() { impl_->http->stop(); }

}  // namespace server
