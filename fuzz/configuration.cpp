// The tuning file: any text is read or refused with a reason, a configuration that reads is
// checked without harm, and one that reads writes out to a text that reads to the same record.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "FuzzCheck.h"
#include "game/data/Configuration.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    std::string error;
    const std::optional<game::Configuration> config =
        game::Configuration::FromJson(fuzz::Text(data, size), error);
    if (!config) {
        fuzz::Check(!error.empty(), "a refused configuration says why");
        return 0;
    }
    (void)config->Validate();
    const std::string written = config->ToJson();
    std::string again;
    const std::optional<game::Configuration> back = game::Configuration::FromJson(written, again);
    fuzz::Check(back.has_value(), "a configuration written out reads back", again + "\n" + written);
    fuzz::Check(*back == *config, "it reads back to the same record", written);
    return 0;
}
