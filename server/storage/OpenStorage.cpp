/*
 * Picks the storage back end from the prefix of the database address and returns it as an owned
 * Storage. The overload that takes a connection count fills in default PostgresSettings and
 * forwards to the other one, so the choice is made in one place.
 */
#include "storage/OpenStorage.h"

#include <string>

#include "storage/PostgresStorage.h"
#include "storage/SqliteStorage.h"

namespace server {

std::unique_ptr<Storage> OpenStorage(std::string_view address, std::size_t connections) {
    PostgresSettings postgres;
    postgres.connections = connections;
    return OpenStorage(address, postgres);
}

std::unique_ptr<Storage> OpenStorage(std::string_view address, const PostgresSettings& postgres) {
    constexpr std::string_view kSqlite = "sqlite:";
    if (address.starts_with(kSqlite)) {
        // The rest after the prefix is the path as written: sqlite:game.db opens game.db.
        std::string path(address.substr(kSqlite.size()));
        if (path.empty()) {
            throw StorageError("the database address sqlite: names no file");
        }
        return std::make_unique<SqliteStorage>(path);
    }
    if (address.starts_with("postgresql://") || address.starts_with("postgres://")) {
        return std::make_unique<PostgresStorage>(address, postgres);
    }
    throw StorageError("a database address is sqlite:FILE or postgresql://...");
}

}  // namespace server
