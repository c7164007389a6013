// The commands of stockpot-server: serve, and the operator's commands that work on the database
// directly (grant, saves, restore, backup).
#pragma once

#include <string>
#include <vector>

namespace server {

class Commands {
  public:
    // Runs the command the arguments (without the program name) name; returns the exit status.
    static int Run(const std::vector<std::string>& args);

    static std::string Help();

  private:
    static int Serve(const std::vector<std::string>& args);
    static int Grant(const std::vector<std::string>& args);
    static int Saves(const std::vector<std::string>& args);
    static int Restore(const std::vector<std::string>& args);
    static int Backup(const std::vector<std::string>& args);
};

}  // namespace server
