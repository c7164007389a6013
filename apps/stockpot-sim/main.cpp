// stockpot-sim: headless tools over the real game code, for support staff and designers.

#include <algorithm>
#include <iostream>
#include <optional>
#include <string>

#include "AccountCommand.h"
#include "PlayCommand.h"
#include "SaveCommands.h"
#include "SimArgs.h"
#include "TableCommand.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "game/data/Configuration.h"
#include "game/rules/ConfigurationCheck.h"

namespace {

// The raw string is printed exactly as typed, line breaks included. It goes to standard output for
// --help and to the error stream when no command is given. Options named here must also be in the
// list that main hands to Parse, or they are refused as unknown.
constexpr const char* kUsage = R"(usage: stockpot-sim COMMAND [ARGUMENTS] [--config FILE]

commands:
  fresh-record                 print the JSON text of a fresh saved game
  check-save FILE              load the saved game from a store's written-out text in FILE,
                               as the game would, and print the loaded record
  table kitchen|elevator|restaurant [--floor N] [--from L] [--to L]
                               CSV, one row per level: the price of one more level, the
                               diamonds that upgrade pays, and the station's figures;
                               --floor is the kitchen floor's index (from 0), or the number
                               of floors the elevator serves
  table floors [--idle X]      CSV, one row per floor: its cash price and its diamond price
                               at an idle income of X
  play --hours H [--seed S] [--save FILE] [--csv FILE] [--away SECONDS]
                               play H simulated hours (at most 720) with a greedy bot that
                               presses the real buttons; one line per simulated 10 minutes,
                               then the bot's timeline, the speed of the run and the wall time
                               of its first and last simulated hour. --save continues from FILE
                               if it exists and writes the store's text there at the end.
                               --away starts as if the game had been closed that long since
                               the save; every payout of offline earnings prints
                               "offline: AWAY_SECONDS PAID_AMOUNT".
  account --server URL register|login|upload|topups|delete --email E [--data-dir D]
                               an exchange with the game server, the password read from
                               standard input; prints the server's record (never the token)
                               and fails with the server's message on refusal. --data-dir is
                               the game's data folder to use (default: the player's own)

options:
  --config FILE                the tuning to use (default: the game's configuration.json)
  --help                       this text

Exit status 0 on success, 1 with a one-line message on bad input.
)";

// Reports a failure as a single line and returns the exit status, so main can end with `return
// Fail(...)`. Line breaks inside the message become semicolons, so "a\nb" prints as "a;b" and a
// script reading the error stream gets one line per failure.
int Fail(const std::string& message) {
    std::string line = message;
    std::replace(line.begin(), line.end(), '\n', ';');
    std::cerr << "stockpot-sim: " << line << '\n';
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Help is looked for before anything is parsed or loaded, so it works beside a misspelt option
    // or with a tuning that cannot be read.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h" || arg == "help") {
            std::cout << kUsage;
            return 0;
        }
    }
    sim::SimArgs args;
    std::string error;
    // One list serves all the commands, so Parse catches misspelt names but not an option that
    // belongs to another command: "fresh-record --hours 2" passes here. A new option has to be
    // added to this list before a command can read it.
    if (!args.Parse(argc, argv,
                    {"config", "floor", "from", "to", "idle", "hours", "seed", "save", "csv", "away",
                     "server", "email", "data-dir"},
                    error)) {
        return Fail(error + " (see --help)");
    }
    // Running without a command counts as bad input, so the usage text goes to the error stream
    // and standard output stays empty for anything reading the results.
    if (args.command().empty()) {
        std::cerr << kUsage;
        return 1;
    }
    // Log lines of the game code would mix with the printed record; errors are reported here.
    engine::Log::Instance().SetEnabled(false);

    const std::string configPath =
        args.Option("config").value_or(engine::Platform::AssetPath("configuration.json"));
    // The tuning is loaded once, before the command is looked at, so a bad file stops even
    // `account`, which is not handed the configuration. The commands below borrow this object by
    // reference, and it lives until main returns.
    const std::optional<game::Configuration> config = game::ConfigurationCheck::Load(configPath, error);
    if (!config) {
        return Fail(configPath + ": " + error);
    }

    const std::string& command = args.command();
    const auto& rest = args.positional();
    // Checks the number of plain arguments, not counting the command itself, and leaves a usage
    // line in `error` when it is wrong. For "check-save" with no file, rest is empty, the count of
    // 1 does not match and the caller fails with that line.
    auto expect = [&](std::size_t count, const char* form) -> bool {
        if (rest.size() != count) {
            error = std::string("usage: stockpot-sim ") + form;
            return false;
        }
        return true;
    };
    if (command == "fresh-record") {
        if (!expect(0, "fresh-record [--config FILE]")) {
            return Fail(error);
        }
        sim::SaveCommands::FreshRecord(*config, std::cout);
        return 0;
    }
    if (command == "check-save") {
        // The count check has to come first: the || stops there when it fails, so rest[0] is read
        // only when it exists.
        if (!expect(1, "check-save FILE [--config FILE]") ||
            !sim::SaveCommands::CheckSave(rest[0], *config, std::cout, error)) {
            return Fail(error);
        }
        return 0;
    }
    if (command == "table") {
        if (!expect(1, "table kitchen|elevator|restaurant|floors [OPTIONS]") ||
            !sim::TableCommand::Run(rest[0], args, *config, std::cout, error)) {
            return Fail(error);
        }
        return 0;
    }
    // This command gets the whole argument object and does not go through `expect`, so its plain
    // arguments are not counted here. It also gets standard input, from which the password is
    // read.
    if (command == "account") {
        if (!sim::AccountCommand::Run(args, std::cin, std::cout, error)) {
            return Fail(error);
        }
        return 0;
    }
    if (command == "play") {
        // Starts from the defaults in Options, one hour and seed 1. The steps then run in order:
        // count the arguments, let Parse fill the options, play. A failure at one step skips those
        // after it, and its message is what Fail prints.
        sim::PlayCommand::Options options;
        if (!expect(
                0, "play --hours H [--seed S] [--save FILE] [--csv FILE] [--away SECONDS] [--config FILE]") ||
            !sim::PlayCommand::Parse(args, options, error) ||
            !sim::PlayCommand::Run(options, *config, std::cout, error)) {
            return Fail(error);
        }
        return 0;
    }
    // The branches above return once their command is done, so getting here means that no name
    // matched. Since the tuning is loaded earlier, a bad configuration is reported before an
    // unknown command.
    return Fail("unknown command '" + command + "' (see --help)");
}
