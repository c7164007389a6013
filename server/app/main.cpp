/*
 * Hands the command-line words after the program name to Run, whose result becomes the exit
 * status.
 */
#include <string>
#include <vector>

#include "cli/Commands.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return server::Commands::Run(args);
}
