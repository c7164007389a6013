#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "storage/PostgresSettings.h"
#include "storage/Storage.h"

namespace server {

// Opens the storage a database address names: `sqlite:FILE`, or `postgresql://...` /
// `postgres://...` (a libpq URL). Throws StorageError for an address of neither kind or a database
// that cannot be opened.
std::unique_ptr<Storage> OpenStorage(std::string_view address, std::size_t connections);
// The same, with the PostgreSQL pool's size and deadlines (SQLite takes none of them).
std::unique_ptr<Storage> OpenStorage(std::string_view address, const PostgresSettings& postgres);

}  // namespace server
