// Fields of an application/x-www-form-urlencoded text (a POST body or a URL's query).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

class Form {
  public:
    // Nothing when the text is not well formed (a bad percent escape).
    static std::optional<Form> Parse(std::string_view text);

    // The number of fields with this name.
    std::size_t Count(std::string_view name) const;
    // The value of the one field with this name; nothing when it is missing or repeated.
    std::optional<std::string> One(std::string_view name) const;

    const std::vector<std::pair<std::string, std::string>>& Fields() const { return fields_; }

  private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

}  // namespace server
