// The web site beside the API (serve --web DIR): what is read from the folder, what each path
// answers, and the same site through the real server.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ServerTest.h"
#include "support/TempDir.h"
#include "web/StaticSite.h"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string Gunzip(const std::string& packed) {
    z_stream z{};
    inflateInit2(&z, 15 + 16);
    std::string out(1 << 20, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = static_cast<uInt>(packed.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    inflate(&z, Z_FINISH);
    out.resize(z.total_out);
    inflateEnd(&z);
    return out;
}

// A small site: a page, a large compressible program, a file in a sub-folder, and, outside the
// folder, a secret that a link inside points to.
class StaticSiteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Write(site / "index.html", "<!doctype html><title>game</title>");
        Write(site / "stockpot.wasm", std::string(100000, 'w'));
        Write(site / "icons" / "icon-192.png", "\x89PNG");
        Write(fs::path(dir.Path()) / "secret.txt", "not for the web");
        fs::create_symlink(fs::path(dir.Path()) / "secret.txt", site / "secret.txt");
    }

    testsupport::TempDir dir{"stockpot-site-"};
    fs::path site = fs::path(dir.Path()) / "site";
};

TEST_F(StaticSiteTest, ServesTheFolderFilesWithTheirTypesAndNothingElse) {
    const server::StaticSite s = server::StaticSite::Load(site);
    EXPECT_EQ(s.FileCount(), 3u);  // the link is left out

    const auto page = s.Find("/", false);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->body, "<!doctype html><title>game</title>");
    EXPECT_EQ(page->contentType, "text/html; charset=utf-8");
    EXPECT_EQ(page->cacheControl, "no-cache");
    EXPECT_NE(page->contentSecurityPolicy.find("'wasm-unsafe-eval'"), std::string::npos);

    const auto icon = s.Find("/icons/icon-192.png", true);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->contentType, "image/png");

    for (const char* path : {"/secret.txt", "/../secret.txt", "/icons/../../secret.txt", "/nothing.js",
                             "index.html", "/icons", "//index.html"}) {
        EXPECT_FALSE(s.Find(path, true)) << path;
    }
}

TEST_F(StaticSiteTest, CompressesForClientsThatTakeGzip) {
    const server::StaticSite s = server::StaticSite::Load(site);
    const auto plain = s.Find("/stockpot.wasm", false);
    const auto packed = s.Find("/stockpot.wasm", true);
    ASSERT_TRUE(plain && packed);
    EXPECT_EQ(plain->contentType, "application/wasm");
    EXPECT_TRUE(plain->contentEncoding.empty());
    EXPECT_EQ(plain->body.size(), 100000u);
    EXPECT_EQ(packed->contentEncoding, "gzip");
    EXPECT_LT(packed->body.size(), 1000u);
    EXPECT_EQ(Gunzip(packed->body), plain->body);
    EXPECT_TRUE(plain->varyOnEncoding && packed->varyOnEncoding);
    // A file that compression would not shrink goes as it is, whatever the client takes.
    const auto icon = s.Find("/icons/icon-192.png", true);
    ASSERT_TRUE(icon);
    EXPECT_TRUE(icon->contentEncoding.empty());
    EXPECT_EQ(icon->body, "\x89PNG");
}

TEST(StaticSiteRules, AcceptEncodingAndTypes) {
    const struct {
        const char* header;
        bool gzip;
    } encodings[] = {
        {"gzip, deflate, br", true}, {"br;q=1.0, gzip;q=0.8", true}, {"*", true}, {"gzip;q=0", false},
        {"gzip; q=0.000", false},    {"deflate, br", false},         {"", false}, {"xgzip", false},
        {"identity", false},
    };
    for (const auto& e : encodings) {
        EXPECT_EQ(server::StaticSite::TakesGzip(e.header), e.gzip) << e.header;
    }
    EXPECT_EQ(server::StaticSite::TypeOf("sw.js"), "text/javascript; charset=utf-8");
    EXPECT_EQ(server::StaticSite::TypeOf("manifest.webmanifest"), "application/manifest+json");
    EXPECT_EQ(server::StaticSite::TypeOf("stockpot.data"), "application/octet-stream");
    EXPECT_EQ(server::StaticSite::TypeOf("README"), "application/octet-stream");
}

TEST(StaticSiteRules, AFolderThatCannotBeServedIsRefusedAtStart) {
    testsupport::TempDir dir("stockpot-site-");
    EXPECT_THROW(server::StaticSite::Load(fs::path(dir.Path()) / "missing"), std::runtime_error);
    Write(fs::path(dir.Path()) / "file", "x");
    EXPECT_THROW(server::StaticSite::Load(fs::path(dir.Path()) / "file"), std::runtime_error);
}

// Through the real server: the site's files at their paths, the API's exchanges where they were.
class ServedSiteTest : public servertest::ServerTest {};

TEST_P(ServedSiteTest, TheSiteIsServedBesideTheApi) {
    testsupport::TempDir dir("stockpot-site-");
    Write(fs::path(dir.Path()) / "index.html", "<!doctype html><p>game</p>");
    Write(fs::path(dir.Path()) / "stockpot.wasm", std::string(50000, 'w'));
    testsupport::ServerProcess& served = Start({"--web", dir.Path()});

    const servertest::Answer page = Get("/", &served);
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.body, "<!doctype html><p>game</p>");
    EXPECT_EQ(page.contentType, "text/html; charset=utf-8");

    httplib::Client client(served.Host(), served.Port());
    const httplib::Headers gzip{{"Accept-Encoding", "gzip"}};
    const auto wasm = client.Get("/stockpot.wasm", gzip);
    ASSERT_TRUE(wasm);
    EXPECT_EQ(wasm->status, 200);
    EXPECT_EQ(wasm->get_header_value("Content-Type"), "application/wasm");
    EXPECT_EQ(wasm->get_header_value("Content-Encoding"), "gzip");
    EXPECT_EQ(wasm->get_header_value("Vary"), "Accept-Encoding");
    EXPECT_EQ(wasm->body, std::string(50000, 'w'));  // the client unpacks it

    // The exchanges answer as before, and what the site lacks is the API's own "no such path".
    EXPECT_EQ(Get("/healthz", &served).Code(), 0);
    EXPECT_EQ(Get("/missing.js", &served).status, 404);
    EXPECT_EQ(Get("/missing.js", &served).Code(), 8);
    // Files are only read: a POST to one is no exchange.
    EXPECT_EQ(PostBody("/index.html", "a=b", "application/x-www-form-urlencoded", &served).status, 404);
}

INSTANTIATE_TEST_SUITE_P(Backends, ServedSiteTest, ::testing::Values(servertest::Backend::kSqlite),
                         servertest::BackendName);

}  // namespace
