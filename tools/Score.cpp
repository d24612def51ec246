/*
 * Lays notes onto mono buses and mixes them into one stereo piece. Line and Chords read note
 * strings at beat positions and call a voice for each pitch. Mix then adds each finished bus, at
 * its gain and pan, to a shared dry stereo sum and to a mono reverb send. Master runs once, last:
 * it adds the reverb to the dry sum and scales the whole piece to the loudness and peak limits
 * below.
 */
#include "Score.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>

using namespace synth;

namespace sounds {

namespace {

// The music stays under the effects. Their mono sound comes out of OpenAL
// about 4.5 dB under their files' level, while the stereo music plays at
// full: a piece's loudest stretches are kept at -25 dBFS, where the softest
// effect, the drop of a new atom, is heard; no peak passes -9 dBFS.
constexpr float kMusicLoudness = 0.056f;
constexpr float kMusicPeak = 0.354f;

// The level of a piece's loudest tenth, in windows of 20 ms.
float LoudLevel(Stereo const& music)
{
    // Each window's level is the RMS of both channels averaged, so a sound panned fully to one
    // side reads about 3 dB under its centred level.
    std::size_t const window = Frames(0.02);
    std::vector<float> levels;
    for (std::size_t at = 0; at + window <= music.left.size(); at += window) {
        double sum = 0.0;
        for (std::size_t i = at; i < at + window; ++i)
            sum += 0.5 * (music.left[i] * music.left[i] + music.right[i] * music.right[i]);
        levels.push_back(static_cast<float>(std::sqrt(sum / static_cast<double>(window))));
    }
    // A piece shorter than one window gives 1.0, so Master never divides by zero here.
    if (levels.empty())
        return 1.0f;
    // With 1000 windows the 100 loudest are averaged; under 20 windows only the single loudest
    // counts. nth_element with greater moves those values to the front in no order, which is all
    // the sum needs.
    std::size_t const loudest = std::max<std::size_t>(1, levels.size() / 10);
    std::nth_element(levels.begin(), levels.begin() + static_cast<std::ptrdiff_t>(loudest - 1),
                     levels.end(), std::greater<float>());
    double sum = 0.0;
    for (std::size_t i = 0; i < loudest; ++i)
        sum += levels[i];
    return static_cast<float>(sum / static_cast<double>(loudest));
}

void TrimTail(Stereo& out)
{
    // Frames under a thousandth of the peak, -60 dB, on both channels are cut from the end only.
    float floor = std::max(Peak(out.left), Peak(out.right)) * 0.001f;
    std::size_t end = out.left.size();
    while (end > 0 && std::fabs(out.left[end - 1]) < floor && std::fabs(out.right[end - 1]) < floor)
        --end;
    out.left.resize(end);
    out.right.resize(end);
}

} // namespace

void Pad(Mono& out, std::size_t start, double frequency, double seconds, float amplitude)
{
    AddPad(out, start, frequency, seconds, amplitude, 1300);
}

void DarkPad(Mono& out, std::size_t start, double frequency, double seconds, float amplitude)
{
    AddPad(out, start, frequency, seconds, amplitude, 700);
}

std::vector<int> ChordNotes(std::string const& chord)
{
    std::istringstream in(chord);
    std::vector<int> notes;
    std::string pitch;
    while (in >> pitch)
        notes.push_back(NoteNumber(pitch));
    return notes;
}

Score::Score(double bpm, double beats, bool loops)
    : fBeat(60.0 / bpm),
      fLength(Frames(beats * 60.0 / bpm)),
      fLoops(loops)
{
}

void Score::Line(Mono& bus, Voice voice, double beat, std::string const& notes, float amplitude,
                 double gate) const
{
    std::istringstream in(notes);
    std::string token;
    while (in >> token) {
        std::size_t colon = token.find(':');
        std::string pitch = token.substr(0, colon);
        // "E5:1.5" gives pitch "E5" and 1.5 beats; a rest "r" only moves the beat on.
        double length = std::stod(token.substr(colon + 1));
        if (pitch != "r")
            voice(bus, Frame(beat), MidiFrequency(NoteNumber(pitch)), Seconds(length * gate),
                  amplitude);
        beat += length;
    }
}

void Score::Chords(Mono& bus, Voice voice, double beat, std::vector<std::string> const& chords,
                   double beats, float amplitude) const
{
    for (std::string const& chord : chords) {
        for (int note : ChordNotes(chord))
            voice(bus, Frame(beat), MidiFrequency(note), Seconds(beats * 0.95), amplitude);
        beat += beats;
    }
}

void Score::Mix(Mono bus, float gain, double pan, float reverbSend)
{
    if (fLoops)
        FoldLoop(bus, fLength);
    MixInto(fDry, bus, gain, pan);
    // The send grows to the longest bus mixed so far.
    if (fSend.size() < bus.size())
        fSend.resize(bus.size(), 0.0f);
    for (std::size_t i = 0; i < bus.size(); ++i)
        fSend[i] += bus[i] * gain * reverbSend;
}

Stereo Score::Master(double roomSize)
{
    fSend.resize(std::max(fSend.size(), fDry.left.size()), 0.0f);
    Stereo wet = Reverb(fSend, roomSize, 0.5, fLoops);
    Stereo out = fDry;
    // A loop is cut to exactly its score length; a one-shot keeps the reverb's ring-out.
    std::size_t length = fLoops ? fLength : wet.left.size();
    out.left.resize(length, 0.0f);
    out.right.resize(length, 0.0f);
    for (std::size_t i = 0; i < std::min(length, wet.left.size()); ++i) {
        out.left[i] += wet.left[i];
        out.right[i] += wet.right[i];
    }
    if (!fLoops) {
        TrimTail(out);
        FadeEdges(out.left, 0.002, 0.5);
        FadeEdges(out.right, 0.002, 0.5);
    }
    float const peak = std::max(Peak(out.left), Peak(out.right));
    // The quieter of the two gains wins: a loud level of 0.112 asks for 0.5, but a peak of 0.9
    // allows only 0.393.
    float const gain = std::min(kMusicLoudness / LoudLevel(out), kMusicPeak / peak);
    Scale(out.left, gain);
    Scale(out.right, gain);
    return out;
}

} // namespace sounds
