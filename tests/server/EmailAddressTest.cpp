/*
 * Checks that EmailAddress::Normalise lower-cases an address it accepts and gives back an empty
 * optional for one it refuses, running a table of short inputs through one loop and then two
 * inputs built for their length.
 */
#include "accounts/EmailAddress.h"

#include <gtest/gtest.h>

namespace server {
namespace {

TEST(EmailAddressTest, NormalisesUsableAddressesAndRefusesTheRest) {
    struct Case {
        const char* text;
        const char* normalised;  // nullptr: refused
    };
    const Case cases[] = {
        {"Player@Example.COM", "player@example.com"},
        {"o'brien+tag@mail.example.co.uk", "o'brien+tag@mail.example.co.uk"},
        {"a.b-c_d@x-y.example", "a.b-c_d@x-y.example"},
        {"", nullptr},
        {"no-at-sign.example.com", nullptr},
        {"two@at@example.com", nullptr},
        {"@example.com", nullptr},
        {"local@", nullptr},
        {"local@localhost", nullptr},
        {".dot@example.com", nullptr},
        {"dot.@example.com", nullptr},
        {"two..dots@example.com", nullptr},
        {"space inside@example.com", nullptr},
        {" padded@example.com", nullptr},
        {"k\xc3\xbc"
         "che@example.com",
         nullptr},
        {"user@-dash.example", nullptr},
        {"user@dash-.example", nullptr},
        {"user@example.com.", nullptr},
        {"user@exa_mple.com", nullptr},
        {"<script>@example.com", nullptr},
        {"x' OR '1'='1@example.com", nullptr},
    };
    for (const Case& c : cases) {
        std::optional<std::string> result = EmailAddress::Normalise(c.text);
        if (c.normalised) {
            // Comparing optional with optional makes an unexpected refusal a plain failure; result
            // is not dereferenced while empty.
            EXPECT_EQ(result, std::optional<std::string>(c.normalised)) << c.text;
        } else {
            EXPECT_FALSE(result) << c.text << " -> " << result.value_or("");
        }
    }
    // One character past the 64 that SMTP allows before the @.
    EXPECT_FALSE(EmailAddress::Normalise(std::string(65, 'a') + "@example.com"));
    // 256 characters in all, with a single domain label of 250 where DNS allows 63, so the refusal
    // does not show which limit was applied.
    EXPECT_FALSE(EmailAddress::Normalise("a@" + std::string(250, 'b') + ".com"));
}

}  // namespace
}  // namespace server
