// The music of the title screen: C major, 90 beats a minute, 40 bars that
// loop without a seam, a minute and three quarters before anything repeats.
//
//   bars  1-2   intro     piano and pad on IV and V
//   bars  3-18  A         the celesta's tune, twice round its progression
//   bars 19-26  B         the relative minor: a flute, a walking bass
//   bars 27-30  bridge    borrowed chords from C minor, bells, no drums
//   bars 31-38  A again   the tune's first half, the flute a third under it
//   bars 39-40  outro     the tonic turning to C7, which leads to the intro's F

#include "Score.h"

#include <cstdint>

using namespace synth;

namespace sounds {

namespace {

enum Section : int {
    kIntro = 0,
    kThemeA = 2,
    kThemeB = 18,
    kBridge = 26,
    kThemeAgain = 30,
    kOutro = 38,
    kEnd = 40
};

// Imaj7 vi7 IVmaj7 V7 | Imaj7 iii7 IVmaj7 V, the title's own progression.
Harmony const kHarmonyA = {{"C4 E4 G4 B4", "A3 C4 E4 G4", "F3 A3 C4 E4", "G3 B3 D4 F4",
                            "C4 E4 G4 B4", "E3 G3 B3 D4", "F3 A3 C4 E4", "G3 B3 D4"},
                           {"C2", "A1", "F1", "G1", "C2", "E2", "F1", "G1"}};
char const kTune[] =
    "G5:1 E5:1 C5:1 D5:1  E5:1.5 D5:.5 C5:1 A4:1  C5:1 F5:1 A5:1.5 G5:.5  G5:2 D5:2 "
    "G5:1 E5:1 C6:1.5 B5:.5  B5:2 G5:1 E5:1  A5:1 G5:1 F5:1 C5:1  D5:3 r:1 "
    "E5:1 G5:1 C6:1 D6:1  E6:1.5 D6:.5 C6:1 A5:1  A5:1 C6:1 F6:1.5 E6:.5  D6:2 B5:2 "
    "C6:1 G5:1 E5:1 G5:1  B5:1.5 A5:.5 G5:1 E5:1  F5:1 A5:1 C6:1 A5:1  G5:2 B4:1 D5:1";
// The tune's first half again, its last two bars turned towards home, and a
// second voice a third or so under it.
char const kTuneAgain[] =
    "G5:1 E5:1 C5:1 D5:1  E5:1.5 D5:.5 C5:1 A4:1  C5:1 F5:1 A5:1.5 G5:.5  G5:2 D5:2 "
    "G5:1 E5:1 C6:1.5 B5:.5  B5:2 G5:1 E5:1  A5:1 C6:1 F6:1.5 E6:.5  D6:2 B5:1 G5:1";
char const kUnderTune[] =
    "E5:1 C5:1 A4:1 B4:1  C5:1.5 B4:.5 A4:1 F4:1  A4:1 C5:1 F5:1.5 E5:.5  D5:2 B4:2 "
    "E5:1 C5:1 G5:1.5 G5:.5  G5:2 E5:1 B4:1  F5:1 A5:1 C6:1.5 C6:.5  B5:2 G5:1 D5:1";

// B: vi7 ii7 V7 Imaj7 | IVmaj7 viim7b5-III7 vi7 II7-V7: round the circle of
// fifths to the relative minor and back.
Harmony const kHarmonyB = {{"A3 C4 E4 G4", "D3 F3 A3 C4", "G3 B3 D4 F4", "C4 E4 G4 B4",
                            "F3 A3 C4 E4", "B3 D4 F4 A4", "A3 C4 E4 G4", "D4 F#4 A4 C5"},
                           {"A1", "D2", "G1", "C2", "F1", "B1", "A1", "D2"}};
// The chords that take the second half of a bar.
std::string const kSecondHalfB[8] = {"", "", "", "", "", "E3 G#3 B3 D4", "", "G3 B3 D4 F4"};
std::string const kSecondRootB[8] = {"", "", "", "", "", "E2", "", "G1"};
char const kFlute[] =
    "E5:1.5 D5:.5 C5:1 E5:1  F5:2 A5:1 F5:1  D5:1 G5:1 B5:1 A5:1  G5:3 E5:1 "
    "A5:1.5 G5:.5 F5:1 C6:1  B5:1 A5:1 G#5:1 B5:1  C6:2 A5:1 E5:1  "
    "F#5:1 A5:1 G5:1 F5:1";

// The bridge borrows from C minor: bVImaj7 bVII iv7 V7sus-V7.
Harmony const kHarmonyBridge = {{"Ab3 C4 Eb4 G4", "Bb3 D4 F4 G4", "F3 Ab3 C4 Eb4", "G3 C4 D4 F4"},
                                {"Ab1", "Bb1", "F1", "G1"}};
char const kBells[] = "G5:2 Eb5:2  F5:2 D5:2  C5:1 Eb5:1 Ab5:2  G5:2 F5:1 D5:1";

Harmony const kHarmonyOutro = {{"C4 E4 G4 B4", "C4 E4 G4 Bb4"}, {"C2", "C2"}};
Harmony const kHarmonyIntro = {{"F3 A3 C4 E4", "G3 C4 D4 F4"}, {"F1", "G1"}};

std::uint32_t Seed(int bar, int part)
{
    return static_cast<std::uint32_t>(5000 + 41 * bar + part);
}

// The piano comps on the one and the and of two.
void Comp(Score const& score, Mono& piano, double beat, std::string const& chord, float level)
{
    score.Chords(piano, AddElectricPiano, beat, {chord}, 1.5, level);
    score.Chords(piano, AddElectricPiano, beat + 1.5, {chord}, 2.5, level * 0.75f);
}

// Root and fifth, two beats each.
void RootAndFifth(Score const& score, Mono& bass, double beat, std::string const& root, float level)
{
    int const r = NoteNumber(root);
    AddBass(bass, score.Frame(beat), MidiFrequency(r), score.Seconds(1.8), level);
    AddBass(bass, score.Frame(beat + 2), MidiFrequency(r + 7), score.Seconds(1.8), level * 0.8f);
}

// A walking bass: root, third, fifth, and a step into the next root.
void Walk(Score const& score, Mono& bass, double beat, std::string const& chord,
          std::string const& root, std::string const& next, float level)
{
    std::vector<int> const notes = ChordNotes(chord);
    int const r = NoteNumber(root);
    int const third = r + (notes[1] - notes[0]);
    int const fifth = r + (notes[2] - notes[0]);
    int target = NoteNumber(next);
    while (target > r + 6)
        target -= 12;
    while (target < r - 6)
        target += 12;
    int const approach = target + (target > fifth ? -1 : 1);
    int const steps[] = {r, third, fifth, approach};
    for (int i = 0; i < 4; ++i)
        AddBass(bass, score.Frame(beat + i), MidiFrequency(steps[i]), score.Seconds(0.85),
                level * (i == 0 ? 1.0f : 0.8f));
}

void Drums(Score const& score, Kit& kit, int bar, bool backbeat)
{
    double const beat = BarBeat(bar);
    AddKick(kit.kick, score.Frame(beat), 0.6f);
    if (backbeat) {
        AddKick(kit.kick, score.Frame(beat + 2.5), 0.4f);
        AddSnare(kit.snare, score.Frame(beat + 1), 0.35f, Seed(bar, 1));
        AddSnare(kit.snare, score.Frame(beat + 3), 0.35f, Seed(bar, 2));
    }
    for (int i = 0; i < 8; ++i)
        AddHat(kit.hats, score.Frame(beat + 0.5 * i), i % 2 ? 0.25f : 0.4f, false,
               Seed(bar, 10 + i));
}

// Light and shuffling, for the flute: a soft kick, a rim on four, a shaker.
void Brushes(Score const& score, Kit& kit, int bar)
{
    double const beat = BarBeat(bar);
    AddKick(kit.kick, score.Frame(beat), 0.45f);
    AddSnare(kit.snare, score.Frame(beat + 3), 0.2f, Seed(bar, 3));
    for (int i = 0; i < 16; ++i)
        AddHat(kit.hats, score.Frame(beat + 0.25 * i), i % 4 == 2 ? 0.3f : 0.14f, false,
               Seed(bar, 30 + i));
}

// Slow broken chords on the plucked string under the returning tune.
void Plucks(Score const& score, Mono& bus, double beat, std::string const& chord, float level)
{
    std::vector<int> const notes = ChordNotes(chord);
    for (int i = 0; i < 8; ++i)
        AddPluck(bus, score.Frame(beat + 0.5 * i),
                 MidiFrequency(notes[std::size_t(i % 2 ? (i / 2) % notes.size() : 0)] + 12),
                 score.Seconds(0.5), level * (i % 2 ? 0.7f : 1.0f));
}

} // namespace

Stereo TitleMusic()
{
    Score score(90, BarBeat(kEnd), true);
    Mono pad, piano, bass, celesta, flute, pluck, bell;
    Kit kit;

    // Intro and outro: piano, pad and a held bass.
    for (int i = 0; i < 2; ++i) {
        for (auto const& [harmony, bar] : {std::make_pair(&kHarmonyIntro, kIntro + i),
                                           std::make_pair(&kHarmonyOutro, kOutro + i)}) {
            Comp(score, piano, BarBeat(bar), harmony->chords[std::size_t(i)], 0.1f);
            AddBass(bass, score.Frame(BarBeat(bar)),
                    MidiFrequency(NoteNumber(harmony->roots[std::size_t(i)])), score.Seconds(3.6),
                    0.4f);
        }
        AddHat(kit.hats, score.Frame(BarBeat(kIntro + i) + 3.5), 0.2f, true, Seed(kIntro + i, 50));
    }
    score.Chords(pad, Pad, BarBeat(kIntro), kHarmonyIntro.chords, 4, 0.18f);
    score.Chords(pad, Pad, BarBeat(kOutro), kHarmonyOutro.chords, 4, 0.18f);
    score.Line(celesta, AddCelesta, BarBeat(kOutro), "C6:3 B5:.5 G5:.5  E5:2 Bb5:2", 0.2f);

    // A: the tune on the celesta, the drums filling in the second time round.
    for (int i = 0; i < 16; ++i) {
        int const bar = kThemeA + i;
        std::size_t const k = std::size_t(i % 8);
        Comp(score, piano, BarBeat(bar), kHarmonyA.chords[k], 0.12f);
        RootAndFifth(score, bass, BarBeat(bar), kHarmonyA.roots[k], 0.5f);
        Drums(score, kit, bar, i >= 8);
    }
    score.Chords(pad, Pad, BarBeat(kThemeA), kHarmonyA.chords, 4, 0.2f);
    score.Chords(pad, Pad, BarBeat(kThemeA + 8), kHarmonyA.chords, 4, 0.2f);
    score.Line(celesta, AddCelesta, BarBeat(kThemeA), kTune, 0.33f);

    // B: the flute over a walking bass and brushes.
    for (int i = 0; i < 8; ++i) {
        int const bar = kThemeB + i;
        std::size_t const k = std::size_t(i);
        std::string const& next = i + 1 < 8 ? kHarmonyB.roots[k + 1] : kHarmonyBridge.roots[0];
        if (kSecondHalfB[k].empty()) {
            Comp(score, piano, BarBeat(bar), kHarmonyB.chords[k], 0.11f);
            score.Chords(pad, Pad, BarBeat(bar), {kHarmonyB.chords[k]}, 4, 0.16f);
            Walk(score, bass, BarBeat(bar), kHarmonyB.chords[k], kHarmonyB.roots[k], next, 0.5f);
        } else {
            score.Chords(piano, AddElectricPiano, BarBeat(bar),
                         {kHarmonyB.chords[k], kSecondHalfB[k]}, 2, 0.11f);
            score.Chords(pad, Pad, BarBeat(bar), {kHarmonyB.chords[k], kSecondHalfB[k]}, 2, 0.16f);
            int const first = NoteNumber(kHarmonyB.roots[k]);
            int const second = NoteNumber(kSecondRootB[k]);
            int const steps[] = {first, first + 7, second, second + 7};
            for (int b = 0; b < 4; ++b)
                AddBass(bass, score.Frame(BarBeat(bar) + b), MidiFrequency(steps[b]),
                        score.Seconds(0.85), 0.45f);
        }
        Brushes(score, kit, bar);
    }
    score.Line(flute, AddFlute, BarBeat(kThemeB), kFlute, 0.32f, 0.95);

    // Bridge: borrowed chords, bells over the pad, the piano broken up.
    for (int i = 0; i < 4; ++i) {
        int const bar = kBridge + i;
        std::size_t const k = std::size_t(i);
        std::vector<int> const notes = ChordNotes(kHarmonyBridge.chords[k]);
        for (int b = 0; b < 4; ++b)
            AddElectricPiano(piano, score.Frame(BarBeat(bar) + b),
                             MidiFrequency(notes[std::size_t(b)]), score.Seconds(1.5), 0.09f);
        AddBass(bass, score.Frame(BarBeat(bar)), MidiFrequency(NoteNumber(kHarmonyBridge.roots[k])),
                score.Seconds(3.6), 0.45f);
    }
    // The sus chord resolves under the last two beats.
    AddBass(bass, score.Frame(BarBeat(kBridge + 3) + 2), MidiFrequency(NoteNumber("B1")),
            score.Seconds(1.8), 0.4f);
    score.Chords(pad, DarkPad, BarBeat(kBridge), kHarmonyBridge.chords, 4, 0.24f);
    score.Line(bell, AddBell, BarBeat(kBridge), kBells, 0.2f);

    // A again: the tune's first half with the flute under it, plucks and
    // the full drums.
    for (int i = 0; i < 8; ++i) {
        int const bar = kThemeAgain + i;
        std::size_t const k = std::size_t(i);
        std::string const chord = k == 7 ? "G3 B3 D4 F4" : kHarmonyA.chords[k];
        Comp(score, piano, BarBeat(bar), chord, 0.1f);
        Plucks(score, pluck, BarBeat(bar), chord, 0.2f);
        RootAndFifth(score, bass, BarBeat(bar), kHarmonyA.roots[k], 0.5f);
        Drums(score, kit, bar, true);
    }
    score.Chords(pad, Pad, BarBeat(kThemeAgain), kHarmonyA.chords, 4, 0.2f);
    score.Line(celesta, AddCelesta, BarBeat(kThemeAgain), kTuneAgain, 0.33f);
    score.Line(flute, AddFlute, BarBeat(kThemeAgain), kUnderTune, 0.2f, 0.9);

    score.Mix(pad, 0.45f, 0.0, 0.6f);
    score.Mix(piano, 0.6f, 0.3, 0.4f);
    score.Mix(bass, 0.6f, 0.0, 0.05f);
    score.Mix(celesta, 0.95f, -0.2, 0.6f);
    score.Mix(flute, 0.85f, 0.15, 0.55f);
    score.Mix(pluck, 0.6f, -0.45, 0.35f);
    score.Mix(bell, 0.7f, 0.35, 0.7f);
    score.Mix(kit.kick, 0.7f, 0.0, 0.05f);
    score.Mix(kit.snare, 0.35f, 0.1, 0.4f);
    score.Mix(kit.hats, 0.2f, -0.4, 0.15f);
    return score.Master(0.75);
}

} // namespace sounds
