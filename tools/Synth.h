#ifndef SYNTH_H
#define SYNTH_H

// The instruments and the few signal-processing pieces that every sound of
// the game is made from. Everything is deterministic: noise comes from a
// seeded generator, so running the tool again gives the same files.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace synth {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

typedef std::vector<float> Mono;

struct Stereo {
    Mono left;
    Mono right;
};

std::size_t Frames(double seconds);
double MidiFrequency(double midi);
// "C4" is MIDI 60; sharps as "F#3", flats as "Bb2".
int NoteNumber(std::string const& name);

class Noise {
public:
    explicit Noise(std::uint32_t seed) : fState(seed ? seed : 1u) {}
    float Next();

private:
    std::uint32_t fState;
};

// A second-order filter after the well-known cookbook formulas.
class Biquad {
public:
    static Biquad LowPass(double frequency, double q);
    static Biquad HighPass(double frequency, double q);
    static Biquad BandPass(double frequency, double q);
    static Biquad HighShelf(double frequency, double gainDb);
    // Moves the corner without losing the filter's memory, for sweeps.
    void TakeCoefficients(Biquad const& other);
    float Process(float x);

private:
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// Band-limited sawtooth and pulse, so high notes do not alias.
float SawSample(double& phase, double increment);
float PulseSample(double& phase, double increment, double width);

// Adds a sample to a buffer, growing it when the sound rings past its end.
void AddAt(Mono& out, std::size_t index, float value);

// The instruments. Each adds one note to `out`, starting at frame `start`,
// lasting `seconds` before its release.
void AddBell(Mono& out, std::size_t start, double frequency, double seconds, float amplitude);
void AddCelesta(Mono& out, std::size_t start, double frequency, double seconds, float amplitude);
void AddElectricPiano(Mono& out, std::size_t start, double frequency, double seconds,
                      float amplitude);
void AddMallet(Mono& out, std::size_t start, double frequency, double seconds, float amplitude);
void AddPad(Mono& out, std::size_t start, double frequency, double seconds, float amplitude,
            double brightness);
void AddBass(Mono& out, std::size_t start, double frequency, double seconds, float amplitude);
void AddLead(Mono& out, std::size_t start, double frequency, double seconds, float amplitude);
void AddPluck(Mono& out, std::size_t start, double frequency, double seconds, float amplitude);
void AddFlute(Mono& out, std::size_t start, double frequency, double seconds, float amplitude);
void AddKick(Mono& out, std::size_t start, float amplitude);
void AddSnare(Mono& out, std::size_t start, float amplitude, std::uint32_t seed);
void AddHat(Mono& out, std::size_t start, float amplitude, bool open, std::uint32_t seed);

// A tone whose pitch glides exponentially from one frequency to another,
// with a quick attack and an exponential decay; the game's effects use it.
struct Glide {
    Glide(double fromHz, double toHz, double length, double decayTime, float level)
        : from(fromHz),
          to(toHz),
          seconds(length),
          decay(decayTime),
          amplitude(level)
    {
    }
    Glide& Vibrato(double rate, double semitones)
    {
        vibratoRate = rate;
        vibratoDepth = semitones;
        return *this;
    }
    Glide& Harmonics(int count)
    {
        harmonics = count;
        return *this;
    }

    double from;
    double to;
    double seconds;
    double decay; // time constant of the fade, in seconds
    float amplitude;
    double vibratoRate = 0;
    double vibratoDepth = 0; // in semitones
    int harmonics = 1;       // odd harmonics added at falling strength
};
void AddGlide(Mono& out, std::size_t start, Glide const& glide);

void AddNoiseBurst(Mono& out, std::size_t start, double seconds, float amplitude, double fromHz,
                   double toHz, double q, std::uint32_t seed);

// Short linear fades at both ends, so no sound starts or stops with a click.
void FadeEdges(Mono& sound, double fadeInSeconds, double fadeOutSeconds);
void Scale(Mono& sound, float factor);
float Peak(Mono const& sound);
float Rms(Mono const& sound);
// The sound as the ear weighs loudness: the deep bass counts less, the
// presence range above 1.5 kHz more (the weighting of broadcast loudness).
Mono Weighted(Mono const& sound);

// Folds everything past `length` back onto the start: a looping sound that
// rings over its end is heard at its beginning on the next pass.
void FoldLoop(Mono& sound, std::size_t length);

// A small stereo room (combs and all-passes). With `loop` the input is taken
// as circular, so the reverb's tail at the end flows into the start.
Stereo Reverb(Mono const& input, double roomSize, double damping, bool loop);

// Mixes a mono part into a stereo mix with constant-power panning
// (-1 left to 1 right).
void MixInto(Stereo& mix, Mono const& part, float gain, double pan);

} // namespace synth

#endif
