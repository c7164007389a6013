/*
 * Loads a web folder into memory once and answers requests from that copy. Load walks the folder,
 * names each file's type with TypeOf, reads it, tries a gzip copy and files the result under its
 * URL path. Find looks a path up in that map and picks the plain or the packed body by the
 * acceptsGzip flag, the question TakesGzip answers for a header's value. Find changes nothing in
 * the site.
 */
#include "web/StaticSite.h"

#include <zlib.h>

#include <array>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace server {

namespace {

// The page runs its own script and WebAssembly, styles itself inline, and talks to this server
// only; nothing comes from elsewhere and no other site may frame it.
constexpr const char* kPolicy =
    "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self' 'unsafe-inline'; "
    "img-src 'self' data: blob:; connect-src 'self'; worker-src 'self'; manifest-src 'self'; "
    "frame-ancestors 'none'; base-uri 'none'; form-action 'self'";

// Packs the data in one call. An empty result means failure, and Load then keeps just the plain
// body.
std::string Gzip(const std::string& data) {
    z_stream z{};
    // 15 + 16: a gzip wrapper around the deflate stream.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
        return {};
    }
    // deflateBound gives the most the packed data can need, so a single deflate with Z_FINISH has
    // room to end the stream. It must follow deflateInit2, whose settings it uses.
    std::string out(deflateBound(&z, static_cast<uLong>(data.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    // uInt is narrower than size_t on 64-bit platforms; Load checks its kMaxBytes total before it
    // calls here, which keeps the size within range.
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return result == Z_STREAM_END ? out : std::string();
}

std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened has its fail bit set without being at its end, so it throws
    // here instead of passing as an empty file.
    if (!in.good() && !in.eof()) {
        throw std::runtime_error("cannot read " + file.string());
    }
    return text;
}

}  // namespace

std::string StaticSite::TypeOf(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kTypes{{
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".wasm", "application/wasm"},
        {".data", "application/octet-stream"},
        {".json", "application/json"},
        {".webmanifest", "application/manifest+json"},
        {".png", "image/png"},
        {".svg", "image/svg+xml"},
        {".css", "text/css; charset=utf-8"},
        {".ico", "image/x-icon"},
        {".txt", "text/plain; charset=utf-8"},
        {".ttf", "font/ttf"},
    }};
    // Compares the end of the name, case included: "app.json" does not end in ".js" and goes on to
    // ".json", while "A.PNG" matches none.
    for (const auto& [ending, type] : kTypes) {
        if (name.ends_with(ending)) {
            return std::string(type);
        }
    }
    return "application/octet-stream";
}

bool StaticSite::TakesGzip(std::string_view value) {
    // A list of codings, each perhaps with a weight; "gzip;q=0" refuses it.
    while (!value.empty()) {
        const std::size_t comma = value.find(',');
        std::string_view item = value.substr(0, comma);
        value = comma == std::string_view::npos ? std::string_view() : value.substr(comma + 1);
        // Blanks may follow a comma, as in "br, gzip"; without this the coding would be " gzip"
        // and match nothing.
        while (!item.empty() && (item.front() == ' ' || item.front() == '\t')) {
            item.remove_prefix(1);
        }
        const std::size_t semicolon = item.find(';');
        std::string_view coding = item.substr(0, semicolon);
        while (!coding.empty() && (coding.back() == ' ' || coding.back() == '\t')) {
            coding.remove_suffix(1);
        }
        if (coding != "gzip" && coding != "*") {
            continue;
        }
        if (semicolon == std::string_view::npos) {
            return true;
        }
        std::string_view weight = item.substr(semicolon + 1);
        const std::size_t q = weight.find("q=");
        if (q == std::string_view::npos) {
            return true;
        }
        // For "gzip;q=0.5" the weight is "0.5", and the 5 is outside the skipped characters, so
        // gzip is taken.
        weight = weight.substr(q + 2);
        // q=0, q=0.0, q=0.000 refuse; any other weight takes it.
        return weight.find_first_not_of("0. \t") != std::string_view::npos;
    }
    return false;
}

StaticSite StaticSite::Load(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        throw std::runtime_error("--web " + folder.string() + ": not a folder");
    }
    StaticSite site;
    std::size_t bytes = 0;
    std::filesystem::recursive_directory_iterator it(folder, std::filesystem::directory_options::none, ec);
    if (ec) {
        throw std::runtime_error("--web " + folder.string() + ": " + ec.message());
    }
    for (const std::filesystem::recursive_directory_iterator end; it != end; it.increment(ec)) {
        if (ec) {
            throw std::runtime_error("--web " + folder.string() + ": " + ec.message());
        }
        // is_regular_file follows links, so a link to a file would pass it; the link test has to
        // be made as well.
        if (it->is_symlink(ec) || !it->is_regular_file(ec)) {
            continue;
        }
        if (site.files_.size() >= kMaxFiles) {
            throw std::runtime_error("--web " + folder.string() + ": more than " + std::to_string(kMaxFiles) +
                                     " files");
        }
        // The path inside the folder, with forward slashes on every platform, so that it can serve
        // as a URL: "img/a.png" below the folder is filed as "/img/a.png".
        const std::string relative = it->path().lexically_relative(folder).generic_string();
        File file{TypeOf(relative), ReadWhole(it->path()), {}};
        // Only plain bodies count towards the limit, not the gzip copies. A file is already in
        // memory when it is added, but not yet compressed.
        bytes += file.body.size();
        if (bytes > kMaxBytes) {
            throw std::runtime_error("--web " + folder.string() + ": more than " +
                                     std::to_string(kMaxBytes / (1024 * 1024)) + " MiB of files");
        }
        std::string packed = Gzip(file.body);
        // An empty file stays plain, since the gzip header and trailer alone make its packed form
        // longer.
        if (!packed.empty() && packed.size() < file.body.size()) {
            file.gzip = std::move(packed);
        }
        site.files_.emplace("/" + relative, std::move(file));
    }
    return site;
}

std::optional<ApiResponse> StaticSite::Find(std::string_view path, bool acceptsGzip) const {
    if (path == "/") {
        path = "/index.html";
    }
    // The map's std::less<> compares a string_view with its keys directly. The path must match a
    // key exactly, so "/img/../index.html" finds nothing unless a file was filed under that very
    // name.
    const auto it = files_.find(path);
    if (it == files_.end()) {
        return std::nullopt;
    }
    const File& file = it->second;
    ApiResponse answer;
    answer.contentType = file.type;
    answer.cacheControl = "no-cache";
    answer.contentSecurityPolicy = kPolicy;
    if (acceptsGzip && !file.gzip.empty()) {
        answer.body = file.gzip;
        answer.contentEncoding = "gzip";
    } else {
        answer.body = file.body;
    }
    // Set for plain answers too: once a file has both forms, the body depends on the request's
    // Accept-Encoding, and a cache must keep them apart.
    answer.varyOnEncoding = !file.gzip.empty();
    return answer;
}

}  // namespace server
