// The libpq connection parameters of a PostgreSQL address: the user's own (from a URL or a
// key=value string) with the server's deadlines and keepalives added where the user set none.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "storage/PostgresSettings.h"

namespace server {

class PostgresOptions {
  public:
    // Throws StorageError when the address cannot be parsed.
    PostgresOptions(std::string_view conninfo, const PostgresSettings& settings);

    const std::vector<std::pair<std::string, std::string>>& Parameters() const { return parameters_; }
    // The value of a parameter, empty when it is not set.
    std::string Value(std::string_view keyword) const;
    // The deadline of a connect: the user's connect_timeout when the address sets one (0: none),
    // else the settings'.
    std::chrono::milliseconds ConnectTimeout() const { return connectTimeout_; }
    // False when the user's `options` already set a statement_timeout of their own.
    bool SetsStatementTimeout() const { return setsStatementTimeout_; }

  private:
    std::vector<std::pair<std::string, std::string>> parameters_;
    std::chrono::milliseconds connectTimeout_;
    bool setsStatementTimeout_ = true;
};

}  // namespace server
