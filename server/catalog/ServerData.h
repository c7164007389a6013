// What the server hands out unchanged to every client: the shop list and the shell
// configuration (publisher's contact data, policy links, payment options, rating switch). Read
// from a data file at start; a shipped default is built in.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

struct ShopEntry {
    std::int64_t goodsid = 0;
    std::string coin;  // the amount bought, as text (a positive whole number)
    std::string image;
    std::int64_t price = 0;
    std::string type;  // "coin", "gem" or "pack"
    std::string pack;  // a pack's id as the game names it; empty for coins and gems
};

struct ShellConfig {
    std::string address;
    std::string email;
    std::string company;
    std::string privacypolicy;
    std::string termsofuse;
    std::string refundpolicy;
    std::map<std::string, std::string> payment;
    std::string rating;
};

class ServerData {
  public:
    // Reads and checks a data file's text; throws std::runtime_error naming what is wrong.
    static ServerData FromJson(std::string_view text);
    static ServerData BuiltIn();

    const std::vector<ShopEntry>& Shop() const { return shop_; }
    const ShellConfig& Config() const { return config_; }
    const ShopEntry* FindEntry(std::int64_t goodsid) const;
    // The amount an entry grants.
    static std::int64_t Amount(const ShopEntry& entry);

  private:
    std::vector<ShopEntry> shop_;
    ShellConfig config_;
};

}  // namespace server
