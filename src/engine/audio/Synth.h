#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A tiny synthesiser for the game's own sounds: notes of a few timbres with an attack, an
// exponential decay and a release, pitch glides, filtered noise, written into a stereo buffer.
// A looping buffer wraps the tails of its last notes round to its start, so it loops without a
// seam.
class Synth {
  public:
    enum class Wave {
        Sine,   // a pure tone
        Bell,   // a struck bell: inharmonic partials that die away quickly
        Pluck,  // a plucked string: bright at first, then a plain tone
        Pad,    // two slightly detuned tones: a soft, wide chord voice
        Buzz,   // the first odd harmonics of a square wave: a soft buzzer
    };

    struct Note {
        double at = 0.0;      // seconds
        double length = 0.1;  // seconds, release included
        double frequency = 440.0;
        double glideTo = 0.0;  // a frequency to slide to over the note; 0: steady
        double gain = 0.5;
        double attack = 0.004;
        double decay = 0.0;  // time constant of the exponential decay; 0: held
        double release = 0.02;
        Wave wave = Wave::Sine;
        double pan = 0.0;  // -1 left to 1 right
    };

    struct Noise {
        double at = 0.0;
        double length = 0.03;
        double gain = 0.2;
        double decay = 0.01;
        double brightness = 0.5;  // 0 to 1: how much of the high end passes
        bool highPass = false;    // keep only the hiss (a shaker) instead of the rumble
        double pan = 0.0;
        std::uint32_t seed = 1;
    };

    struct Buffer {
        Buffer(int sampleRate, double seconds, bool looping);
        int rate;
        bool loop;
        std::vector<float> left;
        std::vector<float> right;
    };

    static void Add(Buffer& buffer, const Note& note);
    static void Add(Buffer& buffer, const Noise& noise);
    // Scales the buffer so that its loudest sample reaches `peak` (0 to 1).
    static void Normalise(Buffer& buffer, float peak);
    // The frequency of a MIDI note number (69 is the A at 440 Hz).
    static double Midi(double note);
    // Interleaved signed 16-bit samples in the machine's byte order, for a device with this
    // many channels.
    static std::vector<std::uint8_t> ToS16(const Buffer& buffer, int channels);
};

}  // namespace engine
