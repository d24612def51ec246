#include "Sounds.h"

#include <algorithm>
#include <cmath>
#include <sstream>

using namespace synth;

namespace sounds {

namespace {

typedef void (*Voice)(Mono&, std::size_t, double, double, float);

void Pad(Mono& out, std::size_t start, double frequency, double seconds, float amplitude)
{
    AddPad(out, start, frequency, seconds, amplitude, 1300);
}

void DarkPad(Mono& out, std::size_t start, double frequency, double seconds, float amplitude)
{
    AddPad(out, start, frequency, seconds, amplitude, 700);
}

// One piece of music on a beat grid. Parts are written into buses of their
// own, so each gets its own level, place in the stereo field and reverb.
class Score {
public:
    Score(double bpm, double beats, bool loops)
        : fBeat(60.0 / bpm),
          fLength(Frames(beats * 60.0 / bpm)),
          fLoops(loops)
    {
    }

    std::size_t Frame(double beat) const { return Frames(beat * fBeat); }
    double Seconds(double beats) const { return beats * fBeat; }

    // A line of notes such as "E5:1 A5:.5 r:.5": pitch (or r for a rest) and
    // length in beats; `gate` is the part of its length a note sounds.
    void Line(Mono& bus, Voice voice, double beat, std::string const& notes, float amplitude,
              double gate = 0.9) const
    {
        std::istringstream in(notes);
        std::string token;
        while (in >> token) {
            std::size_t colon = token.find(':');
            std::string pitch = token.substr(0, colon);
            double length = std::stod(token.substr(colon + 1));
            if (pitch != "r")
                voice(bus, Frame(beat), MidiFrequency(NoteNumber(pitch)), Seconds(length * gate),
                      amplitude);
            beat += length;
        }
    }

    // Chords such as "A3 C4 E4", each held for `beats`.
    void Chords(Mono& bus, Voice voice, double beat, std::vector<std::string> const& chords,
                double beats, float amplitude) const
    {
        for (std::string const& chord : chords) {
            std::istringstream in(chord);
            std::string pitch;
            while (in >> pitch)
                voice(bus, Frame(beat), MidiFrequency(NoteNumber(pitch)), Seconds(beats * 0.95),
                      amplitude);
            beat += beats;
        }
    }

    void Mix(Mono bus, float gain, double pan, float reverbSend)
    {
        if (fLoops)
            FoldLoop(bus, fLength);
        MixInto(fDry, bus, gain, pan);
        if (fSend.size() < bus.size())
            fSend.resize(bus.size(), 0.0f);
        for (std::size_t i = 0; i < bus.size(); ++i)
            fSend[i] += bus[i] * gain * reverbSend;
    }

    // The finished piece: dry mix plus room, brought to the common level.
    Stereo Master(double roomSize)
    {
        fSend.resize(std::max(fSend.size(), fDry.left.size()), 0.0f);
        Stereo wet = Reverb(fSend, roomSize, 0.5, fLoops);
        Stereo out = fDry;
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
        float peak = std::max(Peak(out.left), Peak(out.right));
        Scale(out.left, kMusicPeak / peak);
        Scale(out.right, kMusicPeak / peak);
        return out;
    }

private:
    // -9 dBFS. The mono effects come out of OpenAL a few dB under their
    // files' level while the stereo music plays at full; this keeps the
    // effects standing well above the music in play.
    static constexpr float kMusicPeak = 0.354f;

    static void TrimTail(Stereo& out)
    {
        float floor = std::max(Peak(out.left), Peak(out.right)) * 0.001f;
        std::size_t end = out.left.size();
        while (end > 0 && std::fabs(out.left[end - 1]) < floor
               && std::fabs(out.right[end - 1]) < floor)
            --end;
        out.left.resize(end);
        out.right.resize(end);
    }

    double fBeat;
    std::size_t fLength;
    bool fLoops;
    Stereo fDry;
    Mono fSend;
};

// Bass on eighths: root, root, octave, root, fifth, root, octave, fifth.
void BassBar(Score const& score, Mono& bus, double beat, std::string const& root, float amplitude)
{
    int const r = NoteNumber(root);
    int const pattern[] = {0, 0, 12, 0, 7, 0, 12, 7};
    for (int i = 0; i < 8; ++i)
        AddBass(bus, score.Frame(beat + 0.5 * i), MidiFrequency(r + pattern[i]), score.Seconds(0.4),
                amplitude);
}

// Sixteenth-note arpeggio up and down the chord.
void ArpeggioBar(Score const& score, Mono& bus, double beat, std::string const& chord,
                 float amplitude)
{
    std::istringstream in(chord);
    std::vector<int> notes;
    std::string pitch;
    while (in >> pitch)
        notes.push_back(NoteNumber(pitch));
    notes.push_back(notes.front() + 12);
    int const order[] = {0, 1, 2, 3, 2, 1, 2, 3, 0, 1, 2, 3, 2, 1, 2, 1};
    for (int i = 0; i < 16; ++i) {
        float accent = i % 4 == 0 ? 1.0f : 0.7f;
        AddMallet(bus, score.Frame(beat + 0.25 * i), MidiFrequency(notes[order[i] % notes.size()]),
                  0.1, amplitude * accent);
    }
}

void DrumBar(Score const& score, Mono& kick, Mono& snare, Mono& hats, double beat, bool drive,
             std::uint32_t seed)
{
    AddKick(kick, score.Frame(beat), 0.9f);
    AddKick(kick, score.Frame(beat + 2), 0.85f);
    if (drive)
        AddKick(kick, score.Frame(beat + 2.5), 0.6f);
    AddSnare(snare, score.Frame(beat + 1), 0.7f, seed);
    AddSnare(snare, score.Frame(beat + 3), 0.7f, seed + 1);
    for (int i = 0; i < 8; ++i)
        AddHat(hats, score.Frame(beat + 0.5 * i), i % 2 ? 0.35f : 0.5f, i == 7,
               seed + 10 + static_cast<std::uint32_t>(i));
}

Stereo InPlay()
{
    // A minor, 120 beats a minute, 24 bars: 48 seconds that loop without a seam.
    Score score(120, 96, true);
    std::vector<std::string> const chordsA = {"A3 C4 E4", "F3 A3 C4", "C4 E4 G4", "G3 B3 D4",
                                              "A3 C4 E4", "F3 A3 C4", "G3 B3 D4", "E3 G#3 B3"};
    std::vector<std::string> const rootsA = {"A1", "F1", "C2", "G1", "A1", "F1", "G1", "E1"};
    std::vector<std::string> const chordsB = {"F3 A3 C4", "G3 B3 D4", "E3 G3 B3", "A3 C4 E4",
                                              "D3 F3 A3", "G3 B3 D4", "C4 E4 G4", "E3 G#3 B3"};
    std::vector<std::string> const rootsB = {"F1", "G1", "E1", "A1", "D2", "G1", "C2", "E1"};
    std::string const melodyA =
        "E5:1 A5:.5 G5:.5 E5:1 C5:1  F5:1.5 E5:.5 C5:1 A4:1  G4:.5 C5:.5 E5:1 G5:1 E5:1  D5:2 B4:1 "
        "G4:1 "
        "E5:1 A5:.5 B5:.5 C6:1 B5:.5 A5:.5  A5:1.5 G5:.5 F5:1 C5:1  D5:.5 G5:.5 B5:1 A5:.5 G5:.5 "
        "F5:1  G#5:2 E5:1 B4:1";
    std::string const melodyB =
        "C5:2 A4:1 C5:1  D5:2 B4:1 D5:1  E5:1.5 G5:.5 B5:1 G5:1  A5:3 r:1 "
        "F5:1 E5:1 D5:1 A4:1  B4:1 D5:1 G5:2  E5:1 G5:1 C6:1 G5:1  B5:2 G#5:1 E5:1";

    Mono pad, bass, arp, lead, bell, kick, snare, hats;
    for (int section = 0; section < 3; ++section) {
        double const start = 32.0 * section;
        bool const middle = section == 1;
        std::vector<std::string> const& chords = middle ? chordsB : chordsA;
        std::vector<std::string> const& roots = middle ? rootsB : rootsA;
        score.Chords(pad, Pad, start, chords, 4, 0.22f);
        for (int bar = 0; bar < 8; ++bar) {
            BassBar(score, bass, start + 4 * bar, roots[static_cast<std::size_t>(bar)], 0.55f);
            ArpeggioBar(score, arp, start + 4 * bar, chords[static_cast<std::size_t>(bar)], 0.16f);
            DrumBar(score, kick, snare, hats, start + 4 * bar, section == 2 && bar % 2 == 1,
                    static_cast<std::uint32_t>(100 * section + 10 * bar + 1));
        }
        if (middle)
            score.Line(bell, AddCelesta, start, melodyB, 0.3f);
        else
            score.Line(lead, AddLead, start, melodyA, 0.32f, 0.85);
        if (section == 2)
            score.Line(bell, AddCelesta, start, melodyA, 0.1f);
    }
    score.Mix(pad, 0.4f, 0.0, 0.5f);
    score.Mix(bass, 0.6f, 0.0, 0.05f);
    score.Mix(arp, 0.55f, 0.45, 0.35f);
    score.Mix(lead, 1.0f, -0.15, 0.35f);
    score.Mix(bell, 1.0f, 0.25, 0.5f);
    score.Mix(kick, 0.6f, 0.0, 0.03f);
    score.Mix(snare, 0.6f, 0.05, 0.3f);
    score.Mix(hats, 0.25f, -0.35, 0.1f);
    return score.Master(0.6);
}

Stereo Title()
{
    // C major, 90 beats a minute, 16 bars: a calm, airy loop of about 43 seconds.
    Score score(90, 64, true);
    std::vector<std::string> const chords = {"C4 E4 G4 B4", "A3 C4 E4 G4", "F3 A3 C4 E4",
                                             "G3 B3 D4 F4", "C4 E4 G4 B4", "E3 G3 B3 D4",
                                             "F3 A3 C4 E4", "G3 B3 D4"};
    std::vector<std::string> const roots = {"C2", "A1", "F1", "G1", "C2", "E2", "F1", "G1"};
    std::string const melody =
        "G5:1 E5:1 C5:1 D5:1  E5:1.5 D5:.5 C5:1 A4:1  C5:1 F5:1 A5:1.5 G5:.5  G5:2 D5:2 "
        "G5:1 E5:1 C6:1.5 B5:.5  B5:2 G5:1 E5:1  A5:1 G5:1 F5:1 C5:1  D5:3 r:1 "
        "E5:1 G5:1 C6:1 D6:1  E6:1.5 D6:.5 C6:1 A5:1  A5:1 C6:1 F6:1.5 E6:.5  D6:2 B5:2 "
        "C6:1 G5:1 E5:1 G5:1  B5:1.5 A5:.5 G5:1 E5:1  F5:1 A5:1 C6:1 A5:1  G5:2 B4:1 D5:1";

    Mono pad, piano, bass, bell, kick, snare, hats;
    for (int half = 0; half < 2; ++half) {
        double const start = 32.0 * half;
        score.Chords(pad, Pad, start, chords, 4, 0.2f);
        for (int bar = 0; bar < 8; ++bar) {
            double const at = start + 4 * bar;
            std::string const& chord = chords[static_cast<std::size_t>(bar)];
            // The piano comps on the one and the and of two.
            score.Chords(piano, AddElectricPiano, at, {chord}, 1.5, 0.12f);
            score.Chords(piano, AddElectricPiano, at + 1.5, {chord}, 2.5, 0.09f);
            int root = NoteNumber(roots[static_cast<std::size_t>(bar)]);
            AddBass(bass, score.Frame(at), MidiFrequency(root), score.Seconds(1.8), 0.5f);
            AddBass(bass, score.Frame(at + 2), MidiFrequency(root + 7), score.Seconds(1.8), 0.4f);
            AddKick(kick, score.Frame(at), 0.6f);
            if (half == 1) {
                AddKick(kick, score.Frame(at + 2.5), 0.4f);
                AddSnare(snare, score.Frame(at + 1), 0.35f, static_cast<std::uint32_t>(500 + bar));
                AddSnare(snare, score.Frame(at + 3), 0.35f, static_cast<std::uint32_t>(520 + bar));
            }
            for (int i = 0; i < 8; ++i)
                AddHat(hats, score.Frame(at + 0.5 * i), i % 2 ? 0.25f : 0.4f, false,
                       static_cast<std::uint32_t>(600 + 8 * bar + i + 100 * half));
        }
    }
    score.Line(bell, AddCelesta, 0, melody, 0.33f);
    score.Mix(pad, 0.45f, 0.0, 0.6f);
    score.Mix(piano, 0.6f, 0.3, 0.4f);
    score.Mix(bass, 0.6f, 0.0, 0.05f);
    score.Mix(bell, 0.95f, -0.2, 0.6f);
    score.Mix(kick, 0.7f, 0.0, 0.05f);
    score.Mix(snare, 0.35f, 0.1, 0.4f);
    score.Mix(hats, 0.2f, -0.4, 0.15f);
    return score.Master(0.75);
}

Stereo GameOver()
{
    // A minor, slow and falling, then the chord rings out: about 17 seconds.
    Score score(66, 16, false);
    Mono pad, piano, bass, bell;
    score.Chords(pad, DarkPad, 0, {"A3 C4 E4", "D3 F3 A3"}, 4, 0.22f);
    // The third bar turns from F to E under the melody's G sharp.
    score.Chords(pad, DarkPad, 8, {"F3 A3 C4", "E3 G#3 B3"}, 2, 0.22f);
    score.Chords(pad, DarkPad, 12, {"A3 C4 E4"}, 4, 0.22f);
    score.Line(piano, AddElectricPiano, 0,
               "E5:1 D5:1 C5:1 B4:1  A4:1.5 F4:.5 D5:2  C5:1 A4:1 B4:1 G#4:1  A4:4", 0.3f, 1.0);
    score.Line(bass, AddBass, 0, "A1:4 D2:4 F1:2 E1:2 A1:4", 0.45f, 0.95);
    score.Line(bell, AddBell, 12, "A5:4", 0.2f);
    score.Line(bell, AddBell, 12.02, "E5:4", 0.12f);
    score.Mix(pad, 0.45f, 0.0, 0.6f);
    score.Mix(piano, 0.8f, -0.1, 0.5f);
    score.Mix(bass, 0.45f, 0.0, 0.1f);
    score.Mix(bell, 0.6f, 0.2, 0.7f);
    return score.Master(0.85);
}

Stereo LevelComplete()
{
    // A bright fanfare in C: a run up, a turn, and a held chord. About 6 seconds.
    Score score(132, 8, false);
    Mono lead, harmony, pad, bell, kick, snare, hats;
    score.Line(lead, AddLead, 0,
               "C5:.333 E5:.333 G5:.334 C6:1.5 B5:.5 A5:.5 B5:.5  C6:.5 D6:.5 E6:3", 0.35f, 0.9);
    score.Line(harmony, AddLead, 1, "E5:1.5 G5:.5 F5:.5 G5:.5  F5:.5 A5:.5 G5:3", 0.22f, 0.9);
    // Tonic, dominant, subdominant, tonic: C, G, F, then C held.
    score.Chords(pad, Pad, 1, {"C4 E4 G4"}, 1.5, 0.16f);
    score.Chords(pad, Pad, 2.5, {"D4 G4 B4"}, 1.5, 0.16f);
    score.Chords(pad, Pad, 4, {"C4 F4 A4"}, 1, 0.16f);
    score.Chords(pad, Pad, 5, {"C4 E4 G4 C5"}, 3, 0.16f);
    score.Line(bell, AddBell, 5, "C6:3", 0.25f);
    score.Line(bell, AddBell, 5, "G6:3", 0.12f);
    for (double beat : {1.0, 4.0, 5.0}) {
        AddKick(kick, score.Frame(beat), 0.8f);
        AddHat(hats, score.Frame(beat), 0.5f, true, static_cast<std::uint32_t>(700 + beat));
    }
    for (int i = 0; i < 6; ++i)
        AddSnare(snare, score.Frame(3.5 + i / 4.0), 0.25f + 0.07f * i,
                 static_cast<std::uint32_t>(800 + i));
    score.Mix(lead, 0.7f, -0.1, 0.35f);
    score.Mix(harmony, 0.6f, 0.25, 0.35f);
    score.Mix(pad, 0.5f, 0.0, 0.5f);
    score.Mix(bell, 0.6f, 0.1, 0.6f);
    score.Mix(kick, 0.5f, 0.0, 0.05f);
    score.Mix(snare, 0.4f, 0.05, 0.3f);
    score.Mix(hats, 0.3f, -0.3, 0.2f);
    return score.Master(0.7);
}

} // namespace

std::vector<Track> const& Tracks()
{
    static const std::vector<Track> kTracks = {
        {"Quorvale Title.mp3", Title, true},
        {"Quorvale In Play.mp3", InPlay, true},
        {"Quorvale Game Over.mp3", GameOver, false},
        {"Quorvale Level Complete.mp3", LevelComplete, false},
    };
    return kTracks;
}

} // namespace sounds
