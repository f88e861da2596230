// mirrun-soundgen: synthesises the game's sounds as mono Ogg Vorbis files and describes them in
// sounds.json.   mirrun-soundgen OUT_DIR
// Every sound is built from enveloped oscillators (no clicks at the ends), filtered, passed through
// a DC blocker and normalised to its peak level; the tool prints the levels it measured.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Levels.h"
#include "Ogg.h"
#include "Synth.h"

using namespace tavik::soundgen;

namespace {

constexpr int kRate = 44100;       // effects
constexpr int kMusicRate = 22050;  // the music loop: soft and long, so half the rate
// Vorbis quality (libvorbis's -0.1 .. 1 scale): high enough that no artefact is heard on the short
// effects; the soft music loop needs less.
constexpr float kEffectQuality = 0.6f;
constexpr float kMusicQuality = 0.4f;

// The sound functions fill this with designated initialisers, which must follow the order of the
// fields. The rate must equal that of the Track the samples come from, since Finish tunes its
// filter by it and the WAV header states it; a mismatch would shift pitch and length.
struct Sound {
    std::string id;
    std::string use;
    int rate = kRate;
    float peakDb = -3.f;
    bool loop = false;
    std::vector<float> samples{};
};

// A buffer that notes are added into.
struct Track {
    int rate;
    std::vector<float> s;
    // Starts as silence because Add sums into the buffer, which lets notes overlap.
    Track(int r, float seconds) : rate(r), s(static_cast<size_t>(seconds * r), 0.f) {}
    // Adds fn(t) for t in [0, length) from `start` on. The last 30 ms fade out, so a note cut off
    // at the end of its span (or of the buffer) never clicks.
    void Add(float start, float length, const std::function<float(double)>& fn) {
        const long first = std::lround(start * rate);
        // Cuts the note at the end of the buffer. A start beyond the end makes count negative, and
        // the loop then does nothing.
        const long count = std::min(std::lround(length * rate), static_cast<long>(s.size()) - first);
        // A note of 30 ms or less fades over its whole length, as the wheel tick does.
        const long fade = std::min(count, static_cast<long>(0.03 * rate));
        for (long i = 0; i < count; ++i) {
            const long at = first + i;
            if (at < 0) continue;
            const float tail = i >= count - fade ? static_cast<float>(count - i) / fade : 1.f;
            s[at] += fn(static_cast<double>(i) / rate) * tail;
        }
    }
};

float Sine(double hz, double t) { return static_cast<float>(std::sin(kTau * hz * t)); }

// A struck bar: inharmonic partials that die away faster the higher they are.
float Bell(double hz, double t, float tau) {
    const float ratios[] = {1.f, 2.f, 2.76f, 5.40f};
    const float amps[] = {1.f, 0.30f, 0.35f, 0.12f};
    const float taus[] = {1.f, 0.6f, 0.4f, 0.2f};
    float v = 0.f;
    for (int k = 0; k < 4; ++k)
        v += amps[k] * Sine(hz * ratios[k], t) * Pluck(static_cast<float>(t), 0.002f, tau * taus[k]);
    return v;
}

// A soft plucked string: harmonics with amplitudes falling as 1/k^1.3, higher ones decaying sooner.
float PluckTone(double hz, double t, float tau) {
    float v = 0.f;
    for (int k = 1; k <= 6; ++k) {
        // Drops harmonics above 6000 Hz: a note of 1046.5 Hz keeps five, since its sixth would lie
        // at 6279 Hz. This also keeps them below half of the lower music rate.
        if (hz * k > 6000.0) break;
        v += std::pow(static_cast<float>(k), -1.3f) * Sine(hz * k, t) *
             Pluck(static_cast<float>(t), 0.004f, tau / std::pow(static_cast<float>(k), 0.8f));
    }
    return v;
}

// A band-limited sawtooth by harmonics (for pads and the win chord).
float Saw(double hz, double t, double limit) {
    float v = 0.f;
    // A lower note gets more harmonics and costs more sines: with a limit of 4000 Hz, 261.6 Hz
    // takes 15 and 659.3 Hz takes 6.
    for (int k = 1; hz * k < limit; ++k) v += Sine(hz * k, t) / k;
    return v * 0.6f;
}

// The same from an accumulated phase (in cycles), for notes whose pitch moves.
float SawAt(double phase, double hz, double limit) {
    float v = 0.f;
    for (int k = 1; hz * k < limit; ++k) v += static_cast<float>(std::sin(kTau * k * phase)) / k;
    return v * 0.6f;
}

// The end of every effect: DC blocker, short fades at both ends, then the peak level.
void Finish(Sound& snd) {
    Biquad::HighPass(25.f, 0.707f, snd.rate).Run(snd.samples);
    const size_t n = snd.samples.size();
    const size_t in = static_cast<size_t>(0.001 * snd.rate),
                 out = std::min(static_cast<size_t>(0.04 * snd.rate), n / 4);
    for (size_t i = 0; i < std::min(in, n); ++i) snd.samples[i] *= static_cast<float>(i) / in;
    // Runs backwards from the end, so the last sample is multiplied by 0.
    for (size_t i = 0; i < std::min(out, n); ++i) snd.samples[n - 1 - i] *= static_cast<float>(i) / out;
    Normalise(snd.samples, snd.peakDb);
}

// A tone falling from 1650 to 1250 Hz over 70 ms, with a much shorter burst of filtered noise on
// top. Phase, noise and filter are captured by reference and advance on each call.
Sound UiClick() {
    Sound snd{.id = "ui_click", .use = "button press in menus"};
    Track tr(kRate, 0.07f);
    Noise noise(11);
    Biquad bp = Biquad::BandPass(3200.f, 1.2f, kRate);
    double phase = 0.0;
    tr.Add(0.f, 0.07f, [&](double t) {
        const float tt = static_cast<float>(t);
        phase += (1650.0 - 400.0 * t / 0.07) / kRate;
        return 0.8f * static_cast<float>(std::sin(kTau * phase)) * Pluck(tt, 0.0008f, 0.010f) +
               0.6f * bp.Run(noise.Next()) * Pluck(tt, 0.0005f, 0.003f);
    });
    snd.samples = std::move(tr.s);
    return snd;
}

Sound FigurePick() {
    Sound snd{.id = "figure_pick", .use = "a figure is picked up from the pocket (pop)"};
    Track tr(kRate, 0.13f);
    double phase = 0.0;
    tr.Add(0.f, 0.13f, [&](double t) {
        // Rises by equal ratios, which the ear hears as an even glide: 360 Hz at the start, about
        // 569 Hz at 30 ms, and 900 Hz from 60 ms on.
        const double hz = 360.0 * std::pow(900.0 / 360.0, std::min(1.0, t / 0.06));
        phase += hz / kRate;
        const float env = Pluck(static_cast<float>(t), 0.003f, 0.035f);
        return env * (static_cast<float>(std::sin(kTau * phase)) +
                      0.2f * static_cast<float>(std::sin(2 * kTau * phase)));
    });
    snd.samples = std::move(tr.s);
    return snd;
}

Sound FigurePlace() {
    Sound snd{.id = "figure_place", .use = "a figure is placed on the board (soft thud and click)"};
    Track tr(kRate, 0.22f);
    Noise noise(23);
    Biquad lp = Biquad::LowPass(1800.f, 0.8f, kRate);
    double phase = 0.0;
    tr.Add(0.f, 0.22f, [&](double t) {
        // Drops from 160 Hz towards 70 Hz; after 30 ms it is at about 103 Hz. The fast fall gives
        // the thud its impact.
        const double hz = 70.0 + 90.0 * std::exp(-t / 0.03);
        phase += hz / kRate;
        const float tt = static_cast<float>(t);
        const float thud = static_cast<float>(std::sin(kTau * phase)) * Pluck(tt, 0.002f, 0.055f);
        const float knock = 0.35f * Sine(620.0, t) * Pluck(tt, 0.001f, 0.018f);
        const float click = 0.5f * lp.Run(noise.Next()) * Pluck(tt, 0.0005f, 0.006f);
        return thud + knock + click;
    });
    snd.samples = std::move(tr.s);
    return snd;
}

// A quick rising major arpeggio of bells with a little shimmer; `root` is a MIDI note.
Sound LineClear(int combo, float root) {
    Sound snd{.id = "line_clear_" + std::to_string(combo),
              .use = combo == 1 ? "a line is cleared"
                                : "line clear in a combo of " + std::to_string(combo) + " or more"};
    Track tr(kRate, 1.4f);
    const float steps[] = {0.f, 4.f, 7.f, 12.f};
    for (int i = 0; i < 4; ++i) {
        const double hz = NoteHz(root + steps[i]);
        const float gain = i == 3 ? 0.9f : 0.7f;
        // The bells start 50 ms apart and ask for the full 1.4 s. Add shortens the later ones, the
        // fourth to 1.25 s, and fades them at the buffer's end.
        tr.Add(0.05f * i, 1.4f, [=](double t) { return gain * Bell(hz, t, i == 3 ? 0.38f : 0.25f); });
    }
    // A soft octave above the top note for sparkle.
    const double top = NoteHz(root + 24.f);
    tr.Add(0.16f, 1.3f,
           [=](double t) { return 0.12f * Sine(top, t) * Pluck(static_cast<float>(t), 0.01f, 0.2f); });
    // The reverb works in place and does not lengthen the buffer, so the buffer must have room for
    // the part of the tail that should be heard.
    Reverb(kRate, 1.2f, 0.35f).Apply(tr.s, 0.25f);
    snd.samples = std::move(tr.s);
    return snd;
}

Sound TargetCollect() {
    Sound snd{.id = "target_collect", .use = "a target mark is collected and flies to its counter (sparkle)"};
    Track tr(kRate, 0.75f);
    Noise rnd(5);
    const float pent[] = {84, 86, 88, 91, 93, 96, 98, 100};
    for (int i = 0; i < 9; ++i) {
        // i / 2 climbs from 0 to 4 and the random part adds 0 or 1, so the pitch rises unevenly,
        // from note 84 to at most 96.
        const float note = pent[std::min(7, i / 2 + static_cast<int>(rnd.Uniform01() * 2.f))];
        const double hz = NoteHz(note);
        // Pitch and gain draw from the same source in turn, so an extra draw anywhere would change
        // the notes after it.
        const float gain = 0.5f + 0.3f * rnd.Uniform01();
        tr.Add(0.045f * i, 0.4f, [=](double t) {
            const float tt = static_cast<float>(t);
            return gain * (Sine(hz, t) + 0.15f * Sine(hz * 2.0, t)) * Pluck(tt, 0.002f, 0.06f);
        });
    }
    Reverb(kRate, 1.0f, 0.25f).Apply(tr.s, 0.35f);
    snd.samples = std::move(tr.s);
    return snd;
}

Sound CoinSound() {
    Sound snd{.id = "coin", .use = "coins are added to the balance"};
    Track tr(kRate, 0.5f);
    auto tone = [](double hz, float tau) {
        // Captures by value because the returned function outlives the parameters hz and tau.
        return [=](double t) {
            const float tt = static_cast<float>(t);
            // tanh flattens the sine's peaks, which adds odd harmonics and a metallic edge; the
            // low-pass below softens it again.
            const float body = std::tanh(2.2f * Sine(hz, t)) * 0.6f + 0.4f * Sine(hz * 2.0, t) * 0.5f;
            return body * Pluck(tt, 0.002f, tau);
        };
    };
    tr.Add(0.f, 0.09f, tone(NoteHz(83), 0.05f));     // B5
    tr.Add(0.075f, 0.42f, tone(NoteHz(88), 0.14f));  // E6
    Biquad::LowPass(5500.f, 0.7f, kRate).Run(tr.s);
    Reverb(kRate, 0.7f, 0.3f).Apply(tr.s, 0.15f);
    snd.samples = std::move(tr.s);
    return snd;
}

Sound WheelTick() {
    Sound snd{.id = "wheel_tick", .use = "the prize wheel passes a sector edge", .peakDb = -6.f};
    Track tr(kRate, 0.03f);
    Noise noise(77);
    Biquad bp = Biquad::BandPass(2800.f, 4.f, kRate);
    // The span equals the 30 ms fade, so a straight fade lies over the decay from the first sample
    // on.
    tr.Add(0.f, 0.03f, [&](double t) {
        const float tt = static_cast<float>(t);
        return 1.2f * bp.Run(noise.Next()) * Pluck(tt, 0.0004f, 0.004f) +
               0.4f * Sine(1250.0, t) * Pluck(tt, 0.0005f, 0.005f);
    });
    snd.samples = std::move(tr.s);
    return snd;
}

Sound WinJingle() {
    Sound snd{.id = "win", .use = "level won (major arpeggio)"};
    Track tr(kRate, 1.8f);
    const float notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) {
        const double hz = NoteHz(notes[i]);
        tr.Add(0.11f * i, 1.8f,
               [=](double t) { return 0.55f * PluckTone(hz, t, 0.3f) + 0.25f * Bell(hz, t, 0.25f); });
    }
    // The held chord, swelling a little and fading out.
    const float chord[] = {60, 64, 67, 72, 76};
    for (float n : chord) {
        const double hz = NoteHz(n);
        // Enters 0.11 s after the last arpeggio note. The release starts at 0.7 s and takes 0.6 s,
        // so it ends together with the 1.3 s span.
        tr.Add(0.44f, 1.3f, [=](double t) {
            return 0.16f * Saw(hz, t, 4000.0) * Adsr(static_cast<float>(t), 0.05f, 0.3f, 0.6f, 0.7f, 0.6f);
        });
    }
    const double top = NoteHz(91);
    tr.Add(0.5f, 1.3f, [=](double t) { return 0.2f * Bell(top, t, 0.3f); });
    Biquad::LowPass(6000.f, 0.7f, kRate).Run(tr.s);
    Reverb(kRate, 1.4f, 0.35f).Apply(tr.s, 0.3f);
    snd.samples = std::move(tr.s);
    return snd;
}

Sound LoseJingle() {
    Sound snd{.id = "lose", .use = "round lost (falling notes)"};
    Track tr(kRate, 1.45f);
    const float notes[] = {67, 63, 60};  // G4 Eb4 C4
    for (int i = 0; i < 3; ++i) {
        const double hz = NoteHz(notes[i]);
        const float len = i == 2 ? 0.62f : 0.3f;
        double phase = 0.0;
        // The phase is captured by value, so each note starts from 0, and mutable lets it advance
        // between calls. The envelope is silent from len + 0.3 on, so the extra 0.05 s puts the
        // fade in Add on silence.
        tr.Add(0.22f * i, len + 0.35f, [=](double t) mutable {
            // A gentle vibrato; the last note sags a little in pitch as it fades.
            const double bend = i == 2 ? std::pow(2.0, -1.5 * std::max(0.0, t - 0.2) / 12.0) : 1.0;
            // The vibrato moves the pitch by 0.4 percent five times a second, about 1.6 Hz either
            // way on the first note.
            const double f = hz * bend * (1.0 + 0.004 * std::sin(kTau * 5.0 * t));
            phase += f / kRate;
            const float env = Adsr(static_cast<float>(t), 0.02f, 0.1f, 0.7f, len, 0.3f);
            return env * (0.5f * SawAt(phase, f, 2500.0) + 0.4f * static_cast<float>(std::sin(kTau * phase)));
        });
    }
    Biquad::LowPass(1800.f, 0.7f, kRate).Run(tr.s);
    Reverb(kRate, 1.0f, 0.4f).Apply(tr.s, 0.2f);
    snd.samples = std::move(tr.s);
    return snd;
}

Sound ErrorBuzz() {
    Sound snd{.id = "error",
              .use = "refused action: a figure that does not fit, not enough coins (soft buzz)",
              .peakDb = -9.f};
    Track tr(kRate, 0.3f);
    for (int i = 0; i < 2; ++i) {
        tr.Add(0.12f * i, 0.12f, [](double t) {
            // Each burst is silent after 0.11 s, which leaves a gap of 10 ms before the second one
            // starts at 0.12 s.
            const float env = Adsr(static_cast<float>(t), 0.008f, 0.02f, 0.8f, 0.08f, 0.03f);
            return env * (std::tanh(2.5f * Sine(185.0, t)) + 0.3f * Sine(370.0, t));
        });
    }
    Biquad::LowPass(900.f, 0.7f, kRate).Run(tr.s);
    snd.samples = std::move(tr.s);
    return snd;
}

// A calm loop: eight bars at 80 beats per minute (24 s) of soft pads, a sine bass and plucked
// notes over C major. The sound past the loop's end (release and reverb tails) is folded back
// onto its start, so the loop is seamless.
Sound MusicLoop() {
    Sound snd{.id = "music_loop",
              .use = "background music, loops seamlessly",
              .rate = kMusicRate,
              .peakDb = -10.f,
              .loop = true};
    constexpr float kBeat = 0.75f, kBar = 4 * kBeat;
    constexpr int kBars = 8;
    constexpr float kLength = kBars * kBar, kTail = 6.f;
    // The first number of each row is the bass note; the other four are the pad voices, which the
    // melody also picks from.
    const int chords[kBars][5] = {
        {48, 60, 64, 67, 71},  // Cmaj7
        {45, 57, 60, 64, 67},  // Am7
        {41, 53, 57, 60, 64},  // Fmaj7
        {43, 55, 59, 62, 64},  // G6
        {48, 60, 64, 67, 71},  // Cmaj7
        {40, 52, 55, 59, 62},  // Em7
        {41, 53, 57, 60, 64},  // Fmaj7
        {43, 55, 60, 62, 67},  // Gsus4
    };
    // Three tracks, because each gets its own filtering and reverb before the mix. All have the
    // same length, which the mixing loop relies on.
    Track pad(kMusicRate, kLength + kTail), bass(kMusicRate, kLength + kTail),
        pluck(kMusicRate, kLength + kTail);
    for (int b = 0; b < kBars; ++b) {
        const float start = b * kBar;
        for (int v = 1; v < 5; ++v) {
            const double hz = NoteHz(static_cast<float>(chords[b][v]));
            // Two copies slightly apart in pitch beat against each other and make the pad wider:
            // at 261.6 Hz they differ by about 1.8 Hz.
            for (double detune : {-0.0035, 0.0035}) {
                // Each chord is released at the end of its bar and rings for 1.6 s more while the
                // next one fades in over 1.1 s. The last bar therefore sounds until 25.6 s, past
                // the loop's end.
                pad.Add(start, kBar + 1.8f, [=](double t) {
                    return 0.08f * Saw(hz * (1.0 + detune), t, 2200.0) *
                           Adsr(static_cast<float>(t), 1.1f, 0.5f, 0.85f, kBar, 1.6f);
                });
            }
        }
        const double root = NoteHz(static_cast<float>(chords[b][0]));
        for (float at : {0.f, 2.f * kBeat}) {
            bass.Add(start + at, 1.9f, [=](double t) {
                const float env = Adsr(static_cast<float>(t), 0.03f, 0.4f, 0.6f, 1.3f, 0.5f);
                return env * (0.17f * Sine(root, t) + 0.07f * Sine(root * 2.0, t));
            });
        }
    }
    // Plucked melody: eighth notes drawn from the chord and the C major pentatonic, with rests.
    Noise rnd(2024);
    const int pent[] = {72, 74, 76, 79, 81, 84};
    int last = 2;
    for (int b = 0; b < kBars; ++b) {
        for (int e = 0; e < 8; ++e) {
            const bool strong = e == 0 || e == 4;
            // Strong positions skip the draw as well as the rest. Swapping the two tests would use
            // up more random numbers and change the whole melody.
            if (!strong && rnd.Uniform01() < 0.45f) continue;
            int note;
            if (strong) {
                // Skips the bass note at index 0: a draw of 0.6 gives 2, so index 3, and in the
                // first bar note 67 becomes 79.
                note = chords[b][1 + static_cast<int>(rnd.Uniform01() * 4.f) % 4] + 12;
            } else {
                // Moves one step down, stays or moves one step up, held within the six notes of
                // pent. Strong notes leave last alone, so the walk resumes where it was.
                last = std::clamp(last + static_cast<int>(std::floor(rnd.Uniform01() * 3.f)) - 1, 0, 5);
                note = pent[last];
            }
            const double hz = NoteHz(static_cast<float>(note));
            const float gain = (strong ? 0.26f : 0.18f) * (0.8f + 0.4f * rnd.Uniform01());
            pluck.Add(b * kBar + e * kBeat * 0.5f, 2.2f,
                      [=](double t) { return gain * PluckTone(hz, t, 0.45f); });
        }
    }
    // Two equal filters in a row make the cut twice as steep. They are separate objects because a
    // filter remembers its last samples, and a second pass must start from rest.
    Biquad lp1 = Biquad::LowPass(1100.f, 0.6f, kMusicRate), lp2 = Biquad::LowPass(1100.f, 0.6f, kMusicRate);
    lp1.Run(pad.s);
    lp2.Run(pad.s);
    Biquad::LowPass(4500.f, 0.7f, kMusicRate).Run(pluck.s);
    Reverb(kMusicRate, 2.2f, 0.45f).Apply(pluck.s, 0.45f);
    Reverb(kMusicRate, 2.5f, 0.5f).Apply(pad.s, 0.3f);
    std::vector<float> mix(pad.s.size());
    for (size_t i = 0; i < mix.size(); ++i) mix[i] = pad.s[i] + bass.s[i] + pluck.s[i];
    const size_t loopLen = static_cast<size_t>(kLength * kMusicRate);
    // A sample at 24.5 s is added at 0.5 s, as if the previous round were still ringing. This must
    // come before the resize, which discards the tail, and a single fold is enough only while
    // kTail is no longer than kLength.
    for (size_t i = loopLen; i < mix.size(); ++i) mix[i - loopLen] += mix[i];
    mix.resize(loopLen);
    // Removing the mean keeps the loop seamless (unlike a filter started at the first sample).
    double mean = 0.0;
    for (float v : mix) mean += v;
    mean /= mix.size();
    for (float& v : mix) v -= static_cast<float>(mean);
    // Summing and folding both change the peak, so the level is set last.
    Normalise(mix, snd.peakDb);
    snd.samples = std::move(mix);
    return snd;
}

// Escapes only quotes and backslashes, so the text must hold no control characters such as line
// breaks.
std::string Quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: mirrun-soundgen OUT_DIR\n");
        return 2;
    }
    const std::string outDir = argv[1];
    std::vector<Sound> sounds;
    sounds.push_back(UiClick());
    sounds.push_back(FigurePick());
    sounds.push_back(FigurePlace());
    sounds.push_back(LineClear(1, 74.f));  // D5
    sounds.push_back(LineClear(2, 78.f));  // F#5
    sounds.push_back(LineClear(3, 81.f));  // A5
    sounds.push_back(TargetCollect());
    sounds.push_back(CoinSound());
    sounds.push_back(WheelTick());
    sounds.push_back(WinJingle());
    sounds.push_back(LoseJingle());
    sounds.push_back(ErrorBuzz());
    for (Sound& s : sounds) Finish(s);
    sounds.push_back(MusicLoop());

    int failures = 0;
    size_t total = 0;
    std::string json = "{\n  \"sounds\": [\n";
    for (size_t i = 0; i < sounds.size(); ++i) {
        const Sound& s = sounds[i];
        const std::string file = s.id + ".ogg";
        const std::vector<uint8_t> ogg =
            EncodeOggVorbis(s.samples, s.rate, s.loop ? kMusicQuality : kEffectQuality);
        if (ogg.empty() || !WriteFile(outDir + "/" + file, ogg)) {
            std::fprintf(stderr, "cannot write %s/%s\n", outDir.c_str(), file.c_str());
            ++failures;
        }
        const Levels l = Measure(s.samples);
        const float seconds = static_cast<float>(s.samples.size()) / s.rate;
        total += ogg.size();
        std::printf("%-16s %6.3f s  %5d Hz  peak %6.2f dBFS  rms %6.2f dBFS  dc %+.5f  clipped %d\n",
                    s.id.c_str(), seconds, s.rate, 20.f * std::log10(std::max(l.peak, 1e-9f)),
                    20.f * std::log10(std::max(l.rms, 1e-9f)), l.dc, l.clipped);
        if (l.clipped > 0) ++failures;
        char meta[160];
        std::snprintf(meta, sizeof meta, ", \"seconds\": %.3f, \"sampleRate\": %d, \"loop\": %s", seconds,
                      s.rate, s.loop ? "true" : "false");
        json += "    {\"id\": " + Quote(s.id) + ", \"file\": " + Quote(file) + meta +
                ",\n     \"use\": " + Quote(s.use) + "}" + (i + 1 < sounds.size() ? ",\n" : "\n");
    }
    json += "  ]\n}\n";
    std::ofstream(outDir + "/sounds.json", std::ios::binary) << json;
    std::printf("%zu sounds, %zu bytes\n", sounds.size(), total);
    return failures == 0 ? 0 : 1;
}
