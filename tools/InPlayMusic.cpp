// The music under a game: A minor, 120 beats a minute, 80 bars that loop
// without a seam, two minutes and forty seconds before anything repeats.
//
//   bars  1-4   intro      the arpeggio and the pad, the bass and hats creeping in
//   bars  5-20  A          the theme on the lead, the full groove
//   bars 21-36  B          the relative major: celesta, then a duet, half-time drums
//   bars 37-48  bridge     a flute over a drumless floor, then a build on E
//   bars 49-64  A again    the theme under a celesta descant, the drums driving
//   bars 65-72  C          a new tune traded between piano and bells
//   bars 73-80  outro      the groove thins back to the intro's arpeggio
//
// The outro ends on the dominant, which the intro resolves: the loop's seam
// falls where the music wants to go on anyway.

#include "Score.h"

#include <cstdint>

using namespace synth;

namespace sounds {

namespace {

enum Section : int {
    kIntro = 0,
    kThemeA = 4,
    kThemeB = 20,
    kBridge = 36,
    kThemeAgain = 48,
    kThemeC = 64,
    kOutro = 72,
    kEnd = 80
};

// The theme in two phrases of eight bars over i VI III VII | i VI VII V; the
// second answers the first higher and ends open, on the dominant.
Harmony const kHarmonyA = {{"A3 C4 E4", "F3 A3 C4", "C4 E4 G4", "G3 B3 D4", "A3 C4 E4", "F3 A3 C4",
                            "G3 B3 D4", "E3 G#3 B3"},
                           {"A1", "F1", "C2", "G1", "A1", "F1", "G1", "E1"}};
char const kThemeCall[] =
    "E5:1 A5:.5 G5:.5 E5:1 C5:1  F5:1.5 E5:.5 C5:1 A4:1 "
    "G4:.5 C5:.5 E5:1 G5:1 E5:1  D5:2 B4:1 G4:1 "
    "E5:1 A5:.5 B5:.5 C6:1 B5:.5 A5:.5  A5:1.5 G5:.5 F5:1 C5:1 "
    "D5:.5 G5:.5 B5:1 A5:.5 G5:.5 F5:1  G#5:2 E5:1 B4:1";
char const kThemeAnswer[] =
    "E5:1 A5:.5 G5:.5 E5:1 C5:1  F5:1.5 E5:.5 C5:1 A4:.5 C5:.5 "
    "G4:.5 C5:.5 E5:1 G5:1 C6:1  B5:2 G5:1 D5:1 "
    "E5:1 A5:.5 B5:.5 C6:1 E6:1  D6:1.5 C6:.5 A5:1 F5:1 "
    "G5:.5 A5:.5 B5:1 C6:.5 B5:.5 A5:1  G#5:1.5 B5:.5 E5:2";
// Long notes over the theme when it comes back: the top of each chord.
char const kDescant[] = "C6:4 A5:4 G5:4 B5:4 C6:4 C6:4 B5:4 G#5:4";

// B: the relative major, F G Em Am | Dm G C E, then Dm Em F G | Am F Dm E.
Harmony const kHarmonyB = {{"F3 A3 C4", "G3 B3 D4", "E3 G3 B3", "A3 C4 E4", "D3 F3 A3", "G3 B3 D4",
                            "C4 E4 G4", "E3 G#3 B3"},
                           {"F1", "G1", "E1", "A1", "D2", "G1", "C2", "E1"}};
Harmony const kHarmonyB2 = {{"D3 F3 A3", "E3 G3 B3", "F3 A3 C4", "G3 B3 D4", "A3 C4 E4", "F3 A3 C4",
                             "D3 F3 A3", "E3 G#3 B3"},
                            {"D2", "E1", "F1", "G1", "A1", "F1", "D2", "E1"}};
char const kMelodyB[] =
    "C5:2 A4:1 C5:1  D5:2 B4:1 D5:1  E5:1.5 G5:.5 B5:1 G5:1  A5:3 r:1 "
    "F5:1 E5:1 D5:1 A4:1  B4:1 D5:1 G5:2  E5:1 G5:1 C6:1 G5:1  B5:2 G#5:1 E5:1";
char const kMelodyB2[] =
    "A4:1 D5:1 F5:1 A5:1  G5:1.5 E5:.5 B4:2  C5:1 F5:1 A5:1 C6:1  "
    "B5:2 D5:1 G5:1  E5:1.5 A5:.5 C6:1 B5:1  A5:2 F5:1 C5:1  "
    "D5:1 F5:1 A5:1 D6:1  B5:2 G#5:1 E5:1";
// The second voice of the duet, a third or a sixth under the first.
char const kSecondVoiceB2[] =
    "F4:1 A4:1 D5:1 F5:1  E5:1.5 B4:.5 G4:2  A4:1 C5:1 F5:1 A5:1  "
    "G5:2 B4:1 D5:1  C5:1.5 E5:.5 A5:1 G5:1  F5:2 C5:1 A4:1  "
    "A4:1 D5:1 F5:1 A5:1  G#5:2 E5:1 B4:1";

// The bridge: F G Em Am | F G Am Am, then Dm Dm E E under a build.
Harmony const kHarmonyBridge = {
    {"F3 A3 C4 E4", "G3 B3 D4", "E3 G3 B3 D4", "A3 C4 E4 G4", "F3 A3 C4 E4", "G3 B3 D4", "A3 C4 E4",
     "A3 C4 E4", "D3 F3 A3", "D3 F3 A3", "E3 G#3 B3", "E3 G#3 B3 D4"},
    {"F1", "G1", "E1", "A1", "F1", "G1", "A1", "A1", "D2", "D2", "E1", "E1"}};
char const kFlute[] =
    "C5:1 F5:1 A5:2  G5:1 B4:1 D5:2  E5:1.5 G5:.5 B5:1 A5:1  A5:3 E5:1 "
    "F5:1 A5:1 C6:1.5 B5:.5  B5:1 A5:1 G5:1 D5:1  E5:4  r:2 C5:1 E5:1";
char const kBuild[] = "D5:1 F5:1 A5:1 D6:1  F6:2 D6:1 A5:1  B5:1 G#5:1 E5:1 B5:1  D6:2 B5:1 G#5:1";

// C: i iv VII III | VI iv V V, the tune passed between piano and bells.
Harmony const kHarmonyC = {{"A3 C4 E4", "D3 F3 A3", "G3 B3 D4", "C4 E4 G4", "F3 A3 C4", "D3 F3 A3",
                            "E3 G#3 B3", "E3 G#3 B3"},
                           {"A1", "D2", "G1", "C2", "F1", "D2", "E1", "E1"}};
char const kCallC[] =
    "E5:.5 A5:.5 C6:.5 E6:.5 D6:1 C6:1  D6:1.5 A5:.5 F5:2  r:8 "
    "C6:.5 A5:.5 F5:.5 A5:.5 C6:1 F6:1  D6:1.5 C6:.5 A5:2";
char const kAnswerC[] =
    "r:8 G5:.5 B5:.5 D6:.5 G6:.5 F6:1 D6:1  E6:3 r:1  r:8 "
    "B5:1 G#5:1 E5:1 B5:1  G#5:2 E5:2";

// The outro and the intro share their chords with the theme and the bridge.
Harmony const kHarmonyOutro = {{"A3 C4 E4", "F3 A3 C4", "C4 E4 G4", "G3 B3 D4", "F3 A3 C4",
                                "D3 F3 A3", "E3 A3 B3", "E3 G#3 B3"},
                               {"A1", "F1", "C2", "G1", "F1", "D2", "E1", "E1"}};
Harmony const kHarmonyIntro = {{"A3 C4 E4", "F3 A3 C4", "D3 F3 A3", "E3 G#3 B3"},
                               {"A1", "F1", "D2", "E1"}};

// Bass on eighths: root, root, octave, root, fifth, root, octave, fifth.
void DrivingBass(Score const& score, Mono& bus, double beat, std::string const& root,
                 float amplitude)
{
    int const r = NoteNumber(root);
    int const pattern[] = {0, 0, 12, 0, 7, 0, 12, 7};
    for (int i = 0; i < 8; ++i)
        AddBass(bus, score.Frame(beat + 0.5 * i), MidiFrequency(r + pattern[i]), score.Seconds(0.4),
                amplitude);
}

// Bass for the half-time sections: the root held, the fifth and the octave
// pushed ahead of the third beat.
void LongBass(Score const& score, Mono& bus, double beat, std::string const& root, float amplitude)
{
    int const r = NoteNumber(root);
    AddBass(bus, score.Frame(beat), MidiFrequency(r), score.Seconds(2.2), amplitude);
    AddBass(bus, score.Frame(beat + 2.5), MidiFrequency(r + 7), score.Seconds(0.4),
            amplitude * 0.8f);
    AddBass(bus, score.Frame(beat + 3), MidiFrequency(r + 12), score.Seconds(0.9),
            amplitude * 0.8f);
}

// Sixteenths up and down the chord on the mallets.
void Arpeggio(Score const& score, Mono& bus, double beat, std::string const& chord, float amplitude)
{
    std::vector<int> notes = ChordNotes(chord);
    notes.resize(3);
    notes.push_back(notes.front() + 12);
    int const order[] = {0, 1, 2, 3, 2, 1, 2, 3, 0, 1, 2, 3, 2, 1, 2, 1};
    for (int i = 0; i < 16; ++i) {
        float accent = i % 4 == 0 ? 1.0f : 0.7f;
        AddMallet(bus, score.Frame(beat + 0.25 * i), MidiFrequency(notes[std::size_t(order[i])]),
                  0.1, amplitude * accent);
    }
}

// Eighths across the chord an octave up on the plucked string, a figure
// that leaves the sixteenths to the mallets.
void Plucks(Score const& score, Mono& bus, double beat, std::string const& chord, float amplitude)
{
    std::vector<int> notes = ChordNotes(chord);
    notes.resize(3);
    int const order[] = {0, 2, 1, 2, 0, 2, 1, 2};
    for (int i = 0; i < 8; ++i)
        AddPluck(bus, score.Frame(beat + 0.5 * i), MidiFrequency(notes[std::size_t(order[i])] + 12),
                 score.Seconds(0.45), amplitude * (i % 2 ? 0.75f : 1.0f));
}

std::uint32_t Seed(int bar, int part)
{
    return static_cast<std::uint32_t>(1000 + 37 * bar + part);
}

// Four on the floor's cousin: kicks on one and three, snare on two and
// four, eighths on the hats, and an extra kick when the music drives.
void Groove(Score const& score, Kit& kit, int bar, bool drive)
{
    double const beat = BarBeat(bar);
    AddKick(kit.kick, score.Frame(beat), 0.9f);
    AddKick(kit.kick, score.Frame(beat + 2), 0.85f);
    if (drive)
        AddKick(kit.kick, score.Frame(beat + 2.5), 0.6f);
    AddSnare(kit.snare, score.Frame(beat + 1), 0.7f, Seed(bar, 1));
    AddSnare(kit.snare, score.Frame(beat + 3), 0.7f, Seed(bar, 2));
    for (int i = 0; i < 8; ++i)
        AddHat(kit.hats, score.Frame(beat + 0.5 * i), i % 2 ? 0.35f : 0.5f, i == 7,
               Seed(bar, 10 + i));
}

// Half time: the snare only on three, sixteenths ticking on the hats.
void HalfTime(Score const& score, Kit& kit, int bar)
{
    double const beat = BarBeat(bar);
    AddKick(kit.kick, score.Frame(beat), 0.85f);
    AddKick(kit.kick, score.Frame(beat + 1.5), 0.5f);
    AddSnare(kit.snare, score.Frame(beat + 2), 0.65f, Seed(bar, 3));
    for (int i = 0; i < 16; ++i)
        AddHat(kit.hats, score.Frame(beat + 0.25 * i),
               i % 4 == 0 ? 0.4f
               : i % 2    ? 0.16f
                          : 0.26f,
               false, Seed(bar, 20 + i));
}

void HatsOnly(Score const& score, Kit& kit, int bar, float level)
{
    for (int i = 0; i < 8; ++i)
        AddHat(kit.hats, score.Frame(BarBeat(bar) + 0.5 * i), level * (i % 2 ? 0.7f : 1.0f), false,
               Seed(bar, 40 + i));
}

// Sixteenth notes on the snare, growing from soft to loud.
void Roll(Score const& score, Kit& kit, int bar, float from, float to)
{
    for (int i = 0; i < 16; ++i)
        AddSnare(kit.snare, score.Frame(BarBeat(bar) + 0.25 * i), from + (to - from) * i / 15.0f,
                 Seed(bar, 60 + i));
}

} // namespace

Stereo InPlayMusic()
{
    Score score(120, BarBeat(kEnd), true);
    Mono pad, bass, arp, pluck, lead, celesta, flute, piano, bell;
    Kit kit;

    // Intro: the arpeggio and the pad, then the bass and the hats.
    for (int i = 0; i < 4; ++i) {
        int const bar = kIntro + i;
        std::string const& chord = kHarmonyIntro.chords[std::size_t(i)];
        Arpeggio(score, arp, BarBeat(bar), chord, 0.13f + 0.01f * i);
        if (i >= 1)
            LongBass(score, bass, BarBeat(bar), kHarmonyIntro.roots[std::size_t(i)],
                     0.35f + 0.05f * i);
        if (i >= 2)
            HatsOnly(score, kit, bar, 0.2f + 0.1f * (i - 2));
    }
    score.Chords(pad, Pad, BarBeat(kIntro), kHarmonyIntro.chords, 4, 0.18f);

    // A: the theme on the lead over the full groove.
    for (int i = 0; i < 16; ++i) {
        int const bar = kThemeA + i;
        std::size_t const k = std::size_t(i % 8);
        DrivingBass(score, bass, BarBeat(bar), kHarmonyA.roots[k], 0.55f);
        Arpeggio(score, arp, BarBeat(bar), kHarmonyA.chords[k], 0.16f);
        Groove(score, kit, bar, false);
    }
    score.Chords(pad, Pad, BarBeat(kThemeA), kHarmonyA.chords, 4, 0.2f);
    score.Chords(pad, Pad, BarBeat(kThemeA + 8), kHarmonyA.chords, 4, 0.2f);
    score.Line(lead, AddLead, BarBeat(kThemeA), kThemeCall, 0.32f, 0.85);
    score.Line(lead, AddLead, BarBeat(kThemeA + 8), kThemeAnswer, 0.32f, 0.85);

    // B: celesta over plucked strings and half-time drums, then a duet.
    for (int i = 0; i < 16; ++i) {
        int const bar = kThemeB + i;
        std::size_t const k = std::size_t(i % 8);
        std::string const& chord = i < 8 ? kHarmonyB.chords[k] : kHarmonyB2.chords[k];
        LongBass(score, bass, BarBeat(bar), i < 8 ? kHarmonyB.roots[k] : kHarmonyB2.roots[k], 0.5f);
        Plucks(score, pluck, BarBeat(bar), chord, 0.3f);
        HalfTime(score, kit, bar);
    }
    score.Chords(pad, Pad, BarBeat(kThemeB), kHarmonyB.chords, 4, 0.22f);
    score.Chords(pad, Pad, BarBeat(kThemeB + 8), kHarmonyB2.chords, 4, 0.22f);
    score.Line(celesta, AddCelesta, BarBeat(kThemeB), kMelodyB, 0.3f);
    score.Line(celesta, AddCelesta, BarBeat(kThemeB + 8), kMelodyB2, 0.26f);
    score.Line(lead, AddLead, BarBeat(kThemeB + 8), kSecondVoiceB2, 0.2f, 0.8);

    // Bridge: no kick, a flute over the pad and the plucks; then the build,
    // the arpeggio back, the kick on every beat and a roll into the theme.
    for (int i = 0; i < 12; ++i) {
        int const bar = kBridge + i;
        std::size_t const k = std::size_t(i);
        AddBass(bass, score.Frame(BarBeat(bar)), MidiFrequency(NoteNumber(kHarmonyBridge.roots[k])),
                score.Seconds(3.6), 0.45f);
        if (i < 8) {
            Plucks(score, pluck, BarBeat(bar), kHarmonyBridge.chords[k], 0.22f);
            HatsOnly(score, kit, bar, 0.22f);
            if (i % 2 == 0)
                AddBell(bell, score.Frame(BarBeat(bar)),
                        MidiFrequency(ChordNotes(kHarmonyBridge.chords[k]).back() + 12), 1.5,
                        0.06f);
        } else {
            Arpeggio(score, arp, BarBeat(bar), kHarmonyBridge.chords[k], 0.08f + 0.025f * (i - 8));
            HatsOnly(score, kit, bar, 0.3f + 0.05f * (i - 8));
            if (i >= 10)
                for (int b = 0; b < 4; ++b)
                    AddKick(kit.kick, score.Frame(BarBeat(bar) + b), 0.7f);
        }
    }
    Roll(score, kit, kBridge + 11, 0.12f, 0.6f);
    score.Chords(pad, DarkPad, BarBeat(kBridge), kHarmonyBridge.chords, 4, 0.24f);
    score.Line(flute, AddFlute, BarBeat(kBridge), kFlute, 0.3f, 0.95);
    score.Line(lead, AddLead, BarBeat(kBridge + 8), kBuild, 0.26f, 0.8);

    // A again: the theme under a celesta descant, the drums driving, the
    // plucks answering in the second phrase.
    for (int i = 0; i < 16; ++i) {
        int const bar = kThemeAgain + i;
        std::size_t const k = std::size_t(i % 8);
        DrivingBass(score, bass, BarBeat(bar), kHarmonyA.roots[k], 0.55f);
        Arpeggio(score, arp, BarBeat(bar), kHarmonyA.chords[k], 0.14f);
        if (i >= 8)
            Plucks(score, pluck, BarBeat(bar), kHarmonyA.chords[k], 0.2f);
        Groove(score, kit, bar, true);
    }
    score.Chords(pad, Pad, BarBeat(kThemeAgain), kHarmonyA.chords, 4, 0.2f);
    score.Chords(pad, Pad, BarBeat(kThemeAgain + 8), kHarmonyA.chords, 4, 0.2f);
    score.Line(lead, AddLead, BarBeat(kThemeAgain), kThemeCall, 0.32f, 0.85);
    score.Line(lead, AddLead, BarBeat(kThemeAgain + 8), kThemeAnswer, 0.32f, 0.85);
    score.Line(celesta, AddCelesta, BarBeat(kThemeAgain), kDescant, 0.12f);

    // C: a new tune, the piano calling and the bells answering.
    for (int i = 0; i < 8; ++i) {
        int const bar = kThemeC + i;
        std::size_t const k = std::size_t(i);
        DrivingBass(score, bass, BarBeat(bar), kHarmonyC.roots[k], 0.5f);
        Plucks(score, pluck, BarBeat(bar), kHarmonyC.chords[k], 0.22f);
        Groove(score, kit, bar, i % 2 == 1);
    }
    score.Chords(pad, Pad, BarBeat(kThemeC), kHarmonyC.chords, 4, 0.2f);
    score.Line(piano, AddElectricPiano, BarBeat(kThemeC), kCallC, 0.3f, 0.9);
    score.Line(bell, AddCelesta, BarBeat(kThemeC), kAnswerC, 0.26f);

    // Outro: the groove thins out bar by bar, back to the arpeggio and the
    // pad of the intro.
    for (int i = 0; i < 8; ++i) {
        int const bar = kOutro + i;
        std::size_t const k = std::size_t(i);
        Arpeggio(score, arp, BarBeat(bar), kHarmonyOutro.chords[k], 0.15f - 0.003f * i);
        if (i < 6)
            LongBass(score, bass, BarBeat(bar), kHarmonyOutro.roots[k], 0.5f - 0.03f * i);
        if (i < 4) {
            AddKick(kit.kick, score.Frame(BarBeat(bar)), 0.8f);
            AddKick(kit.kick, score.Frame(BarBeat(bar) + 2), 0.6f);
        }
        if (i < 7)
            HatsOnly(score, kit, bar, 0.35f - 0.04f * i);
    }
    score.Chords(pad, Pad, BarBeat(kOutro), kHarmonyOutro.chords, 4, 0.18f);
    score.Line(celesta, AddCelesta, BarBeat(kOutro), "E5:1 A5:.5 G5:.5 E5:1 C5:1  F5:3 r:1", 0.2f);

    score.Mix(pad, 0.4f, 0.0, 0.5f);
    score.Mix(bass, 0.6f, 0.0, 0.05f);
    score.Mix(arp, 0.55f, 0.45, 0.35f);
    score.Mix(pluck, 0.6f, -0.4, 0.3f);
    score.Mix(lead, 1.0f, -0.15, 0.35f);
    score.Mix(celesta, 1.0f, 0.25, 0.5f);
    score.Mix(flute, 0.9f, -0.1, 0.5f);
    score.Mix(piano, 0.8f, -0.25, 0.4f);
    score.Mix(bell, 0.9f, 0.3, 0.55f);
    score.Mix(kit.kick, 0.6f, 0.0, 0.03f);
    score.Mix(kit.snare, 0.6f, 0.05, 0.3f);
    score.Mix(kit.hats, 0.25f, -0.35, 0.1f);
    return score.Master(0.6);
}

} // namespace sounds
