/*
 * Builds the pay page address by joining the host, the fixed path and an escaped query.
 */
#include "shell/net/PayLink.h"

#include <wire/Wire.h>

#include "shell/net/UrlEncoding.h"

namespace shell {

std::string PayLink::Build(std::string_view urlHost, std::string_view userID, std::int64_t goodsid,
                           std::string_view payment) {
    // The order here must match the order of `fields` in kPayPage, since names and values are
    // paired by position alone.
    const UrlEncoding::Fields query{{wire::kPayPage.fields[0], std::string(userID)},
                                    {wire::kPayPage.fields[1], std::to_string(goodsid)},
                                    {wire::kPayPage.fields[2], std::string(payment)}};
    return std::string(urlHost) + std::string(wire::kPayPage.path) + "?" + UrlEncoding::Join(query);
}

}  // namespace shell
