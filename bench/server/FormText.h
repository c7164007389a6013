// The text of request bodies: standard Base64 (with padding) and the form encoding of a value.
#pragma once

#include <string>
#include <string_view>

namespace bench {

std::string Base64(std::string_view bytes);
// The bytes of Base64 text; empty when the text is not Base64.
std::string FromBase64(std::string_view text);
// Percent-encodes every character that is not unreserved; with `everything`, every character.
std::string FormEncode(std::string_view value, bool everything = false);

}  // namespace bench
