// An https server whose certificate nobody vouches for is refused: the client checks
// certificates, so a stranger on the way cannot pose as the game server.

#include <wire/Wire.h>

#include "shell/support/ShellFixture.h"
#include "support/ServerProcess.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace shell::test {
namespace {

TEST_F(ShellFixture, AServerWithAnUntrustedCertificateIsNotTalkedTo) {
    testsupport::TempDir folder("stockpot-shell-tls");
    std::string output;
    const int made = testsupport::Subprocess::Run(
        {"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1", "-days", "1",
         "-keyout", folder.Path() + "/key.pem", "-out", folder.Path() + "/cert.pem"},
        &output);
    if (made != 0) {
        GTEST_SKIP() << "openssl could not make a test certificate: " << output;
    }
    testsupport::ServerOptions options;
    options.extraArgs = {"--tls-cert", folder.Path() + "/cert.pem", "--tls-key", folder.Path() + "/key.pem"};
    testsupport::ServerProcess server(options);
    ASSERT_TRUE(server.Tls());
    HttpDataManager::UrlHost = "https://" + server.Host() + ":" + std::to_string(server.Port());

    std::optional<ServerResult<register_Json>> result;
    HttpDataManager::instance().UserRegister("tls@example.com", "Tls-password-1",
                                             [&](const ServerResult<register_Json>& r) { result = r; });
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->failure, NetFailure::NoConnection);
    EXPECT_NE(result->detail.find("certificate"), std::string::npos) << result->detail;  // for the log
    EXPECT_TRUE(face.tips.empty());
    EXPECT_EQ(server.LogText().find("/api/v1/register"), std::string::npos);  // nothing reached it
}

}  // namespace
}  // namespace shell::test
