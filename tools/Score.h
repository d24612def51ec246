#ifndef SCORE_H
#define SCORE_H

// Writing music for the game: a piece on a beat grid, its parts on buses of
// their own, mixed, given a room and brought to the music's loudness.

#include "Synth.h"

#include <string>
#include <vector>

namespace sounds {

typedef void (*Voice)(synth::Mono&, std::size_t, double, double, float);

// Every piece of the game has four beats to the bar.
inline double BarBeat(int bar)
{
    return 4.0 * bar;
}

// A passage's chords, one a bar, and the bass's root under each.
struct Harmony {
    std::vector<std::string> chords;
    std::vector<std::string> roots;
};

// A piece's drums, each on a bus of its own.
struct Kit {
    synth::Mono kick, snare, hats;
};

void Pad(synth::Mono& out, std::size_t start, double frequency, double seconds, float amplitude);
void DarkPad(synth::Mono& out, std::size_t start, double frequency, double seconds,
             float amplitude);

class Score {
public:
    Score(double bpm, double beats, bool loops);

    std::size_t Frame(double beat) const { return synth::Frames(beat * fBeat); }
    double Seconds(double beats) const { return beats * fBeat; }

    // A line of notes such as "E5:1 A5:.5 r:.5": pitch (or r for a rest) and
    // length in beats; `gate` is the part of its length a note sounds.
    void Line(synth::Mono& bus, Voice voice, double beat, std::string const& notes, float amplitude,
              double gate = 0.9) const;

    // Chords such as "A3 C4 E4", each held for `beats`.
    void Chords(synth::Mono& bus, Voice voice, double beat, std::vector<std::string> const& chords,
                double beats, float amplitude) const;

    void Mix(synth::Mono bus, float gain, double pan, float reverbSend);

    // The finished piece: dry mix plus room, at the music's loudness.
    synth::Stereo Master(double roomSize);

private:
    double fBeat;
    std::size_t fLength;
    bool fLoops;
    synth::Stereo fDry;
    synth::Mono fSend;
};

// The pitches of a chord written as "A3 C4 E4".
std::vector<int> ChordNotes(std::string const& chord);

// The four pieces.
synth::Stereo TitleMusic();
synth::Stereo InPlayMusic();
synth::Stereo GameOverMusic();
synth::Stereo LevelCompleteMusic();

} // namespace sounds

#endif
