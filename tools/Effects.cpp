#include "Sounds.h"

#include <algorithm>
#include <cmath>

using namespace synth;

namespace sounds {

namespace {

double Note(char const* name)
{
    return MidiFrequency(NoteNumber(name));
}

std::size_t At(double seconds)
{
    return Frames(seconds);
}

// Every effect is brought to the same loudness while it sounds, weighted as
// the ear hears and measured over its loud part only, so a short click and a
// long chord sit at one level.
const float kEffectLoudness = 0.16f; // about -16 dBFS
const float kEffectPeak = 0.7f;      // -3 dBFS: room for effects that overlap

float ActiveRms(Mono const& unweighted)
{
    Mono const sound = Weighted(unweighted);
    std::size_t const window = Frames(0.02);
    std::vector<float> levels;
    for (std::size_t at = 0; at + window <= sound.size(); at += window)
        levels.push_back(Rms(Mono(sound.begin() + static_cast<std::ptrdiff_t>(at),
                                  sound.begin() + static_cast<std::ptrdiff_t>(at + window))));
    if (levels.empty())
        return Rms(sound);
    float loudest = *std::max_element(levels.begin(), levels.end());
    double sum = 0.0;
    int count = 0;
    for (float level : levels)
        if (level > loudest * 0.1f)
            sum += static_cast<double>(level) * level, ++count;
    return static_cast<float>(std::sqrt(sum / count));
}

void TrimSilence(Mono& sound)
{
    float const floor = Peak(sound) * 0.0015f;
    std::size_t end = sound.size();
    while (end > 0 && std::fabs(sound[end - 1]) < floor)
        --end;
    sound.resize(std::min(sound.size(), end + Frames(0.01)));
}

Mono NewAtom()
{
    // A bubble rising into the tube: two quick upward blips with a hollow
    // odd overtone, gone within a third of a second. It comes with every
    // drop, every two seconds or so, so it stays short and soft.
    Mono s;
    AddGlide(s, 0, Glide(Note("C5"), Note("G5"), 0.13, 0.035, 0.6f).Harmonics(2));
    AddGlide(s, At(0.075), Glide(Note("G5"), Note("D6"), 0.13, 0.03, 0.35f).Harmonics(2));
    return s;
}

Mono AtomPlaced()
{
    Mono s;
    AddMallet(s, 0, Note("G4"), 0.15, 0.7f);
    AddMallet(s, 0, Note("G5"), 0.1, 0.2f);
    AddNoiseBurst(s, 0, 0.012, 0.5f, 3000, 2500, 1.0, 11);
    return s;
}

Mono AtomImmovable()
{
    // Heavy: a thud under the clank of an iron block set down. The thud's
    // pitch and overtones lie where a laptop's speaker still plays them, so
    // its weight is heard there too.
    Mono s;
    AddGlide(s, 0, Glide(250, 130, 0.28, 0.09, 0.6f).Harmonics(3));
    double const partials[] = {1.0, 2.76, 5.4};
    float const levels[] = {0.4f, 0.25f, 0.12f};
    for (int i = 0; i < 3; ++i)
        AddGlide(s, 0,
                 Glide(Note("D4") * partials[i], Note("D4") * partials[i], 0.35, 0.09 / (i + 1),
                       levels[i]));
    AddNoiseBurst(s, 0, 0.04, 0.8f, 1200, 700, 0.9, 21);
    return s;
}

Mono AtomMystery()
{
    // A question hangs in the air: a whole-tone run that never settles.
    Mono s;
    char const* notes[] = {"C6", "D6", "E6", "F#6", "G#6"};
    for (int i = 0; i < 5; ++i)
        AddBell(s, At(0.055 * i), Note(notes[i]), 0.08, 0.22f);
    AddGlide(s, 0, Glide(Note("F#5"), Note("C6"), 0.6, 0.3, 0.18f).Vibrato(7, 0.5));
    return s;
}

Mono AtomClearMolecule()
{
    // The group dissolves: a falling breath of air with a fading tone.
    Mono s;
    AddNoiseBurst(s, 0, 0.5, 2.2f, 5000, 350, 1.2, 31);
    AddGlide(s, 0, Glide(Note("G5"), Note("C4"), 0.45, 0.2, 0.3f).Harmonics(2));
    return s;
}

Mono AtomSpeedUp()
{
    Mono s;
    char const* notes[] = {"C5", "E5", "G5", "C6", "E6"};
    for (int i = 0; i < 5; ++i)
        AddLead(s, At(0.04 * i), Note(notes[i]), 0.035, 0.3f);
    AddGlide(s, 0, Glide(Note("C5"), Note("C7"), 0.3, 0.25, 0.12f));
    return s;
}

Mono MoleculeCompleted()
{
    // A bright major chime: the reward the player hears most.
    Mono s;
    char const* notes[] = {"C5", "E5", "G5"};
    for (int i = 0; i < 3; ++i)
        AddMallet(s, At(0.06 * i), Note(notes[i]), 0.2, 0.4f);
    for (char const* top : {"C6", "E6", "G6"})
        AddBell(s, At(0.18), Note(top), 0.3, 0.14f);
    return s;
}

Mono TestTubeFull()
{
    // A gentle two-tone alarm, once a second for as long as the tube is
    // full; each beep starts and ends at rest, so the loop has no seam.
    Mono s;
    AddGlide(s, 0, Glide(Note("A5"), Note("A5"), 0.13, 0.2, 0.45f).Harmonics(3));
    AddGlide(s, At(0.16), Glide(Note("F5"), Note("F5"), 0.13, 0.2, 0.45f).Harmonics(3));
    return s;
}

Mono MoleculeTooSmall()
{
    // Done, but not enough: a soft falling minor third.
    Mono s;
    AddMallet(s, 0, Note("E4"), 0.1, 0.5f);
    AddMallet(s, At(0.12), Note("C#4"), 0.2, 0.5f);
    AddGlide(s, 0, Glide(Note("E4"), Note("A3"), 0.35, 0.15, 0.2f).Harmonics(2));
    return s;
}

Mono AtomBonusMultiplier()
{
    // A coin: the classic rising fourth, then sparkle.
    Mono s;
    AddBell(s, 0, Note("B5"), 0.06, 0.3f);
    AddBell(s, At(0.07), Note("E6"), 0.3, 0.35f);
    Noise pick(41);
    char const* sparkle[] = {"B6", "E7", "G#6", "B7"};
    for (int i = 0; i < 4; ++i)
        AddMallet(s, At(0.14 + 0.045 * i + 0.01 * (pick.Next() + 1)), Note(sparkle[i]), 0.05,
                  0.08f);
    return s;
}

Mono NextAtomOnHold()
{
    // A clock that ticks while new atoms wait; one tick and one tock a loop.
    Mono s;
    AddMallet(s, 0, 1760, 0.03, 0.5f);
    AddNoiseBurst(s, 0, 0.01, 0.4f, 4000, 4000, 2.0, 51);
    AddMallet(s, At(0.5), 1320, 0.03, 0.45f);
    AddNoiseBurst(s, At(0.5), 0.01, 0.35f, 3000, 3000, 2.0, 52);
    return s;
}

Mono BoardCleared()
{
    // The big one: a rushing sweep, a cascade down, and a resolving chord.
    Mono s;
    AddNoiseBurst(s, 0, 0.5, 2.5f, 300, 7000, 1.0, 61);
    char const* cascade[] = {"C7", "A6", "G6", "E6", "D6", "C6", "A5", "G5", "E5", "D5"};
    for (int i = 0; i < 10; ++i)
        AddBell(s, At(0.3 + 0.045 * i), Note(cascade[i]), 0.1, 0.12f);
    for (char const* chord : {"C4", "E4", "G4", "C5"})
        AddElectricPiano(s, At(0.75), Note(chord), 0.5, 0.13f);
    AddBell(s, At(0.75), Note("C6"), 0.6, 0.1f);
    return s;
}

Mono MorphAtomPlaced()
{
    // Wobbles into a new shape.
    Mono s;
    AddGlide(s, 0, Glide(Note("D4"), Note("D5"), 0.32, 0.15, 0.5f).Vibrato(14, 1.5).Harmonics(2));
    AddMallet(s, At(0.2), Note("D5"), 0.1, 0.25f);
    return s;
}

Mono LostLife()
{
    // The familiar falling sigh, on a soft reed.
    Mono s;
    char const* notes[] = {"E5", "D#5", "D5"};
    for (int i = 0; i < 3; ++i)
        AddLead(s, At(0.2 * i), Note(notes[i]), 0.15, 0.35f);
    AddLead(s, At(0.6), Note("C#5"), 0.45, 0.35f);
    AddPad(s, 0, Note("A3"), 0.7, 0.15f, 900);
    return s;
}

Mono CompletedSurvivalLevel()
{
    // A short fanfare that rises to the tonic and rings.
    Mono s;
    char const* run[] = {"G4", "C5", "E5"};
    for (int i = 0; i < 3; ++i)
        AddLead(s, At(0.09 * i), Note(run[i]), 0.07, 0.3f);
    AddLead(s, At(0.27), Note("G5"), 0.18, 0.3f);
    AddLead(s, At(0.5), Note("C6"), 0.55, 0.32f);
    for (char const* chord : {"C5", "E5", "G5"})
        AddLead(s, At(0.5), Note(chord), 0.55, 0.12f);
    AddBell(s, At(0.5), Note("C6"), 0.5, 0.15f);
    AddKick(s, At(0.5), 0.35f);
    return s;
}

} // namespace

void FinishEffect(Mono& sound, Effect const& effect)
{
    if (effect.loopSeconds > 0) {
        FoldLoop(sound, Frames(effect.loopSeconds));
    } else {
        TrimSilence(sound);
        FadeEdges(sound, 0.001, 0.01);
    }
    float const loudness =
        kEffectLoudness * static_cast<float>(std::pow(10.0, effect.levelDb / 20));
    float gain = loudness / ActiveRms(sound);
    gain = std::min(gain, kEffectPeak / Peak(sound));
    Scale(sound, gain);
}

std::vector<Effect> const& Effects()
{
    static const std::vector<Effect> kEffects = {
        {"new_atom.wav", NewAtom, 0, -10},
        {"atom_placed.wav", AtomPlaced, 0},
        {"atom_immovable.wav", AtomImmovable, 0},
        {"atom_mystery.wav", AtomMystery, 0},
        {"atom_clear_molecule.wav", AtomClearMolecule, 0},
        {"atom_speedup.wav", AtomSpeedUp, 0},
        {"molecule_completed.wav", MoleculeCompleted, 0},
        {"testtube_full.wav", TestTubeFull, 1.0},
        {"molecule_too_small.wav", MoleculeTooSmall, 0},
        {"atom_bonus_multiplier.wav", AtomBonusMultiplier, 0},
        {"next_atom_on_hold.wav", NextAtomOnHold, 1.0},
        {"board_cleared.wav", BoardCleared, 0},
        {"morph_atom_placed.wav", MorphAtomPlaced, 0},
        {"lost_life.wav", LostLife, 0},
        {"completed_survival_level.wav", CompletedSurvivalLevel, 0},
    };
    return kEffects;
}

} // namespace sounds
