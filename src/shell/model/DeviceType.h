#pragma once

#include <string_view>

namespace shell {

enum class DeviceType : int { Apple = 0, Android = 1, h5 = 2, Other = 3 };

// The device name of the server shop: the shop's entries are shown on this kind of device.
inline constexpr DeviceType kShopDevice = DeviceType::Android;

constexpr std::string_view DeviceTypeName(DeviceType type) {
    switch (type) {
        case DeviceType::Apple:
            return "Apple";
        case DeviceType::Android:
            return "Android";
        case DeviceType::h5:
            return "h5";
        default:
            return "Other";
    }
}

}  // namespace shell
