#ifndef GAMETESTSUPPORT_H
#define GAMETESTSUPPORT_H

// What the game tests share: the clock restarted by hand, level files in a
// temporary folder, a record of the callbacks in the order they came, short
// silent sounds on the real sound player, and a search for a seed that makes
// the tube deliver the atoms a test needs.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "AudioFile.h"
#include "ManualClock.h"
#include "TempFolder.h"
#include "tAtom.h"
#include "tGameSoundFiles.h"
#include "tQuorvGame.h"
#include "tRandomNumberGenerator.h"
#include "tSoundPlayer.h"
#include "tTimer.h"

// A callback in a failed expectation reads as its name.
inline void PrintTo(CallbackType callback, std::ostream* out)
{
    static const char* const kNames[kMaxCallbackFunctions] = {"kScoreCallback",
                                                              "kLivesRemainingCallback",
                                                              "kLevelCallback",
                                                              "kMoleculesCompletedCallback",
                                                              "kBonusPointsCallback",
                                                              "kGameEndedCallback",
                                                              "kArcadeLevelCompletedCallback",
                                                              "kSizeOfLastMoleculeCallback"};
    // A callback number past the named ones, as a cast can give, prints as
    // a number.
    const long number = callback;
    if (number >= 0 && number < kMaxCallbackFunctions)
        *out << kNames[number];
    else
        *out << "callback " << number;
}

namespace gametest {

// ---------------------------------------------------------------------------
// Clock

// The clock restarted, reading `ms` afterwards.
inline void StartClockAt(uint32_t ms)
{
    ManualClock::mStart();
    ManualClock::mAdvance(ms);
}

inline uint32_t Now()
{
    return static_cast<uint32_t>(theTimer.mGetMilliseconds());
}

// ---------------------------------------------------------------------------
// Callbacks

inline std::vector<CallbackType>& Calls()
{
    static std::vector<CallbackType> calls;
    return calls;
}

template <CallbackType slot> void Record()
{
    Calls().push_back(slot);
}

inline void RecordEveryCallback(tQuorvGame& game)
{
    game.mSetCallbackFunction(kScoreCallback, Record<kScoreCallback>);
    game.mSetCallbackFunction(kLivesRemainingCallback, Record<kLivesRemainingCallback>);
    game.mSetCallbackFunction(kLevelCallback, Record<kLevelCallback>);
    game.mSetCallbackFunction(kMoleculesCompletedCallback, Record<kMoleculesCompletedCallback>);
    game.mSetCallbackFunction(kBonusPointsCallback, Record<kBonusPointsCallback>);
    game.mSetCallbackFunction(kGameEndedCallback, Record<kGameEndedCallback>);
    game.mSetCallbackFunction(kArcadeLevelCompletedCallback, Record<kArcadeLevelCompletedCallback>);
    game.mSetCallbackFunction(kSizeOfLastMoleculeCallback, Record<kSizeOfLastMoleculeCallback>);
}

// ---------------------------------------------------------------------------
// Sounds: every sound of the game is a few seconds of silence, long enough to
// still be playing when a test asks right after the call that started it,
// even on a busy machine. The music tracks are silent WAV files too: the
// player tells the two kinds apart by file name only, and the engine only
// starts and stops them.

inline void LoadFixtureSounds()
{
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    static TempFolder folder("sounds");
    gSoundPlayer.mInit(nullptr, nullptr);
    const int rate = 8000;
    const std::vector<float> silence(rate * 5, 0.0f);
    for (const tGameSoundFiles::tFile& sound : tGameSoundFiles::kFiles) {
        const std::string path = folder.mPath("sound" + std::to_string(sound.fId) + ".wav");
        EXPECT_TRUE(audiofile::WriteWav(path, {silence}, rate)) << path;
        gSoundPlayer.mPreloadSound(sound.fId, path.c_str());
    }
}

inline void StopAllSounds()
{
    for (const tGameSoundFiles::tFile& sound : tGameSoundFiles::kFiles)
        gSoundPlayer.mStopSound(sound.fId);
}

inline std::set<long> PlayingSounds()
{
    std::set<long> playing;
    for (const tGameSoundFiles::tFile& sound : tGameSoundFiles::kFiles)
        if (gSoundPlayer.mIsPlaying(sound.fId))
            playing.insert(sound.fId);
    return playing;
}

// ---------------------------------------------------------------------------
// Atoms

struct AtomSpec {
    long type;
    unsigned long bonds;
    unsigned multiplier; // 0: any
};

inline bool Matches(const tAtom& atom, const AtomSpec& spec)
{
    return atom.mType() == spec.type && atom.mNumBonds() == spec.bonds
           && (spec.multiplier == 0 || atom.mBonusMultiplier() == spec.multiplier);
}

// A seed after which atoms drawn from `table` come in the order of `wanted`.
inline int SeedFor(const std::vector<long>& table, const std::vector<AtomSpec>& wanted)
{
    for (int seed = 1; seed < 2000000; ++seed) {
        theRNG.mInit(seed);
        bool all = true;
        for (const AtomSpec& spec : wanted) {
            tAtom atom(table);
            if (!Matches(atom, spec)) {
                all = false;
                break;
            }
        }
        if (all)
            return seed;
    }
    ADD_FAILURE() << "no seed gives the wanted atoms";
    return 0;
}

// ---------------------------------------------------------------------------
// The fixture

class GameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LoadFixtureSounds();
        StopAllSounds();
        StartClockAt(10000);
        tAtom::mDefaultAtomFrequencies() = {0, 1, 2, 3};
        theRNG.mInit(0);
        Calls().clear();
        RecordEveryCallback(fGame);
    }

    void TearDown() override { StopAllSounds(); }

    // Writes the level files (each a name and its text) and their list.
    void mLevels(GameType type, const std::vector<std::pair<std::string, std::string>>& levels)
    {
        std::string list;
        for (const auto& level : levels) {
            fFolder.mWrite(level.first, level.second);
            list += level.first + "\n";
        }
        std::string listFile =
            fFolder.mWrite(type == kArcadeGame ? "arcade.txt" : "survival.txt", list);
        std::string prefix = fFolder.mPath() + "/";
        if (type == kArcadeGame)
            fGame.mLoadArcadeLevelData(listFile.c_str(), prefix.c_str());
        else
            fGame.mLoadSurvivalLevelData(listFile.c_str(), prefix.c_str());
    }

    void mStart(GameType type, int seed = 0)
    {
        fGame.mSetGameType(type);
        theRNG.mInit(seed);
        fGame.mNewGame();
        Calls().clear();
    }

    // Forced drops: they ignore the hold and the drop deadline.
    void mDrop(int count)
    {
        for (int i = 0; i < count; ++i)
            fGame.mDropNextUpcomingAtom();
    }

    // Drops one atom and places it.
    bool mDropAndPlace(long x, long y)
    {
        mDrop(1);
        return fGame.mPlaceNextAtom(x, y);
    }

    // Runs the update until the tube grows, one millisecond at a time, and
    // returns how long that took.
    uint32_t mTimeToNextDrop()
    {
        const size_t before = mTube();
        for (uint32_t waited = 0; waited < 5000; ++waited) {
            fGame.mUpdateGame(false);
            if (mTube() != before)
                return waited;
            ManualClock::mAdvance(1);
        }
        return 0;
    }

    // A level of `text` whose atoms are drawn from `table`, started with a
    // seed that makes the drops deliver `wanted` in order.
    void mArrange(GameType type, const std::string& text, const std::vector<long>& table,
                  const std::vector<AtomSpec>& wanted)
    {
        static const char* const keywords[] = {"1_bond",          "2_bond",
                                               "3_bond",          "4_bond",
                                               "bonus_mult",      "heavy",
                                               "mystery",         "clear_mol",
                                               "speeds_up",       "special_atoms",
                                               "pause_new_atoms", "clear_board",
                                               "morph",           "extra_special_atom"};
        std::string level = text;
        for (long kind : table)
            level += std::string("freq ") + keywords[kind] + " 1\n";
        mLevels(type, {{"arranged.txt", level}});
        mStart(type, SeedFor(table, wanted));
    }

    tAtom* mAt(long x, long y) const
    {
        for (tAtom* atom : fGame.mAtomsOnBoard())
            if (atom->mGetLocation() == tPoint(x, y))
                return atom;
        return nullptr;
    }

    size_t mTube() const { return fGame.mUpcomingAtoms().size(); }

    TempFolder fFolder;
    tQuorvGame fGame;
};

} // namespace gametest

#endif
