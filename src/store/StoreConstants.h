#pragma once

#include <string_view>

// Fixed texts of the key-value store.
namespace shell::store {

// Joins the numbers of an integer list: a comma never occurs in a decimal number.
inline constexpr char kListSeparator = ',';

// Read-in turns Windows line ends into plain ones: a store text that passed through a tool
// that rewrote its line ends reads the same. The serialiser itself never writes either.
inline constexpr std::string_view kReplacedSequence = "\r\n";
inline constexpr char kReplacement = '\n';

inline constexpr std::string_view kLogEmptyText = "store: nothing to read in; the entries stay as they were";
inline constexpr std::string_view kLogReadIn = "store: entries read in";
inline constexpr std::string_view kLogBadText =
    "store: the text to read in is not a JSON object of string to string; the entries stay as they were";

}  // namespace shell::store
