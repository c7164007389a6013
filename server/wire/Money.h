// A shop price as the player reads it. Prices travel as whole cents (`shopdetail.price`); the
// server's pay page and the shell's shop screens all write them through this one function, so a
// price reads the same wherever it is shown.
#pragma once

#include <cstdint>
#include <string>

namespace wire {

// "$0.99" for 99, "$1,299.00" for 129900, "$0.00" for 0; a negative amount (never a valid
// price) keeps its sign in front: "-$0.05".
inline std::string MoneyText(std::int64_t cents) {
    // The magnitude in unsigned arithmetic, so that the smallest 64-bit value has one too.
    const bool negative = cents < 0;
    const std::uint64_t magnitude =
        negative ? std::uint64_t{0} - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    const std::string whole = std::to_string(magnitude / 100);
    std::string grouped;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) {
            grouped += ',';
        }
        grouped += whole[i];
    }
    const auto rest = static_cast<unsigned>(magnitude % 100);
    const char fraction[] = {static_cast<char>('0' + rest / 10), static_cast<char>('0' + rest % 10), '\0'};
    return std::string(negative ? "-$" : "$") + grouped + "." + fraction;
}

}  // namespace wire
