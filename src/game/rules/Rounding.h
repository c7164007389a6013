#pragma once

#include <cstdint>

namespace game {

// The rounding and conversion rules shared by the game's number rules and text forms.
class Rounding {
  public:
    // The nearest whole number, an exact half going to the even neighbour (2.5 -> 2, 3.5 -> 4).
    static double HalfEven(double value);

    // `value` rounded to `decimals` places, halves to even.
    static double HalfEven(double value, int decimals);

    // Drops the fraction toward zero. Positive infinity becomes the smallest 32-bit integer,
    // not-a-number 0, and other values outside the range saturate.
    static std::int32_t TruncateToInt32(double value);
};

}  // namespace game
