#pragma once
// OpenStore: the store a --db argument names: "postgresql://..." (or "postgres://...") for
// PostgreSQL, anything else a SQLite file.
#include <memory>
#include <string>

#include "server/core/Store.h"

namespace server {

/// Opens the store; throws StoreError when it cannot.
std::unique_ptr<Store> OpenStore(const std::string& db, int poolSize = 4);

}  // namespace server
