/*
 * Turns one ServicesRequest into a blocking HTTP exchange over a client kept between calls, and
 * maps transport failures to ServicesError codes. An HTTP error status is not a failure here: it
 * is returned for the caller to judge. Exchange is meant for a worker thread, while Cancel comes
 * from another thread to end it.
 */
#include "engine/services/HttpTransport.h"

#include <httplib.h>

#include "engine/services/ServicesAnswers.h"
#include "engine/services/ServicesError.h"

namespace engine {

struct HttpTransport::Impl {
  explicit Impl(const std::string& origin) : client(origin) {}
  httplib::Client client;
};

HttpTransport::HttpTransport(std::string origin, std::chrono::milliseconds connectTimeout,
                             std::chrono::milliseconds readTimeout, std::string caFile)
    : impl_(std::make_unique<Impl>(origin)), origin_(std::move(origin)) {
  auto& c = impl_->client;
  c.set_connection_timeout(connectTimeout);
  c.set_read_timeout(readTimeout);
  c.set_write_timeout(readTimeout);
  c.set_keep_alive(true);
  if (origin_.rfind("https://", 0) == 0) {
    c.enable_server_certificate_verification(true);
    if (!caFile.empty()) c.set_ca_cert_path(caFile.c_str());
  }
}

HttpTransport::~HttpTransport() = default;

// Stopping the client closes its socket, so a send blocked on the worker returns with an error.
void HttpTransport::Cancel() { impl_->client.stop(); }

ServicesResponse HttpTransport::Exchange(const ServicesRequest& request) {
  httplib::Request req;
  req.method = request.method;
  req.path = request.path;
  // The first pair gets "?" and later ones "&": offset 0 and limit 10 give "?offset=0&limit=10".
  for (std::size_t i = 0; i < request.query.size(); ++i)
    req.path += (i ? "&" : "?") + PercentEncode(request.query[i].first) + "=" + PercentEncode(request.query[i].second);
  if (!request.bearer.empty()) req.set_header("Authorization", "Bearer " + request.bearer);
  if (!request.body.empty() || request.method != "GET") {
    req.body = request.body;
    req.set_header("Content-Type", "application/json");
  }
  std::string body;
  bool tooLarge = false;
  req.content_receiver = [&](const char* data, std::size_t n, std::uint64_t, std::uint64_t) {
    // Tested before appending, so `body` never grows past the limit; returning false aborts the
    // transfer.
    if (body.size() + n > ServicesAnswers::kMaxAnswerBytes) {
      tooLarge = true;
      return false;
    }
    body.append(data, n);
    return true;
  };
  httplib::Result result = impl_->client.send(req);
  const std::string what = request.method + " " + request.path;
  // Must come before the test of `result`: an aborted transfer also makes the send fail, and would
  // be reported as a network error.
  if (tooLarge) throw ServicesError("bad_answer", 0, "The answer to " + what + " is too large");
  if (!result) {
    auto error = result.error();
    if (error == httplib::Error::Read || error == httplib::Error::Write || error == httplib::Error::ConnectionTimeout)
      throw ServicesError("timeout", 0, "Request timed out: " + what + " at " + origin_);
    throw ServicesError("network", 0, "Cannot reach " + origin_ + " (" + httplib::to_string(error) + "): " + what);
  }
  return ServicesResponse{result->status, std::move(body)};
}

}  // namespace engine
