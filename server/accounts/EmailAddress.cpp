/*
 * Turns typed text into the one lower-case form of an address, or into nothing. Normalise checks
 * the length, lowers the letters, splits at the single @ and hands the two halves to ValidLocal
 * and ValidDomain. Of the letters, those accept the lower-case ones alone, so lowering has to come
 * first.
 */
#include "accounts/EmailAddress.h"

#include <algorithm>

namespace server {

namespace {

bool IsLocalChar(char c) {
    constexpr std::string_view kSpecials = "!#$%&'*+-/=?^_`{|}~.";
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || kSpecials.find(c) != std::string_view::npos;
}

bool IsLabelChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

// Dots may separate parts but not start, end or double: a.b passes, .a and a..b do not.
bool ValidLocal(std::string_view local) {
    if (local.empty() || local.size() > 64 || local.front() == '.' || local.back() == '.' ||
        local.find("..") != std::string_view::npos) {
        return false;
    }
    return std::all_of(local.begin(), local.end(), IsLocalChar);
}

bool ValidDomain(std::string_view domain) {
    if (domain.empty() || domain.size() > 253 || domain.find('.') == std::string_view::npos) {
        return false;
    }
    while (!domain.empty()) {
        std::size_t dot = domain.find('.');
        // For mail.example the first round takes mail and drops five characters; the second finds
        // no dot, so substr takes all of example and the loop ends.
        std::string_view label = domain.substr(0, dot);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-' ||
            !std::all_of(label.begin(), label.end(), IsLabelChar)) {
            return false;
        }
        if (dot == std::string_view::npos) {
            break;
        }
        domain.remove_prefix(dot + 1);
        if (domain.empty()) {
            return false;  // a trailing dot
        }
    }
    return true;
}

}  // namespace

std::optional<std::string> EmailAddress::Normalise(std::string_view text) {
    if (text.size() > kMaxLength) {
        return std::nullopt;
    }
    std::string address(text);
    // Done by hand on A to Z, so the locale has no say.
    std::transform(address.begin(), address.end(), address.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    std::size_t at = address.find('@');
    if (at == std::string::npos || address.find('@', at + 1) != std::string::npos) {
        return std::nullopt;
    }
    std::string_view view(address);
    if (!ValidLocal(view.substr(0, at)) || !ValidDomain(view.substr(at + 1))) {
        return std::nullopt;
    }
    return address;
}

}  // namespace server
