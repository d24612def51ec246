// A small stereo room: per channel, eight damped combs side by side and four
// all-passes in a row, the right channel's delays a little longer than the
// left's.

#include "Synth.h"

#include <algorithm>

namespace synth {

namespace {

class Comb {
public:
    explicit Comb(std::size_t length) : fLine(length, 0.0f) {}
    float Process(float x, float feedback, float damping)
    {
        float y = fLine[fAt];
        fStore = y * (1.0f - damping) + fStore * damping;
        fLine[fAt] = x + fStore * feedback;
        fAt = (fAt + 1) % fLine.size();
        return y;
    }

private:
    std::vector<float> fLine;
    std::size_t fAt = 0;
    float fStore = 0.0f;
};

class AllPass {
public:
    explicit AllPass(std::size_t length) : fLine(length, 0.0f) {}
    float Process(float x)
    {
        float delayed = fLine[fAt];
        float y = delayed - x;
        fLine[fAt] = x + delayed * 0.5f;
        fAt = (fAt + 1) % fLine.size();
        return y;
    }

private:
    std::vector<float> fLine;
    std::size_t fAt = 0;
};

Mono ReverbChannel(Mono const& input, std::size_t spread, double roomSize, double damping)
{
    static const std::size_t kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static const std::size_t kAllPasses[] = {556, 441, 341, 225};
    std::vector<Comb> combs;
    for (std::size_t length : kCombs)
        combs.emplace_back(length + spread);
    std::vector<AllPass> allPasses;
    for (std::size_t length : kAllPasses)
        allPasses.emplace_back(length + spread);
    float const feedback = static_cast<float>(0.7 + 0.28 * roomSize);
    float const damp = static_cast<float>(damping * 0.4);
    Mono output(input.size());
    for (std::size_t i = 0; i < input.size(); ++i) {
        float x = input[i] * 0.015f;
        float sum = 0.0f;
        for (Comb& comb : combs)
            sum += comb.Process(x, feedback, damp);
        for (AllPass& allPass : allPasses)
            sum = allPass.Process(sum);
        output[i] = sum;
    }
    return output;
}

} // namespace

Stereo Reverb(Mono const& input, double roomSize, double damping, bool loop)
{
    Mono fed(input);
    std::size_t const length = input.size();
    // A loop is fed twice and the second pass kept: its start then carries
    // the tail of its own end. A one-shot gets room to ring out.
    fed.resize(loop ? 2 * length : length + Frames(3.0), 0.0f);
    if (loop)
        std::copy(input.begin(), input.end(), fed.begin() + static_cast<std::ptrdiff_t>(length));
    Stereo wet{ReverbChannel(fed, 0, roomSize, damping), ReverbChannel(fed, 23, roomSize, damping)};
    if (loop) {
        wet.left.erase(wet.left.begin(), wet.left.begin() + static_cast<std::ptrdiff_t>(length));
        wet.right.erase(wet.right.begin(), wet.right.begin() + static_cast<std::ptrdiff_t>(length));
    }
    return wet;
}

} // namespace synth
