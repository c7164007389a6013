/*
 * Runs a private PostgreSQL server for tests. The constructor finds the programs, hands the folder
 * to the postgres user when running as root, then runs initdb and pg_ctl start in that order; the
 * destructor stops the server. Databases get numbered names, and their addresses carry the socket
 * folder as host. Questions about server processes go through psql or /proc, and those about one
 * database use the name cut back out of its address.
 */
#include "support/PostgresCluster.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "support/Subprocess.h"

namespace testsupport {

namespace {

// The bin folder of the newest PostgreSQL installed the Debian way.
std::string FindBinFolder() {
    std::vector<std::filesystem::path> found;
    std::error_code error;
    // With the error_code argument a missing folder gives an empty loop instead of an exception,
    // so the caller gets the message below.
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", error)) {
        if (std::filesystem::exists(entry.path() / "bin" / "initdb")) {
            found.push_back(entry.path() / "bin");
        }
    }
    if (found.empty()) {
        throw std::runtime_error(
            "PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/initdb): install the Debian packages "
            "postgresql and libpq-dev (./scripts/test does)");
    }
    // Compares the version folders as numbers, since as text 9 would sort after 16. For
    // /usr/lib/postgresql/16/bin the parent's name is 16.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return std::stoi(a.parent_path().filename().string()) <
               std::stoi(b.parent_path().filename().string());
    });
    return found.back().string();
}

// The database name of an address CreateDatabase made: postgresql:///NAME?...
std::string DatabaseName(const std::string& address) {
    constexpr std::string_view kPrefix = "postgresql:///";
    if (!address.starts_with(kPrefix)) {
        throw std::runtime_error("not an address of this cluster: " + address);
    }
    std::string rest = address.substr(kPrefix.size());
    return rest.substr(0, rest.find('?'));
}

// The parent process id from /proc/PID/stat ("pid (name) state ppid ..."), -1 when unreadable.
pid_t ParentOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The program name may itself hold spaces and parentheses, so the fields are counted from the
    // last closing one: "42 (a) b) S 7" leaves "S 7", and the parent is 7.
    std::size_t close = stat.rfind(')');
    if (close == std::string::npos) {
        return -1;
    }
    std::istringstream fields(stat.substr(close + 1));
    std::string state;
    pid_t parent = -1;
    fields >> state >> parent;
    return parent;
}

}  // namespace

PostgresCluster::PostgresCluster(bool durable)
    : folder_(std::make_unique<TempDir>("stockpot-pg")), bin_(FindBinFolder()) {
    if (geteuid() == 0) {
        passwd* user = getpwnam("postgres");
        if (!user) {
            throw std::runtime_error(
                "running as root, but there is no postgres system user to run PostgreSQL as");
        }
        // initdb makes the data folder inside this one as the postgres user, so the folder has to
        // change hands before it runs.
        if (chown(folder_->Path().c_str(), user->pw_uid, user->pw_gid) != 0) {
            throw std::runtime_error("cannot hand " + folder_->Path() + " to the postgres user");
        }
        asPostgresUser_ = true;
    }
    chmod(folder_->Path().c_str(), 0700);
    // Trust authentication lets the later psql and createdb calls connect as the database user
    // postgres without a password, whichever system user runs them.
    RunOrThrow(AsOwner({bin_ + "/initdb", "-D", DataFolder(), "-U", "postgres", "-A", "trust", "-E", "UTF8",
                        "--no-instructions"}),
               "initdb");
    // pg_ctl takes the server's options as one string. The empty listen_addresses turns TCP off
    // and -k puts the socket in the folder, so the port only names the socket file and clusters in
    // different folders can use the same one.
    std::string settings = "-c listen_addresses='' -k " + folder_->Path() + " -p " + std::to_string(port_);
    if (!durable) {
        settings += " -c fsync=off -c synchronous_commit=off -c full_page_writes=off";
    }
    settings += " -c max_connections=300";
    // With -w pg_ctl returns once the server accepts connections, or fails after 60 seconds, so
    // CreateDatabase can be called straight after construction.
    RunOrThrow(AsOwner({bin_ + "/pg_ctl", "-D", DataFolder(), "-l", folder_->Path() + "/postgres.log", "-w",
                        "-t", "60", "-o", settings, "start"}),
               "pg_ctl start");
    started_ = true;
}

PostgresCluster::~PostgresCluster() {
    if (started_) {
        std::string ignored;
        // Members are destroyed after this body, so the server stops while folder_ still exists.
        // Fast mode disconnects clients instead of waiting for them to leave.
        Subprocess::Run(AsOwner({bin_ + "/pg_ctl", "-D", DataFolder(), "-m", "fast", "-w", "stop"}),
                        &ignored);
    }
}

// Used for initdb and pg_ctl, which must run as the owner of the data folder. The client programs
// only need the socket and run as the current user.
std::vector<std::string> PostgresCluster::AsOwner(std::vector<std::string> argv) const {
    if (asPostgresUser_) {
        argv.insert(argv.begin(), {"runuser", "-u", "postgres", "--"});
    }
    return argv;
}

void PostgresCluster::RunOrThrow(const std::vector<std::string>& argv, const std::string& what) const {
    std::string output;
    int status = Subprocess::Run(argv, &output);
    if (status != 0) {
        throw std::runtime_error(what + " failed (status " + std::to_string(status) + "):\n" + output);
    }
}

std::string PostgresCluster::CreateDatabase() {
    // The counter is raised first, so the names run stockpot1, stockpot2 and so on, without
    // repeats in one cluster.
    std::string name = "stockpot" + std::to_string(++databases_);
    RunOrThrow(
        {bin_ + "/createdb", "-h", folder_->Path(), "-p", std::to_string(port_), "-U", "postgres", name},
        "createdb");
    return "postgresql:///" + name + "?host=" + folder_->Path() + "&port=" + std::to_string(port_) +
           "&user=postgres";
}

void PostgresCluster::Flush() const {
    // CHECKPOINT returns after the log is flushed and the changed pages are written to the data
    // files.
    RunOrThrow({bin_ + "/psql", "-h", folder_->Path(), "-p", std::to_string(port_), "-U", "postgres", "-d",
                "postgres", "-q", "-c", "CHECKPOINT"},
               "psql CHECKPOINT");
}

}  // namespace testsupport

namespace testsupport {

std::string PostgresCluster::Sql(const std::string& statement) const {
    std::string output;
    // -X skips the user's psqlrc; -q, -A and -t drop messages, padding and headings. What is left
    // is one bare row a line, which BackendPids can parse as numbers.
    std::vector<std::string> argv{bin_ + "/psql",
                                  "-h",
                                  folder_->Path(),
                                  "-p",
                                  std::to_string(port_),
                                  "-U",
                                  "postgres",
                                  "-d",
                                  "postgres",
                                  "-X",
                                  "-q",
                                  "-A",
                                  "-t",
                                  "-c",
                                  statement};
    if (Subprocess::Run(argv, &output) != 0) {
        throw std::runtime_error("psql failed on " + statement + ":\n" + output);
    }
    return output;
}

std::vector<pid_t> PostgresCluster::ProcessIds() const {
    // The first line of postmaster.pid holds the postmaster's process id.
    std::ifstream in(DataFolder() + "/postmaster.pid");
    pid_t postmaster = -1;
    if (!(in >> postmaster) || postmaster <= 0) {
        throw std::runtime_error("cannot read the postmaster's pid in " + DataFolder());
    }
    std::vector<pid_t> pids{postmaster};
    // Server processes are direct children of the postmaster, so comparing one level of parents is
    // enough. A process that ends during the scan gives -1 from ParentOf, which cannot match, as
    // postmaster is positive here.
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") == std::string::npos) {
            pid_t pid = std::stoi(name);
            if (ParentOf(pid) == postmaster) {
                pids.push_back(pid);
            }
        }
    }
    return pids;
}

std::vector<pid_t> PostgresCluster::BackendPids(const std::string& address) const {
    std::string output =
        Sql("SELECT pid FROM pg_stat_activity WHERE backend_type = 'client backend' AND datname = '" +
            DatabaseName(address) + "' AND pid <> pg_backend_pid()");
    std::vector<pid_t> pids;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty()) {
            pids.push_back(std::stoi(line));
        }
    }
    return pids;
}

void PostgresCluster::TerminateBackends(const std::string& address) const {
    // pg_terminate_backend signals a process without waiting for its end, so connections may still
    // be closing when this returns.
    Sql("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE backend_type = 'client backend' AND "
        "datname = '" +
        DatabaseName(address) + "' AND pid <> pg_backend_pid()");
}

}  // namespace testsupport
