// The saved game's text: a text that loads (repaired or not) writes back to a text that loads
// again to the same record, with nothing left to repair.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "FuzzCheck.h"
#include "game/data/Configuration.h"
#include "game/data/DatabaseJson.h"
#include "game/rules/ConfigurationCheck.h"

namespace {

// The static's initialiser runs at the first call, so the asset file is read and checked once per
// process and later inputs share that one record.
const game::Configuration& Config() {
    static const game::Configuration config = [] {
        std::string error;
        std::optional<game::Configuration> c =
            game::ConfigurationCheck::Load(STOCKPOT_ASSETS_DIR "/configuration.json", error);
        fuzz::Check(c.has_value(), "the shipped configuration loads", error);
        return *c;
    }();
    return config;
}

// A fixed time given to both reads, so that neither load depends on when the run takes place and a
// failing input fails again the same way.
constexpr const char* kNow = "2026-12-30T04:00:00+01:00";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const game::DatabaseJson::ReadResult first =
        game::DatabaseJson::Read(fuzz::Text(data, size), Config(), kNow);
    if (!first.database) {
        fuzz::Check(!first.error.empty(), "a refused record says why");
        return 0;
    }
    const std::string written = game::DatabaseJson::Write(*first.database);
    const game::DatabaseJson::ReadResult second = game::DatabaseJson::Read(written, Config(), kNow);
    fuzz::Check(second.database.has_value(), "a loaded record written back loads",
                second.error + "\n" + written);
    // The message argument is built even when the check holds, so the first repair is indexed
    // behind its own test for an empty list.
    fuzz::Check(second.repairs.empty(), "a loaded record written back needs no repair",
                (second.repairs.empty() ? std::string() : second.repairs[0]) + "\n" + written);
    fuzz::Check(*second.database == *first.database, "the second load equals the first", written);
    // A second write also catches differences in the text that comparing the records would not
    // show.
    fuzz::Check(game::DatabaseJson::Write(*second.database) == written, "writing back twice gives one text",
                written);
    return 0;
}
