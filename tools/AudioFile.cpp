/*
 * Writes float sample channels to disk, either as 16-bit PCM WAV or as constant-bit-rate MP3
 * through libmp3lame. Both writers clamp each sample to [-1, 1], take the frame count from the
 * first channel and close the file through a unique_ptr with a custom deleter on every return
 * path. WAV writing needs no state beyond the file. The MP3 writer sets up an encoder, feeds it
 * blocks of samples, flushes it, and only then writes its tag into the finished file.
 */
#include "AudioFile.h"

#include <lame/lame.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace audiofile {

namespace {

// Negative samples scale by 32768 and positive ones by 32767, so -1 gives -32768 and 1 gives
// 32767. Adding or subtracting 0.5 before truncation rounds half away from zero, so 0.5 gives
// 16384.
std::int16_t ToPcm16(float sample)
{
    float clipped = std::max(-1.0f, std::min(1.0f, sample));
    return static_cast<std::int16_t>(clipped < 0.0f ? clipped * 32768.0f - 0.5f
                                                    : clipped * 32767.0f + 0.5f);
}

// Writes the lowest byte first, as WAV headers and samples require.
void PutLittleEndian(std::FILE* file, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        std::fputc(static_cast<int>((value >> (8 * i)) & 0xff), file);
}

// Used as the deleter, so every early return closes the file.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

bool WriteWav(std::string const& path, Channels const& channels, int rate)
{
    if (channels.empty())
        return false;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file)
        return false;
    // Every channel must hold at least as many samples as the first, because the loop below reads
    // channel[i] for each frame.
    std::uint32_t const count = static_cast<std::uint32_t>(channels.size());
    std::uint32_t const frames = static_cast<std::uint32_t>(channels[0].size());
    // Two bytes per sample: one second of stereo at 44100 Hz is 44100 × 2 × 2 = 176400 bytes.
    std::uint32_t const dataBytes = frames * count * 2;
    std::fwrite("RIFF", 1, 4, file.get());
    // The RIFF size covers everything after these eight bytes: the 36 header bytes that follow,
    // plus the data.
    PutLittleEndian(file.get(), 36 + dataBytes, 4);
    std::fwrite("WAVEfmt ", 1, 8, file.get());
    PutLittleEndian(file.get(), 16, 4);
    PutLittleEndian(file.get(), 1, 2);
    PutLittleEndian(file.get(), count, 2);
    PutLittleEndian(file.get(), static_cast<std::uint32_t>(rate), 4);
    PutLittleEndian(file.get(), static_cast<std::uint32_t>(rate) * count * 2, 4);
    PutLittleEndian(file.get(), count * 2, 2);
    PutLittleEndian(file.get(), 16, 2);
    std::fwrite("data", 1, 4, file.get());
    PutLittleEndian(file.get(), dataBytes, 4);
    // Samples are interleaved one frame at a time, with each frame's channels in order.
    for (std::uint32_t i = 0; i < frames; ++i)
        for (auto const& channel : channels)
            PutLittleEndian(file.get(), static_cast<std::uint16_t>(ToPcm16(channel[i])), 2);
    // Checks the stream's error flag, so a failed write anywhere fails the whole call.
    return std::ferror(file.get()) == 0;
}

bool WriteMp3(std::string const& path, Channels const& channels, int rate, int kbps)
{
    if (channels.empty() || channels.size() > 2)
        return false;
    // The file is opened for reading as well as writing, because lame_mp3_tags_fid goes back to
    // the start of the finished file to write its tag.
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "w+b"));
    if (!file)
        return false;
    lame_global_flags* lame = lame_init();
    if (lame == nullptr)
        return false;
    lame_set_in_samplerate(lame, rate);
    lame_set_out_samplerate(lame, rate);
    lame_set_num_channels(lame, static_cast<int>(channels.size()));
    lame_set_mode(lame, channels.size() == 2 ? JOINT_STEREO : MONO);
    lame_set_brate(lame, kbps);
    lame_set_VBR(lame, vbr_off);
    lame_set_quality(lame, 2);
    lame_set_bWriteVbrTag(lame, 1);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return false;
    }

    std::size_t const frames = channels[0].size();
    std::size_t const block = 4096;
    std::vector<float> left(block);
    std::vector<float> right(block);
    // For a block of 4096 samples this is 4096 × 5 / 4 + 7200 = 12320 bytes, the size libmp3lame
    // needs in the worst case.
    std::vector<unsigned char> out(block * 5 / 4 + 7200);
    bool ok = true;
    for (std::size_t at = 0; at < frames && ok; at += block) {
        std::size_t n = std::min(block, frames - at);
        // libmp3lame's float input is scaled to the 16-bit range.
        for (std::size_t i = 0; i < n; ++i) {
            left[i] = std::max(-1.0f, std::min(1.0f, channels[0][at + i])) * 32767.0f;
            // For mono, back() is the first channel, so the right buffer repeats the left.
            right[i] = std::max(-1.0f, std::min(1.0f, channels.back()[at + i])) * 32767.0f;
        }
        int bytes = lame_encode_buffer_float(lame, left.data(), right.data(), static_cast<int>(n),
                                             out.data(), static_cast<int>(out.size()));
        ok = bytes >= 0
             && std::fwrite(out.data(), 1, static_cast<std::size_t>(bytes), file.get())
                    == static_cast<std::size_t>(bytes);
    }
    if (ok) {
        // Flushing emits the samples the encoder still holds, so the end of the sound is not lost.
        int bytes = lame_encode_flush(lame, out.data(), static_cast<int>(out.size()));
        ok = bytes >= 0
             && std::fwrite(out.data(), 1, static_cast<std::size_t>(bytes), file.get())
                    == static_cast<std::size_t>(bytes);
    }
    // The tag is written only after all audio has reached the file, since it describes the
    // finished stream.
    if (ok)
        lame_mp3_tags_fid(lame, file.get());
    lame_close(lame);
    return ok && std::ferror(file.get()) == 0;
}

} // namespace audiofile
