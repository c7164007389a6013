#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The game's source of random numbers: uniform, seedable, so that a test or a balance run
// can replay the same draws.
class Random {
  public:
    explicit Random(std::uint64_t seed = std::random_device{}()) : engine_(seed) {}

    void Seed(std::uint64_t seed) { engine_.seed(seed); }

    // A uniformly random integer in [min, max). Returns min when the range is empty.
    int Range(int min, int max);

    // A uniformly random float in [min, max].
    float Range(float min, float max);

  private:
    std::mt19937_64 engine_;
};

}  // namespace engine
