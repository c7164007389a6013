#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "api/ApiResponse.h"

namespace server {

// The files of a web site served beside the API (`stockpot-server serve --web DIR`), for the
// game's web build: the page talks to the server that served it, so it needs no cross-origin
// set-up. Every regular file below the folder is read once, at start (symbolic links and other
// kinds of entries are left out), so a request never touches the disk and no path can leave the
// folder. Each file gets its type from its name, and a gzip copy where that is smaller; answers
// are revalidated by the browser on every start (the site's service worker keeps the offline
// copy), and carry a content security policy that lets the page run its WebAssembly and nothing
// from elsewhere.
class StaticSite {
  public:
    static constexpr std::size_t kMaxFiles = 4096;
    static constexpr std::size_t kMaxBytes = 256u * 1024 * 1024;  // all files together

    // Reads the site; throws std::runtime_error saying why when the folder cannot be read or is
    // over the limits.
    static StaticSite Load(const std::filesystem::path& folder);

    // The answer to a GET or HEAD of `path` (without its query): the file, gzip-encoded when the
    // client takes gzip and that is smaller; nothing when the site has no such file. "/" is
    // "/index.html".
    std::optional<ApiResponse> Find(std::string_view path, bool acceptsGzip) const;

    // The media type of a file name (application/octet-stream for an unknown ending).
    static std::string TypeOf(std::string_view name);
    // Whether an Accept-Encoding header's value takes gzip.
    static bool TakesGzip(std::string_view acceptEncoding);

    std::size_t FileCount() const { return files_.size(); }

  private:
    struct File {
        std::string type;
        std::string body;
        std::string gzip;  // empty when compressing does not make it smaller
    };
    std::map<std::string, File, std::less<>> files_;
};

}  // namespace server
