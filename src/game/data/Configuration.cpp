/*
 * Binds the generic file reader, the validator and the reward lookup to the configuration record.
 * Reading and validating stay separate: a record from FromJson or FromFile may still break rules
 * until Validate is called.
 */
#include "game/data/Configuration.h"

#include "game/data/AuthoredFile.h"
#include "game/data/ConfigurationValidator.h"

namespace game {

namespace {
constexpr std::string_view kKind = "configuration";
}  // namespace

std::optional<Configuration> Configuration::FromJson(std::string_view text, std::string& error) {
    return AuthoredFile::FromJson<Configuration>(text, kKind, error);
}

std::optional<Configuration> Configuration::FromFile(const std::string& path, std::string& error) {
    return AuthoredFile::FromFile<Configuration>(path, kKind, error);
}

std::string Configuration::ToJson() const {
    return AuthoredFile::ToJson(*this);
}

std::vector<std::string> Configuration::Validate() const {
    return ConfigurationValidator::Validate(*this);
}

const Configuration::AdLimit& Configuration::Ads::Of(AdReward reward) const {
    return ForReward(*this, reward);
}

std::int32_t Configuration::BarrierCount(std::int32_t maxFloor, std::int32_t barrierStep) {
    // A step of 0 would divide by zero below, and this can run on unvalidated numbers.
    if (maxFloor <= 1 || barrierStep <= 0) {
        return 0;
    }
    // With 30 floors and a step of 10, 29 / 10 gives 2, the barriers at 10 and 20; subtracting 1
    // leaves out the one at the limit.
    return (maxFloor - 1) / barrierStep;
}

}  // namespace game
