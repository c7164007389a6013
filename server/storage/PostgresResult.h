// One statement's result, cleared when it goes.
#pragma once

#include <libpq-fe.h>

#include <cstdint>
#include <string>
#include <utility>

namespace server {

// Owns one PGresult and passes it on by moving; copying is barred because two owners would clear
// it twice. An empty object is valid, as PQclear accepts null.
class PostgresResult {
  public:
    explicit PostgresResult(PGresult* result = nullptr) : result_(result) {}
    ~PostgresResult() { PQclear(result_); }
    PostgresResult(const PostgresResult&) = delete;
    PostgresResult& operator=(const PostgresResult&) = delete;
    PostgresResult(PostgresResult&& other) noexcept : result_(std::exchange(other.result_, nullptr)) {}
    PostgresResult& operator=(PostgresResult&& other) noexcept {
        // The old result goes to other and is cleared when other is destroyed.
        std::swap(result_, other.result_);
        return *this;
    }

    explicit operator bool() const { return result_ != nullptr; }
    int Rows() const { return PQntuples(result_); }
    // SQL NULL reads as an empty string here, so IsNull is needed to tell them apart.
    std::string Text(int row, int column) const { return PQgetvalue(result_, row, column); }
    bool IsNull(int row, int column) const { return PQgetisnull(result_, row, column) != 0; }
    // Throws std::invalid_argument for NULL or other text without a number.
    std::int64_t Int(int row, int column) const { return std::stoll(Text(row, column)); }

  private:
    PGresult* result_;
};

}  // namespace server
