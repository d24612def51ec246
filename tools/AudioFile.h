#ifndef AUDIOFILE_H
#define AUDIOFILE_H

// Writing sound files: 16-bit PCM WAV and MP3 (through libmp3lame). Samples
// are floats in [-1, 1], one vector per channel; values beyond are clipped.

#include <string>
#include <vector>

namespace audiofile {

typedef std::vector<std::vector<float>> Channels;

bool WriteWav(std::string const& path, Channels const& channels, int rate);

// Constant bit rate with a tag that tells the decoder the encoder's delay and
// padding, so a gapless decoder gives back exactly the samples given here
// and a track can loop without a gap.
bool WriteMp3(std::string const& path, Channels const& channels, int rate, int kbps);

} // namespace audiofile

#endif
