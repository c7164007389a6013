// stockpot-sim account against the real server: the password on standard input, the record on
// standard output without the token, and the server's message on refusal.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/CredentialStore.h"
#include "engine/platform/InstanceLock.h"
#include "shell/net/Base64.h"
#include "shell/support/BrokenServer.h"
#include "shell/support/LiveServer.h"
#include "support/TempDir.h"

namespace shell::test {
namespace {

// A status of -1 means the pipes could not be made or the program did not exit by itself, so a
// crash cannot pass for the exit code 1 of a refusal.
struct SimRun {
    int status = -1;
    std::string out;  // standard output and standard error
};

// Runs stockpot-sim with an argument vector, `input` on its standard input.
SimRun Sim(const std::vector<std::string>& args, const std::string& input) {
    // The parent writes to in[1] and the child reads in[0]; the child writes to out[1] and the
    // parent reads out[0].
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) {
        return {};
    }
    const pid_t pid = ::fork();
    // The child closes its copy of in[1], or it would keep its own standard input open and wait
    // for an end that cannot come. Exit code 127 marks a program that could not be started.
    if (pid == 0) {
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::dup2(out[1], 2);
        ::close(in[1]);
        ::close(out[0]);
        std::vector<std::string> all{STOCKPOT_SIM};
        all.insert(all.end(), args.begin(), args.end());
        // These pointers reach into the strings of `all`, so that vector must be complete before
        // the loop and stay unchanged until execv, which also needs the closing null pointer.
        std::vector<char*> argv;
        for (std::string& a : all) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    (void)!::write(in[1], input.data(), input.size());
    ::close(in[1]);
    SimRun run;
    char buffer[4096];
    // Reading ends when the last write end of the pipe is closed, which is why the parent closed
    // its own out[1]. It has to come before waitpid: a child with more output than the pipe holds
    // would block and not exit.
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) {
        run.out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(AccountCommand, RegistersLogsInUploadsQueriesAndDeletes) {
    LiveServer server;
    testsupport::TempDir data("stockpot-sim-account");
    // The newline ends the password line as if typed; the searches further down look for the text
    // without it.
    const std::string password = "Cli-secret-pw-99\n";
    auto account = [&](const std::string& action, const std::string& email = "cli@example.com") {
        return Sim({"account", "--server", server.Url(), action, "--email", email, "--data-dir", data.Path()},
                   password);
    };

    const SimRun registered = account("register");
    ASSERT_EQ(registered.status, 0) << registered.out;
    // With exceptions off, unreadable text gives a discarded value that fails the next check.
    // Standard error is in the same text, so a stray message there would fail it too.
    const auto record = nlohmann::json::parse(registered.out, nullptr, false);
    ASSERT_TRUE(record.is_object()) << registered.out;
    EXPECT_FALSE(record.contains("token"));
    EXPECT_NE(record.value("userid", ""), "");

    const SimRun upload = account("upload");
    EXPECT_EQ(upload.status, 0) << upload.out;
    // The grant names the account by its e-mail address, so it has to follow the registration.
    server.Grant("cli@example.com", 5);
    const SimRun topups = account("topups");
    ASSERT_EQ(topups.status, 0) << topups.out;
    EXPECT_EQ(nlohmann::json::parse(topups.out, nullptr, false).value("gem", 0), 5);
    const SimRun login = account("login");
    ASSERT_EQ(login.status, 0) << login.out;

    const SimRun refused = account("login", "nobody@example.com");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.out.find("stockpot-sim: "), std::string::npos);

    EXPECT_EQ(account("delete").status, 0);
    // The same log-in succeeded before the deletion, so its failure now shows that the account is
    // gone.
    EXPECT_EQ(account("login").status, 1);

    for (const SimRun* r : {&registered, &topups, &login, &refused}) {
        EXPECT_EQ(r->out.find("Cli-secret-pw-99"), std::string::npos);
    }
    EXPECT_EQ(server.process->LogText().find("Cli-secret-pw-99"), std::string::npos);

    // Empty input closes the pipe at once, so the program meets the end of its input instead of a
    // password.
    const SimRun noPassword = Sim({"account", "--server", server.Url(), "login", "--email", "a@b.c"}, "");
    EXPECT_EQ(noPassword.status, 1);
    EXPECT_NE(noPassword.out.find("standard input"), std::string::npos);
}

TEST(AccountCommand, TopUpsAreCreditedToTheFolderOnceAsPendingGemsWithTheirStamp) {
    LiveServer server;
    testsupport::TempDir data("stockpot-sim-topups");
    auto account = [&](const std::string& action) {
        return Sim({"account", "--server", server.Url(), action, "--email", "gems@example.com", "--data-dir",
                    data.Path()},
                   "Gems-secret-pw-7\n");
    };
    ASSERT_EQ(account("register").status, 0);
    server.Grant("gems@example.com", 5);
    server.Grant("gems@example.com", 7);
    auto record = [](const SimRun& run) { return nlohmann::json::parse(run.out, nullptr, false); };

    const SimRun first = account("topups");
    ASSERT_EQ(first.status, 0) << first.out;
    // Both grants arrive in one call, 5 + 7 = 12. The default of -1 keeps a missing member from
    // passing for a credit of 0 further down.
    EXPECT_EQ(record(first).value("credited_gems", -1), 12) << first.out;
    EXPECT_EQ(record(first).value("pending_gems", -1), 12) << first.out;

    // The stamp went in with the gems: the same top-ups are not credited again.
    const SimRun second = account("topups");
    ASSERT_EQ(second.status, 0) << second.out;
    EXPECT_EQ(record(second).value("credited_gems", -1), 0) << second.out;
    // Nothing was added, yet the 12 gems of the first call still wait in the folder.
    EXPECT_EQ(record(second).value("pending_gems", -1), 12) << second.out;

    // A later grant adds to what waits, and the folder's store holds both on disk.
    server.Grant("gems@example.com", 1);
    const SimRun third = account("topups");
    EXPECT_EQ(record(third).value("credited_gems", -1), 1) << third.out;
    // 12 waiting + 1 new = 13, while the credited figure covers this call alone.
    EXPECT_EQ(record(third).value("pending_gems", -1), 13) << third.out;
}

TEST(AccountCommand, LeavesAFolderAGameHoldsAsItIs) {
    LiveServer server;
    testsupport::TempDir data("stockpot-sim-locked");
    // Held as a running game holds its data folder.
    std::string error;
    bool held = false;
    // The lock is kept in a variable of the test so that it is still held while the other process
    // runs.
    const auto game = engine::InstanceLock::Acquire(
        (std::filesystem::path(data.Path()) / "stockpot.lock").string(), error, held);
    ASSERT_NE(game, nullptr) << error;
    const SimRun run = Sim({"account", "--server", server.Url(), "register", "--email", "locked@example.com",
                            "--data-dir", data.Path()},
                           "Locked-pw-12345\n");
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("already running"), std::string::npos) << run.out;
    // No credentials file may appear: the command has to give up before it saves an account into
    // the held folder.
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::path(data.Path()) / engine::CredentialStore::kFileName));
}

TEST(AccountCommand, ALogInWhoseSavedCopyIsNotUtf8TextIsRefusedWithoutACrash) {
    // The zero byte is added as a character, because a string built from a plain literal would end
    // there. In the second copy \xc3 opens a two-byte UTF-8 sequence, but \x28 is an ordinary
    // bracket and cannot continue it.
    for (const std::string& copy :
         {std::string("{\"a\":\"x") + '\0' + "\"}", std::string("{\"a\":\"\xc3\x28\"}")}) {
        // Base64 carries the raw bytes through an answer that is itself valid JSON, so the trouble
        // starts when the copy is decoded.
        BrokenServer server(
            BrokenServer::Mode::Fixed,
            R"({"code":0,"msg":"","userid":7,"token":"t","config":")" + Base64::Encode(copy) + R"("})");
        testsupport::TempDir data("stockpot-sim-bad-copy");
        const SimRun run = Sim({"account", "--server", server.Url(), "login", "--email", "a@example.com",
                                "--data-dir", data.Path()},
                               "Some-pw-12345\n");
        // The log-in itself still counts as done, with exit code 0; the unusable copy is reported
        // in the output.
        EXPECT_EQ(run.status, 0) << run.out;
        EXPECT_NE(run.out.find("not UTF-8"), std::string::npos) << run.out;
    }
}

}  // namespace
}  // namespace shell::test
