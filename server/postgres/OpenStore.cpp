/*
 * Tests the prefix at position 0, case-sensitively; poolSize matters for PostgreSQL alone, as the
 * SQLite store takes no such argument.
 */
#include "server/postgres/OpenStore.h"

#include "server/core/SqliteStore.h"
#include "server/postgres/PostgresStore.h"

namespace server {

std::unique_ptr<Store> OpenStore(const std::string& db, int poolSize) {
  if (db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0)
    return std::make_unique<PostgresStore>(db, poolSize);
  return std::make_unique<SqliteStore>(db);
}

}  // namespace server
