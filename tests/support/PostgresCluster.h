// A throwaway PostgreSQL cluster: initdb and pg_ctl in a temporary folder, reachable only through
// a unix socket in that folder. As root (where initdb refuses to run) the cluster runs as the
// `postgres` system user. Missing PostgreSQL programs are an error, never a silent skip.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace testsupport {

class PostgresCluster {
  public:
    // durable: fsync on (for measurements); tests leave it off for speed.
    explicit PostgresCluster(bool durable = false);
    ~PostgresCluster();
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    // Makes a new empty database and returns its postgresql:// address.
    std::string CreateDatabase();
    // The cluster's data folder (every file the database writes is below it).
    std::string DataFolder() const { return folder_->Path() + "/data"; }
    // Writes out everything committed so far: without synchronous commits the log of a commit
    // reaches its file a moment later, and a test that reads the files must not run ahead of it.
    void Flush() const;

    // The postmaster and every process it started (backends, checkpointer, WAL writer, ...):
    // what a test stops with SIGSTOP to freeze the whole database.
    std::vector<pid_t> ProcessIds() const;
    // The server processes of the client connections to the database at `address` (one that
    // CreateDatabase returned), leaving out the connection that asks.
    std::vector<pid_t> BackendPids(const std::string& address) const;
    // Ends every client connection to that database, as an administrator or a crash would.
    void TerminateBackends(const std::string& address) const;

  private:
    std::vector<std::string> AsOwner(std::vector<std::string> argv) const;
    void RunOrThrow(const std::vector<std::string>& argv, const std::string& what) const;
    // Runs one statement in the `postgres` database with psql; returns its unaligned output.
    std::string Sql(const std::string& statement) const;

    std::unique_ptr<TempDir> folder_;
    std::string bin_;
    bool asPostgresUser_ = false;
    int port_ = 5432;
    int databases_ = 0;
    bool started_ = false;
};

}  // namespace testsupport
