/*
 * Synthesises the sounds in code. Each recipe joins a name, a length and a loop flag to a builder,
 * which fills a buffer with sines, filtered noise and envelopes and ends in finish, where the peak
 * is set. The first ClipLibrary::find builds all the clips into a static map, so it bears the
 * whole cost and later calls only search. names and designed_length read the recipes alone and
 * build nothing. Fixed seeds give the same noise on every run.
 */
#include "engine/audio/ClipLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>

namespace veltrane {
namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double rate = AudioClip::sample_rate;

// Own generator: the clips must not depend on (or disturb) the game's random sequence.
class Noise {
public:
    // A zero state would stay zero through every shift and xor, so seed 0 becomes 1.
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The low 24 bits, 0 to 16777215, are divided by 8388608 and shifted down by 1, giving
        // [-1, 1).
        return float(state_ & 0xffffff) / float(0x800000) - 1.0f;
    }

private:
    uint32_t state_;
};

// One-pole filters, enough to colour noise.
struct LowPass {
    // The share of the gap to the input closed per sample: a 500 Hz cutoff gives about 0.069. The
    // output y carries over, so a filter must see every sample once and in order.
    double a, y = 0;
    explicit LowPass(double cutoff) : a(1 - std::exp(-2 * pi * cutoff / rate)) {}
    double operator()(double x) { return y += a * (x - y); }
};
struct HighPass {
    LowPass low;
    explicit HighPass(double cutoff) : low(cutoff) {}
    // What the low-pass keeps is subtracted, leaving the part above the cutoff.
    double operator()(double x) { return x - low(x); }
};

using Buffer = std::vector<float>;

Buffer make(double seconds) {
    // Rounded rather than truncated, so a product a hair under a whole number does not lose a
    // frame. 0.9 s gives 39690 frames.
    return Buffer(size_t(std::lround(seconds * rate)), 0.0f);
}
double t_of(size_t i) {
    return double(i) / rate;
}

// Attack then exponential decay, starting at `start` seconds.
double hit(double t, double start, double attack, double decay) {
    // With attack 0.001 and decay 0.08, u = 0.0005 gives 0.5, u = 0.001 gives the peak of 1, and u
    // = 0.081 has fallen to 1/e, about 0.37.
    double u = t - start;
    if (u < 0) return 0;
    if (u < attack) return u / attack;
    return std::exp(-(u - attack) / decay);
}

// A short metallic click: high noise and a ringing partial.
void add_click(Buffer& b, double start, double gain, double ring_hz, uint32_t seed) {
    Noise n(seed);
    HighPass hp(2500);
    size_t from = size_t(start * rate);
    for (size_t i = from; i < b.size(); ++i) {
        double u = t_of(i - from);
        // By now the ring's envelope is down to about 0.019, and half of that is mixed in, so the
        // cut leaves a step of at most 1% of the gain.
        if (u > 0.08) break;
        double env = hit(u, 0, 0.0005, 0.006);
        double ring = std::sin(2 * pi * ring_hz * u) * hit(u, 0, 0.0005, 0.02);
        b[i] += float(gain * (hp(n.next()) * env + 0.5 * ring));
    }
}

// A filtered noise sweep, for slides and breaths.
void add_swish(Buffer& b, double start, double length, double gain, double cutoff, uint32_t seed) {
    Noise n(seed);
    // The two filters leave a band two octaves wide: a cutoff of 3000 keeps roughly 750 to 3000
    // Hz.
    LowPass lp(cutoff);
    HighPass hp(cutoff * 0.25);
    size_t from = size_t(start * rate);
    size_t to = std::min(b.size(), from + size_t(length * rate));
    for (size_t i = from; i < to; ++i) {
        // Here u is the fraction of the swish, 0 to 1, not seconds as in add_click.
        double u = t_of(i - from) / length;
        double env = std::sin(pi * u);
        // Squaring the half sine makes the swish start and end at zero with no slope, so it needs
        // no extra fade.
        b[i] += float(gain * hp(lp(n.next())) * env * env);
    }
}

void add_tone(Buffer& b, double start, double length, double hz, double gain, double decay) {
    size_t from = size_t(start * rate);
    size_t to = std::min(b.size(), from + size_t(length * rate));
    for (size_t i = from; i < to; ++i) {
        // Time restarts with each note, so the sine begins at zero wherever the note is placed.
        double u = t_of(i - from);
        // Short fades at both ends keep each note free of clicks.
        double edge = std::min({1.0, u / 0.005, (length - u) / 0.01});
        b[i] +=
            float(gain * std::sin(2 * pi * hz * u) * std::exp(-u / decay) * std::max(0.0, edge));
    }
}

// Scales to a peak of `peak`, and fades the last few milliseconds of a one-shot to silence.
void finish(Buffer& b, double peak, bool one_shot) {
    // The fade counts k back from the last sample: over 441 frames the last is multiplied by 0 and
    // the earliest by 440/441. It runs before the peak is measured, so the final peak is exact.
    // Loops pass false, as a fade would leave a dip at each seam.
    if (one_shot) {
        size_t fade = std::min(b.size(), size_t(0.01 * rate));
        for (size_t k = 0; k < fade; ++k)
            b[b.size() - 1 - k] *= float(double(k) / double(fade));
    }
    float top = 0;
    for (float s : b)
        top = std::max(top, std::fabs(s));
    // An all-silent buffer is left alone, which avoids dividing by zero.
    if (top > 0)
        for (float& s : b)
            s = float(s * peak / top);
}

Buffer gunshot() {
    Buffer b = make(0.9);
    Noise n(11);
    LowPass boom(500), body(2200);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = t_of(i);
        // One noise value feeds all three layers, so crack, blast and rumble stay aligned as one
        // event. They differ in filtering and in decay: 0.01 s, 0.08 s and 0.3 s.
        double x = n.next();
        double crack = x * hit(t, 0, 0.0003, 0.01);
        double blast = body(x) * hit(t, 0, 0.001, 0.08);
        double rumble = boom(x) * hit(t, 0, 0.004, 0.3) * 3 +
                        std::sin(2 * pi * 55 * t) * hit(t, 0, 0.002, 0.15) * 0.4;
        b[i] = float(crack + blast + rumble);
    }
    finish(b, 0.95, true);
    return b;
}

// One stroke of a mechanism sound: a click (no length) or a swish of `length` seconds.
struct Stroke {
    // hz has two meanings: the ringing pitch of a click and the noise cutoff of a swish.
    double start, length, gain, hz;
    uint32_t seed;
};

Stroke click_stroke(double start, double gain, double ring_hz, uint32_t seed) {
    return {start, 0, gain, ring_hz, seed};
}
Stroke swish_stroke(double start, double length, double gain, double cutoff, uint32_t seed) {
    return {start, length, gain, cutoff, seed};
}

// The rifle's mechanical sounds and the interface ticks: strokes laid on silence, in order.
Buffer strokes(double seconds, std::initializer_list<Stroke> list, double peak) {
    Buffer b = make(seconds);
    for (const Stroke& s : list) {
        // Strokes add to the buffer, so they may overlap. A length of 0 is what marks a click.
        if (s.length > 0)
            add_swish(b, s.start, s.length, s.gain, s.hz, s.seed);
        else
            add_click(b, s.start, s.gain, s.hz, s.seed);
    }
    finish(b, peak, true);
    return b;
}

// Click, slide from 0.03 to 0.18 s, then a second click at 0.2 s. A click lasts up to 0.08 s, so
// the last one ends at 0.28 s, inside the clip.
Buffer bolt_start() {
    return strokes(0.35,
                   {click_stroke(0.0, 1.0, 1900, 21), swish_stroke(0.03, 0.15, 0.5, 3000, 22),
                    click_stroke(0.2, 0.8, 2300, 23)},
                   0.8);
}

// The slide comes first here, ending at 0.12 s just before the strongest click at 0.13 s.
Buffer bolt_end() {
    return strokes(0.3,
                   {swish_stroke(0.0, 0.12, 0.5, 3000, 31), click_stroke(0.13, 1.0, 1700, 32),
                    click_stroke(0.2, 0.5, 2600, 33)},
                   0.8);
}

// The slide runs from 0.08 to 0.43 s and the closing click follows at 0.45 s.
Buffer reload_start() {
    return strokes(0.6,
                   {click_stroke(0.0, 0.9, 1500, 41), swish_stroke(0.08, 0.35, 0.4, 1800, 42),
                    click_stroke(0.45, 0.6, 1200, 43)},
                   0.75);
}

// The slide ends at 0.2 s, ahead of the clicks at 0.22 and 0.3 s.
Buffer reload_end() {
    return strokes(0.5,
                   {swish_stroke(0.0, 0.2, 0.4, 2000, 51), click_stroke(0.22, 1.0, 1300, 52),
                    click_stroke(0.3, 0.7, 2100, 53)},
                   0.75);
}

Buffer scope_sweep(bool rising) {
    Buffer b = make(0.25);
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double u = t_of(i) / 0.25;
        double hz = rising ? 400 + 900 * u : 1300 - 900 * u;
        // The phase is summed sample by sample because the pitch changes: rising goes from 400 to
        // 1300 Hz, falling from 1300 to 400. Multiplying the current pitch by the time would sweep
        // at the wrong rate.
        phase += 2 * pi * hz / rate;
        b[i] = float(0.4 * std::sin(phase) * std::sin(pi * u));
    }
    // The click closes a rising sweep and opens a falling one.
    add_click(b, rising ? 0.2 : 0.0, 0.7, 2000, rising ? 61 : 62);
    finish(b, 0.6, true);
    return b;
}

Buffer scope_click() {
    // The clip is shorter than a click's 0.08 s, so the buffer's end cuts the ring and the fade in
    // finish smooths the cut.
    return strokes(0.06, {click_stroke(0.0, 1.0, 3200, 71)}, 0.6);
}

// Two thumps and a rest; silent at both ends, so it repeats cleanly.
Buffer heartbeat() {
    Buffer b = make(1.0);
    for (double start : {0.02, 0.3}) {
        size_t from = size_t(start * rate);
        for (size_t i = from; i < b.size(); ++i) {
            double u = t_of(i - from);
            if (u > 0.3) break;
            // The half sine brings each thump to zero after 0.3 s. The thumps start at 0.02 and
            // 0.3 s, so sound ends at 0.6 s and the rest of the second is the pause. The second
            // thump has 0.7 of the strength.
            double env = std::sin(pi * std::min(1.0, u / 0.3)) * std::exp(-u / 0.06);
            b[i] += float(std::sin(2 * pi * 48 * u) * env * (start < 0.1 ? 1.0 : 0.7));
        }
    }
    finish(b, 0.9, false);
    return b;
}

// One swish fills the clip. Breathing in is shorter and brighter, with a cutoff of 1400 against
// 900.
Buffer breath(bool in) {
    const double length = in ? 1.2 : 1.4;
    return strokes(length, {swish_stroke(0.0, length, 1.0, in ? 1400.0 : 900.0, in ? 81u : 82u)},
                   0.5);
}

// The pitch wails once per clip and the carrier makes whole cycles, so the seam is smooth.
Buffer siren() {
    Buffer b = make(2.0);
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = t_of(i);
        // The pitch goes from 600 Hz up to 1200 at 1 s and back to 600 at 2 s. It averages 900 Hz,
        // so the clip holds 1800 whole cycles; changing the length or the centre pitch must keep
        // that product whole.
        double hz = 900 - 300 * std::cos(2 * pi * t / 2.0);
        b[i] = float(std::sin(phase) * 0.8 + std::sin(2 * phase) * 0.2);
        // Advanced after use, so the first sample has phase 0, which is also where the phase
        // stands one step past the last sample.
        phase += 2 * pi * hz / rate;
    }
    finish(b, 0.6, false);
    return b;
}

Buffer explosion() {
    Buffer b = make(2.5);
    Noise n(91);
    LowPass low(300), mid(1200);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = t_of(i);
        double x = n.next();
        // Built like the gunshot but with slower decays, up to 0.7 s. The 300 Hz filter lets
        // little of the noise through, hence the factor of 4.
        b[i] = float(mid(x) * hit(t, 0, 0.002, 0.15) + low(x) * hit(t, 0, 0.01, 0.7) * 4 +
                     std::sin(2 * pi * 38 * t) * hit(t, 0, 0.01, 0.4) * 0.5);
    }
    finish(b, 0.95, true);
    return b;
}

Buffer typing() {
    return strokes(0.08, {click_stroke(0.0, 1.0, 2800, 101)}, 0.5);
}

Buffer bullet_fly_off() {
    Buffer b = make(1.2);
    Noise n(111);
    LowPass lp(2500);
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double u = t_of(i) / 1.2;
        double hz = 1400 - 900 * u; // falls as it passes
        phase += 2 * pi * hz / rate;
        // The half sine times the decay peaks at about u = 0.32, or 0.38 s in, and is zero at both
        // ends.
        double env = std::sin(pi * u) * std::exp(-u * 2);
        b[i] = float((lp(n.next()) * 0.8 + std::sin(phase) * 0.2) * env);
    }
    finish(b, 0.6, true);
    return b;
}

// A low drone: every partial makes whole cycles in the clip's 8 s, and so does its swell.
Buffer suspense() {
    Buffer b = make(8.0);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = t_of(i);
        double swell = 0.6 + 0.4 * std::sin(2 * pi * 0.25 * t);
        // In 8 s the partials make 440, 660 and 881 cycles and the swell makes 2. The third lies
        // 0.125 Hz above twice the first, so it drifts against it by one cycle per clip. A new
        // frequency must be a multiple of 0.125 Hz to keep the seam smooth.
        b[i] = float(swell * (std::sin(2 * pi * 55 * t) + 0.5 * std::sin(2 * pi * 82.5 * t) +
                              0.25 * std::sin(2 * pi * 110.125 * t)));
    }
    finish(b, 0.5, false);
    return b;
}

Buffer ending() {
    Buffer b = make(4.0);
    const double notes[] = {261.63, 329.63, 392.0, 523.25};
    // Notes enter 0.3 s apart and ring together. Each length shrinks by its start, so all four end
    // at 3.95 s, inside the buffer.
    for (int k = 0; k < 4; ++k)
        add_tone(b, 0.3 * k, 4.0 - 0.3 * k - 0.05, notes[k], 0.5, 0.9);
    finish(b, 0.7, true);
    return b;
}

// Sixteen notes of half a second over a bass line; every note fades out before its slot ends.
Buffer menu_music() {
    Buffer b = make(8.0);
    const double melody[] = {392.0,  440.0, 493.88, 587.33, 493.88, 440.0, 392.0,  329.63,
                             349.23, 392.0, 440.0,  523.25, 440.0,  392.0, 349.23, 293.66};
    const double bass[] = {98.0, 110.0, 87.31, 73.42};
    // The last note starts at 7.5 s and ends at 7.99 s, which leaves the seam silent without a
    // fade.
    for (int k = 0; k < 16; ++k)
        add_tone(b, 0.5 * k, 0.49, melody[k], 0.35, 0.3);
    // Each bass note lies under four melody notes, and the last also ends at 7.99 s.
    for (int k = 0; k < 4; ++k)
        add_tone(b, 2.0 * k, 1.99, bass[k], 0.3, 1.2);
    finish(b, 0.6, false);
    return b;
}

Buffer click() {
    Buffer b = make(0.05);
    // The tone spans the whole clip and the metallic click lies on top of its start.
    add_tone(b, 0.0, 0.05, 1800, 0.6, 0.01);
    add_click(b, 0.0, 0.4, 3000, 121);
    finish(b, 0.6, true);
    return b;
}

Buffer coins() {
    Buffer b = make(0.6);
    add_tone(b, 0.0, 0.6, 987.77, 0.5, 0.12);
    // The second, higher note enters 0.08 s after the first, and both end at 0.6 s.
    add_tone(b, 0.08, 0.52, 1318.51, 0.5, 0.2);
    finish(b, 0.7, true);
    return b;
}

// Engine hum: harmonics of 40 Hz (80 whole cycles in 2 s) with a slow throb of 1 Hz.
Buffer car_loop() {
    Buffer b = make(2.0);
    const double gains[] = {1.0, 0.6, 0.45, 0.3, 0.2, 0.12};
    // Fixed offsets shift the harmonics against each other. They do not disturb the loop, since
    // each harmonic still returns to its starting value after 2 s.
    const double phases[] = {0.0, 1.1, 2.3, 0.4, 1.9, 2.8};
    for (size_t i = 0; i < b.size(); ++i) {
        double t = t_of(i);
        double s = 0;
        for (int h = 0; h < 6; ++h)
            s += gains[h] * std::sin(2 * pi * 40 * (h + 1) * t + phases[h]);
        // The throb moves the level between 0.7 and 1.0, twice per clip.
        b[i] = float(s * (0.85 + 0.15 * std::sin(2 * pi * 1.0 * t)));
    }
    finish(b, 0.5, false);
    return b;
}

// Blade thumps at 12 a second; each thump is a smooth pulse of its own slot.
Buffer rotor_loop() {
    Buffer b = make(1.0);
    const double slot = 1.0 / 12;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = t_of(i);
        // The position within the current thump, 0 to 1. A slot is 3675 frames and holds 6 cycles
        // of 72 Hz, 12 of 144 Hz and 3 of 36 Hz, so every thump is alike and the loop closes on a
        // whole slot.
        double u = std::fmod(t, slot) / slot;
        // The sixth power narrows the pulse: at a quarter of the slot it is only 0.125.
        double pulse = std::pow(std::sin(pi * u), 6);
        b[i] = float(pulse * (std::sin(2 * pi * 72 * t) + 0.4 * std::sin(2 * pi * 144 * t)) +
                     0.15 * std::sin(2 * pi * 36 * t));
    }
    finish(b, 0.6, false);
    return b;
}

// A dog's bark, twice a second: a falling rough tone in a quick envelope, silent at both ends so
// the loop joins cleanly.
Buffer bark_loop() {
    Buffer b = make(1.0);
    // Noise and filter live outside the loop and run on, so the second bark gets different noise
    // from the first.
    Noise n(57);
    LowPass rough(1800);
    for (const double start : {0.04, 0.34}) {
        const size_t from = size_t(start * rate);
        const double length = 0.16;
        double phase = 0;
        for (size_t i = from; i < from + size_t(length * rate) && i < b.size(); ++i) {
            const double u = t_of(i - from);
            // Falls from 620 Hz to 396 Hz over the 0.16 s of a bark. The barks cover 0.04 to 0.2 s
            // and 0.34 to 0.5 s, and the rest is silence.
            const double hz = 620 - 1400 * u;
            phase += 2 * pi * hz / rate;
            const double env = std::sin(pi * u / length) * std::exp(-u / 0.07);
            const double voice =
                std::sin(phase) + 0.5 * std::sin(2 * phase) + 0.3 * std::sin(3 * phase);
            b[i] += float(env * (voice + 0.6 * rough(n.next())));
        }
    }
    finish(b, 0.7, false);
    return b;
}

struct ClipRecipe {
    const char* name;
    // Repeats by hand the length the builder gives its buffer, so a change to one needs the same
    // change in the other.
    double length;
    // A looping clip's builder must also call finish with one_shot false.
    bool loops;
    std::function<Buffer()> make;
};

const std::vector<ClipRecipe>& recipes() {
    static const std::vector<ClipRecipe> list = {
        {"gunshot", 0.9, false, gunshot},
        {"bolt_start", 0.35, false, bolt_start},
        {"bolt_end", 0.3, false, bolt_end},
        {"reload_start", 0.6, false, reload_start},
        {"reload_end", 0.5, false, reload_end},
        {"scope_on", 0.25, false, [] { return scope_sweep(true); }},
        {"scope_off", 0.25, false, [] { return scope_sweep(false); }},
        {"scope_click", 0.06, false, scope_click},
        {"heartbeat", 1.0, true, heartbeat},
        {"breath_in", 1.2, false, [] { return breath(true); }},
        {"breath_out", 1.4, false, [] { return breath(false); }},
        {"siren", 2.0, true, siren},
        {"explosion", 2.5, false, explosion},
        {"typing", 0.08, false, typing},
        {"bullet_fly_off", 1.2, false, bullet_fly_off},
        {"suspense", 8.0, true, suspense},
        {"ending", 4.0, false, ending},
        {"menu_music", 8.0, true, menu_music},
        {"click", 0.05, false, click},
        {"coins", 0.6, false, coins},
        {"car_loop", 2.0, true, car_loop},
        {"rotor_loop", 1.0, true, rotor_loop},
        {"bark", 1.0, true, bark_loop},
    };
    return list;
}

// std::less<> lets find search with a string_view without making a string. The map is const once
// built, so pointers to its clips stay valid.
const std::map<std::string, AudioClip, std::less<>>& library() {
    static const auto clips = [] {
        std::map<std::string, AudioClip, std::less<>> out;
        for (const ClipRecipe& r : recipes())
            out[r.name] = AudioClip{r.name, r.make(), r.loops};
        return out;
    }();
    return clips;
}

} // namespace

const AudioClip* ClipLibrary::find(std::string_view name) {
    const auto& lib = library();
    auto it = lib.find(name);
    return it == lib.end() ? nullptr : &it->second;
}

// Names come in recipe order, not in the sorted order of the map.
const std::vector<std::string>& ClipLibrary::names() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> out;
        for (const ClipRecipe& r : recipes())
            out.emplace_back(r.name);
        return out;
    }();
    return list;
}

double ClipLibrary::designed_length(std::string_view name) {
    for (const ClipRecipe& r : recipes())
        if (name == r.name) return r.length;
    // An unknown name gives 0.
    return 0;
}

} // namespace veltrane
