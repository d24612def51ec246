// Makes every sound effect and music track of the game into a folder
// (by default the resources folder given at build time).
//
//   quorv_make_sounds [folder] [--wav-music]
//
// --wav-music also writes each track as WAV beside its MP3, for listening to
// and measuring the music before it is encoded.

#include "AudioFile.h"
#include "Sounds.h"

#include <cstdio>
#include <cstring>
#include <string>

// Plenty for synthesised music at 44.1 kHz, and it keeps the minutes of
// looping music in the resources to a megabyte and a half or so each.
int const kMusicKbps = 96;

int main(int argc, char** argv)
{
    std::string folder = QUORV_RESOURCES_DIR;
    bool wavMusic = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--wav-music") == 0)
            wavMusic = true;
        else
            folder = argv[i];
    }

    bool ok = true;
    for (sounds::Effect const& effect : sounds::Effects()) {
        synth::Mono sound = effect.make();
        sounds::FinishEffect(sound, effect);
        std::string path = folder + "/" + effect.file;
        bool written = audiofile::WriteWav(path, {sound}, synth::kRate);
        std::printf("%-32s %6.3f s %s\n", effect.file.c_str(),
                    static_cast<double>(sound.size()) / synth::kRate, written ? "" : "FAILED");
        ok = ok && written;
    }
    for (sounds::Track const& track : sounds::Tracks()) {
        synth::Stereo music = track.make();
        std::string path = folder + "/" + track.file;
        bool written =
            audiofile::WriteMp3(path, {music.left, music.right}, synth::kRate, kMusicKbps);
        if (wavMusic)
            written = written
                      && audiofile::WriteWav(path.substr(0, path.size() - 4) + ".wav",
                                             {music.left, music.right}, synth::kRate);
        std::printf("%-32s %6.3f s %s\n", track.file.c_str(),
                    static_cast<double>(music.left.size()) / synth::kRate, written ? "" : "FAILED");
        ok = ok && written;
    }
    return ok ? 0 : 1;
}
