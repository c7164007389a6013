/*
 * Draws integers and floats from one engine, so the order of calls shapes a replayed sequence.
 */
#include "engine/platform/Random.h"

namespace engine {

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    std::uniform_int_distribution<int> dist(min, max - 1);
    return dist(engine_);
}

float Random::Range(float min, float max) {
    // The negated test also catches a NaN bound.
    if (!(max > min)) {
        return min;
    }
    std::uniform_real_distribution<float> dist(min, max);
    return dist(engine_);
}

}  // namespace engine
