/*
 * Renders notes and noise bursts by adding samples to a stereo float buffer, then scales the mix
 * and packs it as 16-bit samples. Both Add overloads turn seconds into sample counts, ask Place
 * for each target index and split the value over left and right with PanGains. Since sounds are
 * summed, the mix can pass 1, so Normalise belongs after the last Add and before ToS16, which
 * clips. The sine table is built once, on first use, and then shared.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>

namespace engine {

namespace {

// One partial of a timbre: a frequency ratio to the note's, a loudness and how fast it dies
// away (per second; 0: it lasts as long as the note).
struct Partial {
    double ratio;
    double amplitude;
    double fade;
};
constexpr std::size_t kMaxPartials = 4;
struct Timbre {
    std::size_t count;
    std::array<Partial, kMaxPartials> partials;
};

Timbre TimbreOf(Synth::Wave wave) {
    switch (wave) {
        case Synth::Wave::Sine:
            return {1, {{{1.0, 1.0, 0.0}}}};
        case Synth::Wave::Bell:
            return {3, {{{1.0, 1.0, 0.0}, {2.76, 0.45, 6.0}, {5.40, 0.22, 14.0}}}};
        case Synth::Wave::Pluck:
            return {3, {{{1.0, 1.0, 0.0}, {2.0, 0.35, 8.0}, {3.0, 0.15, 14.0}}}};
        case Synth::Wave::Pad:
            // The first two partials beat against each other: at 440 Hz they lie 1.76 Hz apart, so
            // the loudness swells and sinks nearly twice a second.
            return {3, {{{1.0, 0.5, 0.0}, {1.004, 0.5, 0.0}, {2.0, 0.12, 0.0}}}};
        case Synth::Wave::Buzz:
            return {4, {{{1.0, 1.0, 0.0}, {3.0, 1.0 / 3.0, 0.0}, {5.0, 0.2, 0.0}, {7.0, 1.0 / 7.0, 0.0}}}};
    }
    // Reached only by a value outside the enum, which sounds as a pure tone.
    return {1, {{{1.0, 1.0, 0.0}}}};
}

// sin(2 pi x) for x in [0, 1), from a table: the music has millions of samples to make at start.
constexpr std::size_t kTableSize = 4096;
// The extra last entry closes the cycle, so Sine can read entry i + 1 in the last step without
// wrapping.
const std::array<float, kTableSize + 1>& SineTable() {
    static const std::array<float, kTableSize + 1> table = [] {
        std::array<float, kTableSize + 1> t{};
        for (std::size_t i = 0; i <= kTableSize; ++i) {
            t[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * static_cast<double>(i) / kTableSize));
        }
        return t;
    }();
    return table;
}

// Interpolates linearly between two entries. `cycles` must stay in [0, 1): at 1.0 the index would
// be 4096 and i + 1 would lie past the table.
inline double Sine(const std::array<float, kTableSize + 1>& table, double cycles) {
    const double at = cycles * kTableSize;
    const auto i = static_cast<std::size_t>(at);
    const double frac = at - static_cast<double>(i);
    return table[i] + (table[i + 1] - table[i]) * frac;
}

// Equal-power panning.
void PanGains(double pan, double& left, double& right) {
    // Pan -1 to 1 becomes an angle from 0 to pi/2. In the centre both gains are about 0.707, and
    // their squares add up to 1 at every position.
    const double a = (std::clamp(pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
    left = std::cos(a);
    right = std::sin(a);
}

// Where sample n of something starting at `start` goes; false when it falls off the end.
bool Place(const Synth::Buffer& b, std::size_t start, std::size_t n, std::size_t& index) {
    index = start + n;
    const std::size_t size = b.left.size();
    if (index >= size) {
        if (!b.loop || size == 0) {
            return false;
        }
        // With 1000 samples, start 990 and n 15 give 1005, which wraps to 5.
        index %= size;
    }
    return true;
}

}  // namespace

// `right` takes its size from `left`, which works because the class declares `left` first and
// members are initialised in that order.
Synth::Buffer::Buffer(int sampleRate, double seconds, bool looping)
    : rate(sampleRate),
      loop(looping),
      left(static_cast<std::size_t>(std::max(0.0, seconds) * sampleRate), 0.0f),
      right(left.size(), 0.0f) {}

double Synth::Midi(double note) {
    // Twelve notes double the frequency: 81 gives 440 * 2 = 880 Hz.
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

void Synth::Add(Buffer& b, const Note& note) {
    const auto start = static_cast<std::size_t>(std::max(0.0, note.at) * b.rate);
    const auto count = static_cast<std::size_t>(std::max(0.0, note.length) * b.rate);
    double panL = 0.0;
    double panR = 0.0;
    PanGains(note.pan, panL, panR);
    // No longer than the note, but at least 2 ms, so the division by it below is never by zero.
    const double release = std::max(0.002, std::min(note.release, note.length));
    const double dt = 1.0 / b.rate;
    const Timbre timbre = TimbreOf(note.wave);
    const auto& table = SineTable();
    // Each partial keeps its own phase (in cycles) and its own fading loudness.
    std::array<double, kMaxPartials> phase{};
    std::array<double, kMaxPartials> level{};
    std::array<double, kMaxPartials> fadeStep{};
    for (std::size_t p = 0; p < timbre.count; ++p) {
        level[p] = timbre.partials[p].amplitude;
        // Multiplying by this factor once a sample gives exp(-fade * t) without calling exp in the
        // inner loop.
        fadeStep[p] = std::exp(-timbre.partials[p].fade * dt);
    }
    const double decayStep = note.decay > 0.0 ? std::exp(-dt / note.decay) : 1.0;
    // Dividing by count - 1 makes the last sample land on glideTo; a note of one sample has no
    // room to glide.
    const double glidePerSample = note.glideTo > 0.0 && count > 1
                                      ? (note.glideTo - note.frequency) / static_cast<double>(count - 1)
                                      : 0.0;
    double decay = 1.0;
    for (std::size_t n = 0; n < count; ++n) {
        std::size_t i = 0;
        if (!Place(b, start, n, i)) {
            break;
        }
        const double t = static_cast<double>(n) * dt;
        const double f = note.frequency + glidePerSample * static_cast<double>(n);
        double env = note.attack > 0.0 ? std::min(1.0, t / note.attack) : 1.0;
        env *= decay;
        decay *= decayStep;
        const double left = note.length - t;
        // In the last `release` seconds the loudness falls in a straight line: with a release of
        // 0.02 and 0.005 left, it is a quarter.
        if (left < release) {
            env *= std::max(0.0, left / release);
        }
        double wave = 0.0;
        for (std::size_t p = 0; p < timbre.count; ++p) {
            wave += level[p] * Sine(table, phase[p]);
            level[p] *= fadeStep[p];
            // The phase is summed up step by step, so a glide bends the pitch without a jump in
            // the wave. The single subtraction below is enough only while a step is under one
            // cycle: at 44100 Hz, a partial of ratio 7 needs f below 6300.
            phase[p] += timbre.partials[p].ratio * f * dt;  // less than a cycle a sample
            if (phase[p] >= 1.0) {
                phase[p] -= 1.0;
            }
        }
        const double v = note.gain * env * wave;
        b.left[i] += static_cast<float>(v * panL);
        b.right[i] += static_cast<float>(v * panR);
    }
}

void Synth::Add(Buffer& b, const Noise& noise) {
    const auto start = static_cast<std::size_t>(std::max(0.0, noise.at) * b.rate);
    const auto count = static_cast<std::size_t>(std::max(0.0, noise.length) * b.rate);
    double panL = 0.0;
    double panR = 0.0;
    PanGains(noise.pan, panL, panR);
    // A zero state would stay zero through the shifts below and give a constant instead of noise.
    std::uint32_t state = noise.seed != 0 ? noise.seed : 1;
    double low = 0.0;
    const double k = std::clamp(noise.brightness, 0.01, 1.0);
    for (std::size_t n = 0; n < count; ++n) {
        std::size_t i = 0;
        if (!Place(b, start, n, i)) {
            break;
        }
        // Xorshift steps: the same seed gives the same noise on each run.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const double white = static_cast<double>(state) / 2147483648.0 - 1.0;
        // A one-pole low-pass: `low` moves the share k towards each new value. With k = 1 it
        // equals `white`, and the high-pass difference is zero.
        low += k * (white - low);
        const double t = static_cast<double>(n) / b.rate;
        double env = noise.decay > 0.0 ? std::exp(-t / noise.decay) : 1.0;
        // Ramps of 1 ms in and 3 ms out keep the burst from clicking at its edges.
        env *= std::min(1.0, t / 0.001) * std::min(1.0, (noise.length - t) / 0.003);
        const double v = noise.gain * std::max(0.0, env) * (noise.highPass ? white - low : low);
        b.left[i] += static_cast<float>(v * panL);
        b.right[i] += static_cast<float>(v * panR);
    }
}

void Synth::Normalise(Buffer& b, float peak) {
    float loudest = 0.0f;
    for (std::size_t i = 0; i < b.left.size(); ++i) {
        loudest = std::max({loudest, std::fabs(b.left[i]), std::fabs(b.right[i])});
    }
    // A silent or empty buffer has no peak to scale by; dividing would give infinity.
    if (loudest <= 0.0f) {
        return;
    }
    const float k = peak / loudest;
    for (std::size_t i = 0; i < b.left.size(); ++i) {
        b.left[i] *= k;
        b.right[i] *= k;
    }
}

std::vector<std::uint8_t> Synth::ToS16(const Buffer& b, int channels) {
    channels = std::max(1, channels);
    std::vector<std::uint8_t> out(b.left.size() * static_cast<std::size_t>(channels) * sizeof(std::int16_t));
    auto sample = [](float v) {
        // Clamping comes first, since a larger value would not fit 16 bits: 1.5 becomes 32767, and
        // -1 becomes -32767.
        return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    };
    std::uint8_t* at = out.data();
    for (std::size_t i = 0; i < b.left.size(); ++i) {
        for (int c = 0; c < channels; ++c) {
            float v = 0.0f;
            // Mono gets the average of both sides; channels beyond the second stay silent.
            if (channels == 1) {
                v = 0.5f * (b.left[i] + b.right[i]);
            } else if (c == 0) {
                v = b.left[i];
            } else if (c == 1) {
                v = b.right[i];
            }
            const std::int16_t s = sample(v);
            std::memcpy(at, &s, sizeof s);
            at += sizeof s;
        }
    }
    return out;
}

}  // namespace engine
