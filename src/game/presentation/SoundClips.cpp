/*
 * Computes the sound effects and the looping music from notes and noise instead of loading
 * recordings, and lists them in one table. Each builder makes a buffer of the given rate and
 * length, lays its notes and noise over it with Synth::Add and returns it. Starts and lengths are
 * in seconds; pitches are plain frequencies or note numbers turned into one by Synth::Midi, where
 * 12 steps make an octave. The builders share no state, so one can be retuned without touching the
 * others. SoundClips::Table hands out the list that ties each name to its builder.
 */
#include "game/presentation/SoundClips.h"

#include <array>

#include "engine/audio/Synth.h"
#include "game/presentation/SoundNames.h"

namespace game {

namespace {

using Synth = engine::Synth;
using Wave = Synth::Wave;
using Note = Synth::Note;
using Noise = Synth::Noise;

// A short tick, for a button.
Synth::Buffer Click(int rate) {
    // The noise and the note start together: the noise gives the first 0.012 seconds their edge,
    // while the note falls from 1900 to 1200. Both end within the 0.05 seconds of the buffer.
    Synth::Buffer b(rate, 0.05, false);
    Synth::Add(b, Note{.length = 0.035,
                       .frequency = 1900,
                       .glideTo = 1200,
                       .gain = 0.6,
                       .attack = 0.0008,
                       .decay = 0.008,
                       .release = 0.01});
    Synth::Add(b, Noise{.length = 0.012, .gain = 0.25, .decay = 0.003, .brightness = 0.7});
    return b;
}

// A soft rising pop, for a panel that opens.
Synth::Buffer PanelOpen(int rate) {
    Synth::Buffer b(rate, 0.14, false);
    Synth::Add(b, Note{.length = 0.12,
                       .frequency = 260,
                       .glideTo = 640,
                       .gain = 0.7,
                       .attack = 0.004,
                       .decay = 0.045,
                       .release = 0.04});
    // The same glide an octave up, 520 to 1280 against 260 to 640, and much quieter, so it colours
    // the pop without being heard as a second note.
    Synth::Add(b, Note{.length = 0.1,
                       .frequency = 520,
                       .glideTo = 1280,
                       .gain = 0.12,
                       .attack = 0.004,
                       .decay = 0.03,
                       .release = 0.03});
    return b;
}

// Two rising bell notes, for a level bought.
Synth::Buffer Upgrade(int rate) {
    Synth::Buffer b(rate, 0.75, false);
    Synth::Add(b, Note{.length = 0.4,
                       .frequency = Synth::Midi(76),
                       .gain = 0.5,
                       .decay = 0.14,
                       .release = 0.1,
                       .wave = Wave::Bell,
                       .pan = -0.15});
    // Five semitones above the first note and started while that one still sounds, so the two
    // overlap. It ends at 0.11 + 0.62 = 0.73 seconds, just inside the 0.75 of the buffer; a later
    // start or a longer note needs a longer buffer.
    Synth::Add(b, Note{.at = 0.11,
                       .length = 0.62,
                       .frequency = Synth::Midi(81),
                       .gain = 0.55,
                       .decay = 0.2,
                       .release = 0.2,
                       .wave = Wave::Bell,
                       .pan = 0.15});
    return b;
}

// A strummed major chord, for a manager hired.
Synth::Buffer Hire(int rate) {
    Synth::Buffer b(rate, 1.1, false);
    constexpr std::array<int, 4> chord{72, 76, 79, 84};
    for (std::size_t i = 0; i < chord.size(); ++i) {
        // The strum comes from the staggered starts: 0, 0.035, 0.07 and 0.105 seconds. The last
        // string ends at 1.055, inside the 1.1 of the buffer. The pan moves with the index from
        // -0.3 to 0.3, which a fifth note would carry on to 0.5.
        Synth::Add(b, Note{.at = 0.035 * static_cast<double>(i),
                           .length = 0.95,
                           .frequency = Synth::Midi(chord[i]),
                           .gain = 0.3,
                           .attack = 0.006,
                           .decay = 0.38,
                           .release = 0.3,
                           .wave = Wave::Pluck,
                           .pan = -0.3 + 0.2 * static_cast<double>(i)});
    }
    return b;
}

// A sparkle of quick high notes over a soft rush, for a skill.
Synth::Buffer Skill(int rate) {
    Synth::Buffer b(rate, 0.8, false);
    constexpr std::array<int, 9> notes{84, 88, 91, 93, 96, 91, 93, 98, 100};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        // A note starts every 0.045 seconds but lasts 0.28, so several sound at once, hence the
        // low gain. The ninth starts at 0.36 and ends at 0.64. Even and odd notes take opposite
        // sides.
        Synth::Add(b, Note{.at = 0.045 * static_cast<double>(i),
                           .length = 0.28,
                           .frequency = Synth::Midi(notes[i]),
                           .gain = 0.22,
                           .attack = 0.002,
                           .decay = 0.07,
                           .release = 0.1,
                           .wave = Wave::Bell,
                           .pan = (i % 2 == 0) ? -0.4 : 0.4});
    }
    Synth::Add(
        b,
        Noise{.length = 0.45, .gain = 0.08, .decay = 0.2, .brightness = 0.35, .highPass = true, .seed = 7});
    return b;
}

// A bright ding, for a coin that arrives.
Synth::Buffer Coin(int rate) {
    Synth::Buffer b(rate, 0.42, false);
    Synth::Add(b, Note{.length = 0.4,
                       .frequency = Synth::Midi(88),
                       .gain = 0.45,
                       .attack = 0.001,
                       .decay = 0.13,
                       .release = 0.08,
                       .wave = Wave::Bell});
    // An octave above the main note, quiet and gone after 0.12 seconds, so it brightens only the
    // start of the ding.
    Synth::Add(b, Note{.length = 0.12,
                       .frequency = Synth::Midi(100),
                       .gain = 0.1,
                       .attack = 0.001,
                       .decay = 0.04,
                       .release = 0.04});
    return b;
}

// A cash register: the drawer's clack, then two bells at once.
Synth::Buffer CoinShower(int rate) {
    Synth::Buffer b(rate, 0.9, false);
    // The clack is this noise and the falling low note below, both from time 0 and over by 0.04
    // seconds. The bells wait until 0.06, which keeps the two parts distinct.
    Synth::Add(b, Noise{.length = 0.035, .gain = 0.55, .decay = 0.01, .brightness = 0.55, .seed = 3});
    Synth::Add(b, Note{.length = 0.04,
                       .frequency = 190,
                       .glideTo = 90,
                       .gain = 0.4,
                       .attack = 0.001,
                       .decay = 0.015,
                       .release = 0.01});
    Synth::Add(b, Note{.at = 0.06,
                       .length = 0.8,
                       .frequency = Synth::Midi(91),
                       .gain = 0.38,
                       .attack = 0.001,
                       .decay = 0.24,
                       .release = 0.2,
                       .wave = Wave::Bell,
                       .pan = -0.2});
    // Same start and length as the bell before, but five semitones higher, a little softer and on
    // the other side. Both end at 0.86 seconds of the 0.9 in the buffer.
    Synth::Add(b, Note{.at = 0.06,
                       .length = 0.8,
                       .frequency = Synth::Midi(96),
                       .gain = 0.32,
                       .attack = 0.001,
                       .decay = 0.22,
                       .release = 0.2,
                       .wave = Wave::Bell,
                       .pan = 0.2});
    return b;
}

// Two gentle notes, for a confirmation box.
Synth::Buffer Notice(int rate) {
    Synth::Buffer b(rate, 0.5, false);
    Synth::Add(b, Note{.length = 0.3,
                       .frequency = Synth::Midi(79),
                       .gain = 0.35,
                       .attack = 0.004,
                       .decay = 0.12,
                       .release = 0.1,
                       .wave = Wave::Bell});
    // Enters at 0.09 seconds, under the ring of the first note, and ends at 0.47 of the buffer's
    // 0.5.
    Synth::Add(b, Note{.at = 0.09,
                       .length = 0.38,
                       .frequency = Synth::Midi(84),
                       .gain = 0.35,
                       .attack = 0.004,
                       .decay = 0.14,
                       .release = 0.12,
                       .wave = Wave::Bell});
    return b;
}

// Two low buzzes, for something the player cannot afford.
Synth::Buffer Warning(int rate) {
    Synth::Buffer b(rate, 0.42, false);
    for (int i = 0; i < 2; ++i) {
        // The buzzes run from 0 to 0.15 and from 0.19 to 0.34 seconds. The gap of 0.04 makes them
        // two; a length above 0.19 would run them together.
        Synth::Add(b, Note{.at = 0.19 * i,
                           .length = 0.15,
                           .frequency = 118,
                           .glideTo = 104,
                           .gain = 0.5,
                           .attack = 0.006,
                           .release = 0.04,
                           .wave = Wave::Buzz});
    }
    return b;
}

// A rising arpeggio that rings out, for a floor or barrier opened.
Synth::Buffer Unlock(int rate) {
    Synth::Buffer b(rate, 1.1, false);
    constexpr std::array<int, 4> notes{72, 76, 79, 84};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        // The last note gets more length, decay and release, so the figure comes to rest on it. It
        // starts at 0.225 seconds and ends at 1.075, which the buffer of 1.1 just holds.
        const bool last = i + 1 == notes.size();
        Synth::Add(b, Note{.at = 0.075 * static_cast<double>(i),
                           .length = last ? 0.85 : 0.4,
                           .frequency = Synth::Midi(notes[i]),
                           .gain = 0.35,
                           .attack = 0.002,
                           .decay = last ? 0.3 : 0.15,
                           .release = last ? 0.3 : 0.1,
                           .wave = Wave::Bell,
                           .pan = -0.3 + 0.2 * static_cast<double>(i)});
    }
    return b;
}

// The music: eight bars at 80 beats a minute (24 seconds) of C, A minor, F and G, two bars
// each: a soft chord pad, a plucked bass and a bell melody on the pentatonic scale, with a
// quiet shaker on the off-beats. The buffer loops, so the last notes ring on into the first.
Synth::Buffer Music(int rate) {
    constexpr double kBeat = 60.0 / 80.0;
    constexpr int kBars = 8;
    // A beat is 0.75 seconds, so 8 bars of 4 beats give 24 seconds. The chord and melody tables
    // are written for this length; changing the bar count alone would leave them out of step with
    // it.
    Synth::Buffer b(rate, kBars * 4 * kBeat, true);

    struct Chord {
        int root;
        std::array<int, 3> voices;
    };
    constexpr std::array<Chord, 4> chords{{
        {48, {60, 64, 67}},  // C
        {45, {57, 60, 64}},  // A minor
        {41, {57, 60, 65}},  // F
        {43, {59, 62, 67}},  // G
    }};
    for (std::size_t c = 0; c < chords.size(); ++c) {
        // Each chord holds for 8 beats, so the four start at 0, 6, 12 and 18 seconds.
        const double start = static_cast<double>(c) * 8.0 * kBeat;
        for (std::size_t v = 0; v < 3; ++v) {
            // A pad lasts 6.8 seconds, 0.8 beyond its two bars, while the next one takes 0.7 to
            // swell: the chords blend without a hole. The last pad runs to 24.8, past the end of
            // the buffer, and relies on the loop. The three voices spread over pans -0.45, 0 and
            // 0.45.
            Synth::Add(b, Note{.at = start,
                               .length = 8.0 * kBeat + 0.8,
                               .frequency = Synth::Midi(chords[c].voices[v]),
                               .gain = 0.09,
                               .attack = 0.7,
                               .release = 1.0,
                               .wave = Wave::Pad,
                               .pan = -0.45 + 0.45 * static_cast<double>(v)});
        }
        // Bass: the root on one and a half beats, again on the off-beat, the fifth on three.
        for (int bar = 0; bar < 2; ++bar) {
            // The second bar of the second chord, for example, starts at 6 + 3 = 9 seconds.
            const double at = start + bar * 4.0 * kBeat;
            const int root = chords[c].root;
            struct Step {
                double beat;
                double beats;
                int note;
            };
            // The three steps fill the bar's four beats without a gap. Seven semitones above the
            // root is its fifth: 48 gives 55.
            const std::array<Step, 3> steps{{{0.0, 1.5, root}, {1.5, 0.5, root}, {2.0, 2.0, root + 7}}};
            for (const Step& s : steps) {
                Synth::Add(b, Note{.at = at + s.beat * kBeat,
                                   .length = s.beats * kBeat,
                                   .frequency = Synth::Midi(s.note),
                                   .gain = 0.34,
                                   .attack = 0.004,
                                   .decay = 0.35,
                                   .release = 0.06,
                                   .wave = Wave::Pluck});
            }
        }
    }

    struct MelodyNote {
        double beat;
        double beats;
        int note;
    };
    // Beats count from the start of the loop, not of the bar, and each row covers one bar. Beats
    // 15 and 23 are left as rests. The size must match the rows: with fewer than 32 the code still
    // compiles, and the zeroed remainder would sound at beat 0.
    constexpr std::array<MelodyNote, 32> melody{{
        {0, 1, 76},    {1, 1, 79},      {2, 0.5, 81},    {2.5, 0.5, 79},  {3, 1, 76},       // C
        {4, 1.5, 74},  {5.5, 0.5, 72},  {6, 1, 74},      {7, 1, 72},                        // C
        {8, 1, 72},    {9, 1, 76},      {10, 1.5, 81},   {11.5, 0.5, 79},                   // Am
        {12, 2.5, 76}, {14.5, 0.5, 74},                                                     // Am
        {16, 1, 81},   {17, 0.5, 79},   {17.5, 0.5, 81}, {18, 1, 84},     {19, 1, 81},      // F
        {20, 1.5, 79}, {21.5, 0.5, 76}, {22, 1, 77},                                        // F
        {24, 1, 74},   {25, 1, 76},     {26, 1, 79},     {27, 1, 81},                       // G
        {28, 1.5, 79}, {29.5, 0.5, 74}, {30, 1, 71},     {31, 0.5, 74},   {31.5, 0.5, 74},  // G
    }};
    for (const MelodyNote& m : melody) {
        // The extra 0.35 seconds let a bell ring over the next note. The last one starts at 31.5
        // beats, 23.625 seconds, and runs to 24.35, so it too crosses the loop point.
        Synth::Add(b, Note{.at = m.beat * kBeat,
                           .length = m.beats * kBeat + 0.35,
                           .frequency = Synth::Midi(m.note),
                           .gain = 0.2,
                           .attack = 0.006,
                           .decay = 0.55,
                           .release = 0.3,
                           .wave = Wave::Bell,
                           .pan = 0.15});
    }

    for (int beat = 0; beat < kBars * 4; ++beat) {
        // Half a beat late puts the hits between the beats, from 0.375 to 23.625 seconds. The seed
        // runs from 11 to 42, a different one for each hit, so that they need not share one noise
        // pattern.
        Synth::Add(b, Noise{.at = (beat + 0.5) * kBeat,
                            .length = 0.05,
                            .gain = 0.05,
                            .decay = 0.015,
                            .brightness = 0.3,
                            .highPass = true,
                            .pan = 0.3,
                            .seed = static_cast<std::uint32_t>(11 + beat)});
    }
    return b;
}

// The entries hold pointers to the builders, so listing a sound does not compute it. A new sound
// needs a row here and a larger array size. The final flag is true for the music alone, matching
// the looping buffer that Music makes.
constexpr std::array<engine::SoundTable::Entry, 11> kEntries{{
    {sounds::kClick, &Click, 0.45f, false},
    {sounds::kPanelOpen, &PanelOpen, 0.5f, false},
    {sounds::kUpgrade, &Upgrade, 0.55f, false},
    {sounds::kHire, &Hire, 0.55f, false},
    {sounds::kSkill, &Skill, 0.5f, false},
    {sounds::kCoin, &Coin, 0.4f, false},
    {sounds::kCoinShower, &CoinShower, 0.55f, false},
    {sounds::kNotice, &Notice, 0.45f, false},
    {sounds::kWarning, &Warning, 0.5f, false},
    {sounds::kUnlock, &Unlock, 0.55f, false},
    {sounds::kMusic, &Music, 0.28f, true},
}};

}  // namespace

engine::SoundTable SoundClips::Table() {
    // The array has static storage, so it stays valid for as long as any table made from it.
    return engine::SoundTable(kEntries);
}

}  // namespace game
