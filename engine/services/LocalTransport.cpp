/*
 * Answers requests by calling the server's own Api object directly, with no socket between. Open
 * builds the store, the service and the Api in that order, and Exchange refuses to work until that
 * has succeeded.
 */
#include "engine/services/LocalTransport.h"

#include "engine/services/ServicesError.h"
#include "server/core/Api.h"
#include "server/core/Crypto.h"
#include "server/core/NameRules.h"
#include "server/core/Service.h"
#include "server/core/SqliteStore.h"

namespace engine {

// The Api is built over the service, so it is declared after it and destroyed before it.
struct LocalTransport::Impl {
  std::unique_ptr<server::Service> service;
  std::unique_ptr<server::Api> api;
};

// Only stores its arguments; the database is touched in Open, so a failure there surfaces from
// Initialize.
LocalTransport::LocalTransport(std::filesystem::path database, std::string forbiddenWords)
    : impl_(std::make_unique<Impl>()), database_(std::move(database)), forbiddenWords_(std::move(forbiddenWords)) {}

LocalTransport::~LocalTransport() = default;

void LocalTransport::Open() {
  // `api` is set last and so marks a completed Open; a repeated call changes nothing.
  if (impl_->api) return;
  try {
    server::ServiceDef def;
    // Tokens live only as long as the process: the client signs in again at every start.
    def.signingKey = server::Crypto::RandomBytes(32);
    def.names.forbiddenWords = server::NameRules::ParseWordList(forbiddenWords_);
    auto store = std::make_unique<server::SqliteStore>(database_);
    impl_->service = std::make_unique<server::Service>(std::move(store), std::move(def));
    server::ApiDef api;
    api.perAddress = {};  // one player on one machine: nothing to limit
    api.perPlayer = {};
    impl_->api = std::make_unique<server::Api>(*impl_->service, api);
  } catch (const std::exception& e) {
    // The service may exist although the Api failed; dropping it lets a later Open start from
    // nothing.
    impl_->service.reset();
    throw ServicesError("unavailable", 0, std::string("Cannot open the local game services: ") + e.what());
  }
}

ServicesResponse LocalTransport::Exchange(const ServicesRequest& request) {
  if (!impl_->api) throw ServicesError("unavailable", 0, "The local game services are not open");
  server::Request r;
  r.method = request.method;
  r.path = request.path;
  r.query = request.query;
  r.body = request.body;
  // Given in the form of an HTTP Authorization header, just as HttpTransport sends it.
  if (!request.bearer.empty()) r.authorization = "Bearer " + request.bearer;
  r.remoteAddress = "local";
  server::Response res = impl_->api->Handle(r);
  return ServicesResponse{res.status, std::move(res.body)};
}

}  // namespace engine
