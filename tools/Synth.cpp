/*
 * Renders the game's sounds sample by sample: it converts seconds and note names into frames and
 * frequencies, draws noise from a seeded xorshift generator, and filters with biquads whose
 * coefficients can be swapped in the middle of a sweep. Each instrument renders one note by
 * stepping through t = i / kRate and shaping the sample with Envelope or Released. It filters with
 * Biquads built inside the call, so no two notes share filter memory. Every sample goes into the
 * buffer through AddAt, which lets a tail grow the buffer past its end. Finished buffers are then
 * scaled, faded, measured, folded for looping or panned into a stereo mix.
 */
#include "Synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace synth {

std::size_t Frames(double seconds)
{
    // Zero and negative durations give no frames; any other duration rounds to the nearest frame,
    // so 0.5 s is 22050 frames.
    return seconds <= 0 ? 0 : static_cast<std::size_t>(std::lround(seconds * kRate));
}

double MidiFrequency(double midi)
{
    // MIDI 69 is 440 Hz and each semitone multiplies by 2^(1/12), so MIDI 60 gives 440 *
    // 2^(-9/12), about 261.6 Hz.
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

int NoteNumber(std::string const& name)
{
    // The table is indexed by letter minus 'A' and gives the letter's semitone above C in its
    // octave.
    static const int kSteps[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    std::size_t at = 0;
    // The name must be non-empty and start with a letter from A to G; case is ignored for the
    // letter only, so a lower-case 'b' after it still means flat.
    int step = kSteps[std::toupper(static_cast<unsigned char>(name[at++])) - 'A'];
    if (at < name.size() && name[at] == '#')
        ++step, ++at;
    else if (at < name.size() && name[at] == 'b')
        --step, ++at;
    // Everything after the accidental is read as the octave, a minus sign included. "F#3" gives 12
    // * 4 + 6 = 54 and "Bb2" gives 12 * 3 + 10 = 46; "Cb4" gives 59 and so lands in the octave
    // below.
    int octave = std::stoi(name.substr(at));
    return 12 * (octave + 1) + step;
}

float Noise::Next()
{
    // xorshift32: fast, and the same on every machine.
    fState ^= fState << 13;
    fState ^= fState >> 17;
    fState ^= fState << 5;
    // The 32-bit state maps onto [-1, 1): state 0 would give -1 and 2^31 gives 0. The state never
    // becomes zero, because the constructor turns a zero seed into 1 and these shifts keep a
    // non-zero state non-zero.
    return static_cast<float>(fState) / 2147483648.0f - 1.0f;
}

namespace {

struct Coefficients {
    double b0, b1, b2, a0, a1, a2;
};

double Omega(double frequency)
{
    // Corners are clamped to 45% of the rate, about 19.8 kHz, so w stays below pi. A sweep asked
    // to go higher holds at the clamp.
    return 2.0 * kPi * std::min(frequency, kRate * 0.45) / kRate;
}

double PolyBlep(double t, double dt)
{
    // t is the oscillator's phase in [0, 1) and dt is its step per sample. Within one step after
    // the wrap the correction runs from -1 up to 0, and within one step before the wrap it runs
    // from 0 up to 1; everywhere else it adds nothing.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Full level while a note is held, then a linear fall to silence.
float Released(double t, double held, double release)
{
    // With held 1 s and release 0.5 s, t = 1.25 gives 0.5, and from t = 1.5 on it gives 0. The
    // attack must be positive.
    return t > held ? static_cast<float>(std::max(0.0, 1.0 - (t - held) / release)) : 1.0f;
}

float Envelope(double t, double attack, double hold, double decayTau, double release)
{
    if (t < attack)
        return static_cast<float>(t / attack);
    // The exponential decay starts when the attack ends, at level 1. After attack + hold a linear
    // release multiplies it, so the note reaches silence exactly `release` seconds later.
    double level = std::exp(-(t - attack) / decayTau);
    if (t > attack + hold)
        level *= std::max(0.0, 1.0 - (t - attack - hold) / release);
    return static_cast<float>(level);
}

} // namespace

Biquad Biquad::LowPass(double frequency, double q)
{
    double w = Omega(frequency), alpha = std::sin(w) / (2 * q), c = std::cos(w);
    Biquad f;
    // The cookbook a0 is divided into every other coefficient here, so Process never divides and
    // a0 is not stored.
    double a0 = 1 + alpha;
    f.b0 = (1 - c) / 2 / a0;
    f.b1 = (1 - c) / a0;
    f.b2 = (1 - c) / 2 / a0;
    f.a1 = -2 * c / a0;
    f.a2 = (1 - alpha) / a0;
    return f;
}

Biquad Biquad::HighPass(double frequency, double q)
{
    double w = Omega(frequency), alpha = std::sin(w) / (2 * q), c = std::cos(w);
    Biquad f;
    double a0 = 1 + alpha;
    f.b0 = (1 + c) / 2 / a0;
    f.b1 = -(1 + c) / a0;
    f.b2 = (1 + c) / 2 / a0;
    f.a1 = -2 * c / a0;
    f.a2 = (1 - alpha) / a0;
    return f;
}

Biquad Biquad::BandPass(double frequency, double q)
{
    double w = Omega(frequency), alpha = std::sin(w) / (2 * q), c = std::cos(w);
    Biquad f;
    double a0 = 1 + alpha;
    f.b0 = alpha / a0;
    f.b1 = 0;
    f.b2 = -alpha / a0;
    f.a1 = -2 * c / a0;
    f.a2 = (1 - alpha) / a0;
    return f;
}

Biquad Biquad::HighShelf(double frequency, double gainDb)
{
    // a is the square root of the shelf's linear gain, 10^(gainDb/40); the sqrt(2) in alpha is the
    // cookbook's shelf slope of 1.
    double w = Omega(frequency), c = std::cos(w), a = std::pow(10.0, gainDb / 40.0);
    double alpha = std::sin(w) / 2 * std::sqrt(2.0), root = 2 * std::sqrt(a) * alpha;
    Biquad f;
    double a0 = (a + 1) - (a - 1) * c + root;
    f.b0 = a * ((a + 1) + (a - 1) * c + root) / a0;
    f.b1 = -2 * a * ((a - 1) + (a + 1) * c) / a0;
    f.b2 = a * ((a + 1) + (a - 1) * c - root) / a0;
    f.a1 = 2 * ((a - 1) - (a + 1) * c) / a0;
    f.a2 = ((a + 1) - (a - 1) * c - root) / a0;
    return f;
}

// Only the coefficients are copied; x1, x2, y1 and y2 stay as they are, so a corner moved mid-note
// carries on from the filter's past samples.
void Biquad::TakeCoefficients(Biquad const& other)
{
    b0 = other.b0;
    b1 = other.b1;
    b2 = other.b2;
    a1 = other.a1;
    a2 = other.a2;
}

float Biquad::Process(float x)
{
    // This is direct form I, computed in double and rounded to float only on output.
    double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return static_cast<float>(y);
}

float SawSample(double& phase, double increment)
{
    // The naive ramp 2 * phase - 1 jumps from +1 to -1 at the wrap. Subtracting PolyBlep bends
    // both sides of the jump towards 0, which removes most of the aliasing. Floor keeps the phase
    // in [0, 1) for any step size.
    double value = 2.0 * phase - 1.0 - PolyBlep(phase, increment);
    phase += increment;
    phase -= std::floor(phase);
    return static_cast<float>(value);
}

float PulseSample(double& phase, double increment, double width)
{
    // The rising edge sits at phase 0. Shifting the phase by 1 - width moves the falling edge, at
    // phase = width, to 0 as well, so the same correction is subtracted there. The wave averages 2
    // * width - 1.
    double value = phase < width ? 1.0 : -1.0;
    value += PolyBlep(phase, increment);
    double shifted = phase + (1.0 - width);
    shifted -= std::floor(shifted);
    value -= PolyBlep(shifted, increment);
    phase += increment;
    phase -= std::floor(phase);
    return static_cast<float>(value);
}

void AddAt(Mono& out, std::size_t index, float value)
{
    // The buffer grows with zeros, so callers need not size it first and a note starting past the
    // end extends it.
    if (index >= out.size())
        out.resize(index + 1, 0.0f);
    out[index] += value;
}

namespace {

// A struck tone by frequency modulation: the index falls faster than the
// loudness, so the strike mellows as it rings.
struct Strike {
    double ratio;        // modulator over carrier
    double index;        // modulation at the strike
    double indexTime;    // how fast it falls
    double restingIndex; // what remains while it rings
    double brightHz;     // above this the modulation is eased off
    double octave;       // level of the added octave partial
    double octaveTime;
    double shortestRing;
    double release;
    double ringScale;
    double ringBase;
};

void AddStrike(Mono& out, std::size_t start, double frequency, double seconds, float amplitude,
               Strike const& k)
{
    // A note never rings shorter than shortestRing, however short it is written.
    double const ring = std::max(seconds, k.shortestRing);
    // High notes get a gentler modulation, so no partial folds back below
    // the Nyquist frequency.
    double const brightness = std::min(1.0, k.brightHz / frequency);
    // The note runs for its ring plus the release, so a bell note of 1 s renders 2.2 s.
    std::size_t const n = Frames(ring + k.release);
    for (std::size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        // The index falls from index + restingIndex towards restingIndex, scaled by brightness; a
        // bell at 2400 Hz has brightness 1200 / 2400 = 0.5.
        double index = (k.index * std::exp(-t / k.indexTime) + k.restingIndex) * brightness;
        double tone =
            std::sin(2 * kPi * frequency * t + index * std::sin(2 * kPi * frequency * k.ratio * t));
        tone += k.octave * std::sin(2 * kPi * frequency * 2.0 * t) * std::exp(-t / k.octaveTime);
        // The decay time grows with the ring: a 1 s bell decays with a time constant of 0.55 + 0.2
        // = 0.75 s.
        float level = Envelope(t, 0.002, ring, k.ringScale * ring + k.ringBase, k.release);
        // The 0.8 leaves headroom, because the carrier plus the octave partial can reach 1 +
        // octave.
        AddAt(out, start + i, amplitude * level * static_cast<float>(tone) * 0.8f);
    }
}

} // namespace

void AddBell(Mono& out, std::size_t start, double frequency, double seconds, float amplitude)
{
    // An inharmonic ratio gives the metallic partials of a bell.
    AddStrike(out, start, frequency, seconds, amplitude,
              {3.5, 2.2, 0.25, 0.3, 1200, 0.25, 0.35, 0.4, 1.2, 0.55, 0.2});
}

void AddCelesta(Mono& out, std::size_t start, double frequency, double seconds, float amplitude)
{
    // A modulator four times the carrier keeps every partial harmonic, so a
    // melody on it stays in tune where a bell would clash.
    AddStrike(out, start, frequency, seconds, amplitude,
              {4.0, 1.3, 0.12, 0.15, 1500, 0.3, 0.4, 0.3, 0.8, 0.5, 0.3});
}

void AddElectricPiano(Mono& out, std::size_t start, double frequency, double seconds,
                      float amplitude)
{
    // The modulator runs at the carrier's own frequency, and its index falls from 1.85 to 0.25. A
    // partial at 14 times the pitch, gone within about 20 ms, gives the strike of the tine.
    std::size_t const n = Frames(seconds + 0.25);
    for (std::size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double index = 1.6 * std::exp(-t / 0.35) + 0.25;
        double tine = 0.35 * std::exp(-t / 0.02) * std::sin(2 * kPi * frequency * 14.0 * t);
        double tone =
            std::sin(2 * kPi * frequency * t + index * std::sin(2 * kPi * frequency * t) + tine);
        AddAt(out, start + i,
              amplitude * Envelope(t, 0.003, seconds, 1.4, 0.25) * static_cast<float>(tone));
    }
}

void AddMallet(Mono& out, std::size_t start, double frequency, double seconds, float amplitude)
{
    // A wooden bar: the fundamental, and a fourth and a tenth partial that
    // die away within a few tens of milliseconds.
    double const length = std::min(seconds, 0.6) + 0.9;
    std::size_t const n = Frames(length);
    for (std::size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double tone = std::sin(2 * kPi * frequency * t) * std::exp(-t / 0.28)
                      * Released(t, length - 0.2, 0.2);
        // Each upper partial is left out once it would pass 45% of the rate; for the 3.93 partial
        // that is any pitch above about 5050 Hz.
        if (frequency * 3.93 < kRate * 0.45)
            tone += 0.35 * std::sin(2 * kPi * frequency * 3.93 * t) * std::exp(-t / 0.05);
        if (frequency * 9.2 < kRate * 0.45)
            tone += 0.12 * std::sin(2 * kPi * frequency * 9.2 * t) * std::exp(-t / 0.015);
        float attack = static_cast<float>(std::min(1.0, t / 0.0015));
        AddAt(out, start + i, amplitude * attack * static_cast<float>(tone));
    }
}

void AddPad(Mono& out, std::size_t start, double frequency, double seconds, float amplitude,
            double brightness)
{
    double const release = 0.9;
    std::size_t const n = Frames(seconds + release);
    double phases[3] = {0.0, 0.31, 0.67};
    // Three saws are tuned +7 and -8 cents apart and start at different phases, so they beat
    // slowly instead of adding up as one. A sine an octave down adds weight.
    double const detune[3] = {1.0, std::pow(2.0, 7.0 / 1200.0), std::pow(2.0, -8.0 / 1200.0)};
    double sub = 0.0;
    Biquad filter = Biquad::LowPass(brightness, 0.6);
    for (std::size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        // Every 32 frames the corner is recomputed, swinging ±15% around `brightness` at 0.3 Hz;
        // recomputing for every frame would cost more for no audible gain.
        if (i % 32 == 0)
            filter.TakeCoefficients(
                Biquad::LowPass(brightness * (1.0 + 0.15 * std::sin(2 * kPi * 0.3 * t)), 0.6));
        float value = 0.0f;
        for (int v = 0; v < 3; ++v)
            value += SawSample(phases[v], frequency * detune[v] / kRate);
        value = value / 3.0f + 0.5f * static_cast<float>(std::sin(2 * kPi * sub));
        sub += frequency / 2.0 / kRate;
        // The pad swells in linearly over 0.45 s and fades over 0.9 s after `seconds`.
        float level = static_cast<float>(std::min(1.0, t / 0.45)) * Released(t, seconds, release);
        AddAt(out, start + i, amplitude * level * filter.Process(value));
    }
}

void AddBass(Mono& out, std::size_t start, double frequency, double seconds, float amplitude)
{
    double const release = 0.06;
    std::size_t const n = Frames(seconds + release);
    double saw = 0.0;
    double sub = 0.0;
    Biquad filter = Biquad::LowPass(1200, 0.9);
    for (std::size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        if (i % 32 == 0)
            filter.TakeCoefficients(Biquad::LowPass(260 + 1100 * std::exp(-t / 0.12), 0.9));
        float value = 0.55f * SawSample(saw, frequency / kRate)
                      + 0.8f * static_cast<float>(std::sin(2 * kPi * sub));
        sub += frequency / kRate;
        sub -= std::floor(sub);
        // The bass rises in 4 ms, then settles from full level to 0.75 of it.
        float level =
            static_cast<float>(std::min(1.0, t / 0.004) * (0.75 + 0.25 * std::exp(-t / 0.1)));
        level *= Released(t, seconds, release);
        AddAt(out, start + i, amplitude * level * filter.Process(value));
    }
}

void AddLead(Mono& out, std::size_t start, double frequency, double seconds, float amplitude)
{
    double const release = 0.14;
    std::size_t const n = Frames(seconds + release);
    double pulse = 0.0;
    double saw = 0.5;
    Biquad filter = Biquad::LowPass(2600, 0.8);
    // A narrow pulse is lopsided: left alone it pushes the whole note off
    // centre, a thump under every onset. It is centred on its mean, and a
    // high-pass under hearing takes what the envelope still moves.
    Biquad dcBlock = Biquad::HighPass(20, 0.7071);
    double const width = 0.32;
    for (std::size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        // The vibrato comes in only once a note is held.
        double depth = 0.12 * std::min(1.0, std::max(0.0, (t - 0.18) / 0.25));
        double f = frequency * std::pow(2.0, depth * std::sin(2 * kPi * 5.2 * t) / 12.0);
        // For a width of 0.32 the mean is -0.36; subtracting it centres the pulse. The saw starts
        // at phase 0.5, where its value is 0, and runs 0.3% sharp so the two waves beat.
        float centred = PulseSample(pulse, f / kRate, width) - static_cast<float>(2 * width - 1);
        float value = 0.5f * centred + 0.35f * SawSample(saw, f * 1.003 / kRate);
        float level =
            static_cast<float>(std::min(1.0, t / 0.012) * (0.8 + 0.2 * std::exp(-t / 0.15)));
        level *= Released(t, seconds, release);
        AddAt(out, start + i, dcBlock.Process(amplitude * level * filter.Process(value)));
    }
}

void AddPluck(Mono& out, std::size_t start, double frequency, double seconds, float amplitude)
{
    // A plucked string after Karplus and Strong: a burst of soft noise one
    // period long circulates, averaged with its neighbour on every pass, so
    // the upper partials die first. The averaging delays half a sample, and
    // the rest of the period is read between samples, so high notes stay in
    // tune. The noise is seeded by the note, so every run plucks alike.
    double const release = 0.08;
    std::size_t const n = Frames(seconds + release);
    // Averaging two neighbouring samples delays half a sample, so the read point lags by the
    // period less 0.5. At 441 Hz the period is 100 samples, the delay 99.5, and the loop comes to
    // exactly 100.
    double const delay = kRate / frequency - 0.5;
    // Rounding up lets the burst of noise fill at least one whole period.
    std::size_t const period = static_cast<std::size_t>(std::ceil(kRate / frequency));
    Noise noise(static_cast<std::uint32_t>(start) * 2654435761u
                ^ static_cast<std::uint32_t>(frequency * 100));
    Biquad soften = Biquad::LowPass(std::min(6000.0, frequency * 8), 0.7071);
    Biquad dcBlock = Biquad::HighPass(20, 0.7071);
    Mono string(n, 0.0f);
    // heard reads the string between samples by straight-line interpolation from the sample at
    // floor(at) to the next one.
    auto heard = [&string](double at) {
        std::size_t const whole = static_cast<std::size_t>(at);
        float const part = static_cast<float>(at - static_cast<double>(whole));
        return string[whole] + part * (string[whole + 1] - string[whole]);
    };
    for (std::size_t i = 0; i < n; ++i) {
        float const excitation = i < period ? soften.Process(noise.Next()) : 0.0f;
        double const at = static_cast<double>(i) - delay;
        // Each tap weighs 0.497 instead of 0.5, so every pass round the loop loses 0.6% and the
        // string dies away. Before the read point reaches 1 only the excitation is heard.
        string[i] = excitation + (at >= 1.0 ? 0.497f * (heard(at) + heard(at - 1.0)) : 0.0f);
    }
    // The release and the DC blocker are applied in a second pass, so they never feed back into
    // the string's loop.
    for (std::size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        AddAt(out, start + i,
              dcBlock.Process(amplitude * Released(t, seconds, release) * string[i]));
    }
}

void AddFlute(Mono& out, std::size_t start, double frequency, double seconds, float amplitude)
{
    // A breathy wooden flute: a nearly pure tone with a little second and
    // third harmonic, breath noise that shows most as the note starts, and
    // a slow vibrato once the note is held.
    double const release = 0.12;
    std::size_t const n = Frames(seconds + release);
    Noise noise(static_cast<std::uint32_t>(start) * 2246822519u
                ^ static_cast<std::uint32_t>(frequency * 10));
    // The breath is noise around the second harmonic, with its centre kept at or below 8 kHz.
    Biquad breath = Biquad::BandPass(std::min(frequency * 2.0, 8000.0), 1.2);
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double depth = 0.14 * std::min(1.0, std::max(0.0, (t - 0.25) / 0.3));
        double f = frequency * std::pow(2.0, depth * std::sin(2 * kPi * 4.8 * t) / 12.0);
        phase += f / kRate;
        phase -= std::floor(phase);
        double tone = std::sin(2 * kPi * phase) + 0.22 * std::sin(4 * kPi * phase)
                      + 0.07 * std::sin(6 * kPi * phase);
        // The breath starts at 0.62 and falls to a steady 0.12 with a time constant of 60 ms; the
        // tone itself rises over 45 ms.
        double air = breath.Process(noise.Next()) * (0.12 + 0.5 * std::exp(-t / 0.06));
        float level = static_cast<float>(std::min(1.0, t / 0.045)) * Released(t, seconds, release);
        AddAt(out, start + i, amplitude * level * static_cast<float>(0.8 * tone + air));
    }
}

void AddKick(Mono& out, std::size_t start, float amplitude)
{
    std::size_t const n = Frames(0.42);
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        // The kick's pitch falls from 156 Hz towards 46 Hz with a time constant of 35 ms; the
        // phase accumulates, so the sweep stays continuous.
        double f = 46.0 + 110.0 * std::exp(-t / 0.035);
        phase += f / kRate;
        double body = std::sin(2 * kPi * phase) * std::exp(-t / 0.16);
        double click = std::sin(2 * kPi * 1400 * t) * std::exp(-t / 0.003) * 0.25;
        // The fade holds at 1 until the last 30 ms, then reaches 0 exactly at 0.42 s.
        float fade = static_cast<float>(std::min(1.0, (0.42 - t) / 0.03));
        AddAt(out, start + i, amplitude * fade * static_cast<float>(body + click));
    }
}

void AddSnare(Mono& out, std::size_t start, float amplitude, std::uint32_t seed)
{
    std::size_t const n = Frames(0.3);
    Noise noise(seed);
    Biquad band = Biquad::BandPass(2200, 0.6);
    Biquad high = Biquad::HighPass(900, 0.7);
    for (std::size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        // The rattle is noise band-passed around 2.2 kHz and then high-passed at 900 Hz; a 185 Hz
        // sine gives the drum its body.
        float rattle = high.Process(band.Process(noise.Next()))
                       * static_cast<float>(std::exp(-t / 0.075)) * 1.6f;
        float body = static_cast<float>(std::sin(2 * kPi * 185 * t) * std::exp(-t / 0.045)) * 0.55f;
        float fade = static_cast<float>(std::min(1.0, (0.3 - t) / 0.03));
        AddAt(out, start + i, amplitude * fade * (rattle + body));
    }
}

void AddHat(Mono& out, std::size_t start, float amplitude, bool open, std::uint32_t seed)
{
    // An open hat lasts 0.35 s and decays slowly; a closed one lasts 0.09 s.
    double const length = open ? 0.35 : 0.09;
    double const tau = open ? 0.11 : 0.022;
    std::size_t const n = Frames(length);
    Noise noise(seed);
    Biquad high = Biquad::HighPass(7500, 0.7);
    for (std::size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        float fade = static_cast<float>(std::min(1.0, (length - t) / 0.02));
        AddAt(out, start + i,
              amplitude * fade * high.Process(noise.Next())
                  * static_cast<float>(std::exp(-t / tau)));
    }
}

void AddGlide(Mono& out, std::size_t start, Glide const& glide)
{
    std::size_t const n = Frames(glide.seconds);
    double phase = 0.0;
    double const ratio = glide.to / glide.from;
    for (std::size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        // The pitch moves by a constant ratio per second: gliding from 400 to 800 Hz over 0.2 s
        // gives about 566 Hz at 0.1 s. `from` must not be zero.
        double f = glide.from * std::pow(ratio, t / glide.seconds);
        if (glide.vibratoDepth > 0)
            f *= std::pow(2.0,
                          glide.vibratoDepth * std::sin(2 * kPi * glide.vibratoRate * t) / 12.0);
        phase += f / kRate;
        phase -= std::floor(phase);
        double tone = 0.0;
        // Harmonic count h uses the odd multiples k = 2h - 1; past the first, each is weighted
        // 1/(1.5k), so three harmonics give 1, 1/4.5 and 1/7.5. Any multiple above 45% of the rate
        // at the current pitch is left out.
        for (int h = 1; h <= glide.harmonics; ++h) {
            int k = 2 * h - 1;
            if (f * k < kRate * 0.45)
                tone += std::sin(2 * kPi * k * phase) / (k * k > 1 ? k * 1.5 : 1.0);
        }
        double attack = std::min(1.0, t / 0.004);
        // The last 8 ms fade out, so the glide ends at zero however much of its decay is left.
        double tail = std::min(1.0, (glide.seconds - t) / 0.008);
        double level = attack * tail * std::exp(-t / glide.decay);
        AddAt(out, start + i, glide.amplitude * static_cast<float>(level * tone));
    }
}

void AddNoiseBurst(Mono& out, std::size_t start, double seconds, float amplitude, double fromHz,
                   double toHz, double q, std::uint32_t seed)
{
    std::size_t const n = Frames(seconds);
    Noise noise(seed);
    Biquad band = Biquad::BandPass(fromHz, q);
    for (std::size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        // The band's centre is moved every 16 frames, from fromHz to toHz along an exponential
        // path.
        if (i % 16 == 0)
            band.TakeCoefficients(
                Biquad::BandPass(fromHz * std::pow(toHz / fromHz, t / seconds), q));
        // Rises and falls smoothly: a breath, not a hiss that switches on.
        double shape = std::sin(kPi * t / seconds);
        AddAt(out, start + i,
              amplitude * static_cast<float>(shape * shape) * band.Process(noise.Next()));
    }
}

void FadeEdges(Mono& sound, double fadeInSeconds, double fadeOutSeconds)
{
    // Each fade is clamped to the buffer's length, and on a short sound the two may overlap. The
    // fade-in starts at 0, and the fade-out makes the last sample exactly 0.
    std::size_t in = std::min(Frames(fadeInSeconds), sound.size());
    std::size_t outFrames = std::min(Frames(fadeOutSeconds), sound.size());
    for (std::size_t i = 0; i < in; ++i)
        sound[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < outFrames; ++i)
        sound[sound.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(outFrames);
}

void Scale(Mono& sound, float factor)
{
    for (float& sample : sound)
        sample *= factor;
}

float Peak(Mono const& sound)
{
    float peak = 0.0f;
    for (float sample : sound)
        peak = std::max(peak, std::fabs(sample));
    return peak;
}

Mono Weighted(Mono const& sound)
{
    // The filters are built fresh on each call, so every measurement starts from silence; the
    // input is left as it is.
    Biquad shelf = Biquad::HighShelf(1500, 4.0);
    Biquad rumble = Biquad::HighPass(40, 0.5);
    Mono weighted(sound.size());
    for (std::size_t i = 0; i < sound.size(); ++i)
        weighted[i] = rumble.Process(shelf.Process(sound[i]));
    return weighted;
}

float Rms(Mono const& sound)
{
    double sum = 0.0;
    for (float sample : sound)
        sum += static_cast<double>(sample) * sample;
    // An empty buffer measures 0 instead of dividing by zero.
    return sound.empty() ? 0.0f
                         : static_cast<float>(std::sqrt(sum / static_cast<double>(sound.size())));
}

// With length 100 and 130 samples, samples 100 to 129 are added onto 0 to 29 before the cut. A
// sound shorter than `length` is padded with silence, and the length must not be zero while the
// sound has samples.
void FoldLoop(Mono& sound, std::size_t length)
{
    if (sound.size() < length)
        sound.resize(length, 0.0f);
    for (std::size_t i = length; i < sound.size(); ++i)
        sound[i % length] += sound[i];
    sound.resize(length);
}

void MixInto(Stereo& mix, Mono const& part, float gain, double pan)
{
    // The angle runs from 0 at pan -1 to pi/2 at pan 1. The sqrt(2) gives unity gain on both sides
    // at centre, since cos(pi/4) * sqrt(2) = 1. At any pan left² + right² = 2 * gain², so the
    // power stays constant.
    double const angle = (pan + 1.0) * kPi / 4.0;
    float const left = gain * static_cast<float>(std::cos(angle) * std::sqrt(2.0));
    float const right = gain * static_cast<float>(std::sin(angle) * std::sqrt(2.0));
    // Only the left channel's length is checked, and both channels are grown together to the
    // part's length.
    if (mix.left.size() < part.size()) {
        mix.left.resize(part.size(), 0.0f);
        mix.right.resize(part.size(), 0.0f);
    }
    for (std::size_t i = 0; i < part.size(); ++i) {
        mix.left[i] += left * part[i];
        mix.right[i] += right * part[i];
    }
}

} // namespace synth
