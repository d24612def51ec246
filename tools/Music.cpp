// The tracks of the game, and the two short pieces: the game-over lament
// and the level-complete fanfare. The title and in-play pieces have files of
// their own.

#include "Score.h"
#include "Sounds.h"

using namespace synth;

namespace sounds {

Stereo GameOverMusic()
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

Stereo LevelCompleteMusic()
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

std::vector<Track> const& Tracks()
{
    static const std::vector<Track> kTracks = {
        {"Quorvale Title.mp3", TitleMusic, true},
        {"Quorvale In Play.mp3", InPlayMusic, true},
        {"Quorvale Game Over.mp3", GameOverMusic, false},
        {"Quorvale Level Complete.mp3", LevelCompleteMusic, false},
    };
    return kTracks;
}

} // namespace sounds
