#include "storage/OpenStorage.h"

#include <string>

#include "storage/PostgresStorage.h"
#include "storage/SqliteStorage.h"

namespace server {

std::unique_ptr<Storage> OpenStorage(std::string_view address, std::size_t connections) {
    constexpr std::string_view kSqlite = "sqlite:";
    if (address.starts_with(kSqlite)) {
        std::string path(address.substr(kSqlite.size()));
        if (path.empty()) {
            throw StorageError("the database address sqlite: names no file");
        }
        return std::make_unique<SqliteStorage>(path);
    }
    if (address.starts_with("postgresql://") || address.starts_with("postgres://")) {
        return std::make_unique<PostgresStorage>(std::string(address), connections);
    }
    throw StorageError("a database address is sqlite:FILE or postgresql://...");
}

}  // namespace server
