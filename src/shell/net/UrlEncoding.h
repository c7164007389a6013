#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace shell {

// Percent-encoding of form bodies and query strings: every byte but the unreserved ones
// (letters, digits, - . _ ~) is written as %XX, so no value can end a field or start another.
class UrlEncoding {
  public:
    using Fields = std::vector<std::pair<std::string_view, std::string>>;

    static std::string Escape(std::string_view text);
    // name=value pairs joined by '&', in the order given.
    static std::string Join(const Fields& fields);
};

}  // namespace shell
