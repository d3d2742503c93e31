#include <regex>

#include "server/PostgresScoreStore.h"
#include "server/ScoreStore.h"
#include "server/SqliteScoreStore.h"

namespace {

bool IsPostgresUri(const std::string& location) {
  return location.starts_with("postgresql://") || location.starts_with("postgres://");
}

}  // namespace

std::unique_ptr<ScoreStore> OpenScoreStore(const std::string& location,
                                           const StoreOptions& options) {
  if (IsPostgresUri(location)) return std::make_unique<PostgresScoreStore>(location, options);
  return std::make_unique<SqliteScoreStore>(location, options);
}

std::string ShownLocation(const std::string& location) {
  if (!IsPostgresUri(location)) return location;
  // "scheme://user:PASSWORD@host" and "...?password=PASSWORD&..."
  static const std::regex kUserPassword(R"(^([a-z]+://[^:/@?#]*):[^@/?#]*@)");
  static const std::regex kPasswordParameter(R"(([?&]password=)[^&#]*)");
  return std::regex_replace(std::regex_replace(location, kUserPassword, "$1:***@"),
                            kPasswordParameter, "$1***");
}
