// Levels in the engine: hostile numbers never take play off the board, and
// every shipped level can be won by a plain-minded player who places each
// atom the moment it drops.

#include "GameTestSupport.h"

#include <algorithm>
#include <functional>

using namespace gametest;

namespace {

const tPoint kSteps[] = {tPoint(0, 1), tPoint(-1, 0), tPoint(0, -1), tPoint(1, 0)};

bool OnBoard(const tPoint& p)
{
    return p.fX >= 0 && p.fY >= 0 && p.fX < BOARD_WIDTH && p.fY < BOARD_HEIGHT;
}

long FreeBonds(const tAtom* atom)
{
    return static_cast<long>(atom->mNumBonds()) - static_cast<long>(atom->mNumBondsFilled());
}

// Sees the board only through the engine's public lists, as the views do,
// and places the front atom of the tube where it does the most good.
class GreedyPlayer {
public:
    explicit GreedyPlayer(tQuorvGame& game) : fGame(game) {}

    // Empties the tube, each atom where it does the most good. An atom that
    // would do better than the front one, parked alone on the board earlier,
    // is fetched back by parking the front atom on its square. False when an
    // atom could not be placed.
    bool mPlaceTube()
    {
        bool fetched = false;
        for (int placements = 0;
             placements < 20 && !fGame.mUpcomingAtoms().empty() && fGame.mGameActive();
             ++placements) {
            mReadBoard();
            const tAtom& front = *fGame.mUpcomingAtoms().front();
            long bestScore = 0;
            tPoint square = mBestSquare(front, bestScore);
            const bool fetching = !fetched;
            fetched = false;
            for (const tAtom* parked : fGame.mAtomsOnBoard()) {
                if (!fetching || parked->mType() == kHeavyAtom || parked->mType() == kBlockAtom
                    || parked->mNumBondsFilled() != 0
                    || !mCandidates(parked->mGetLocation()).empty())
                    continue;
                long parkedScore = 0;
                mBestSquare(*parked, parkedScore);
                if (parkedScore > bestScore + 500) {
                    bestScore = parkedScore;
                    square = parked->mGetLocation();
                    fetched = true;
                }
            }
            if (!OnBoard(square) || !fGame.mPlaceNextAtom(square.fX, square.fY))
                return false;
            mSettleChoice();
        }
        return true;
    }

private:
    void mReadBoard()
    {
        for (auto& column : fBoard)
            std::fill(std::begin(column), std::end(column), nullptr);
        for (tAtom* atom : fGame.mAtomsOnBoard())
            fBoard[atom->mGetLocation().fX][atom->mGetLocation().fY] = atom;
    }

    bool mCanBond(const tPoint& a, const tPoint& b) const
    {
        for (const tWall& wall : *fGame.mWalls())
            if (wall.mMatchesPoint(a) && wall.mMatchesPoint(b))
                return false;
        return true;
    }

    std::vector<tAtom*> mCandidates(tPoint square) const
    {
        std::vector<tAtom*> result;
        for (const tPoint& step : kSteps) {
            const tPoint next = square + step;
            if (!OnBoard(next) || !mCanBond(square, next))
                continue;
            tAtom* atom = fBoard[next.fX][next.fY];
            if (atom != nullptr && FreeBonds(atom) > 0)
                result.push_back(atom);
        }
        return result;
    }

    std::set<const tAtom*> mGroupOf(const std::vector<tAtom*>& starts) const
    {
        std::set<const tAtom*> group(starts.begin(), starts.end());
        std::vector<const tAtom*> pending(starts.begin(), starts.end());
        while (!pending.empty()) {
            const tAtom* atom = pending.back();
            pending.pop_back();
            for (const tAtom* next : atom->mGetConnectedAtoms())
                if (group.insert(next).second)
                    pending.push_back(next);
        }
        return group;
    }

    long mEmptyNeighbours(tPoint square) const
    {
        long count = 0;
        for (const tPoint& step : kSteps) {
            const tPoint next = square + step;
            count += OnBoard(next) && mCanBond(square, next) && fBoard[next.fX][next.fY] == nullptr;
        }
        return count;
    }

    // Empty squares next to the group's atoms that still have a free bond,
    // with the new atom on `square` holding `newFree` free bonds.
    size_t mRoomToGrow(const std::set<const tAtom*>& group, tPoint square, long newFree,
                       const std::vector<tAtom*>& candidates) const
    {
        std::set<std::pair<long, long>> room;
        auto addAround = [&](tPoint at) {
            for (const tPoint& step : kSteps) {
                const tPoint next = at + step;
                if (OnBoard(next) && !(next == square) && mCanBond(at, next)
                    && fBoard[next.fX][next.fY] == nullptr)
                    room.insert({next.fX, next.fY});
            }
        };
        for (const tAtom* member : group) {
            const bool bondsToNew =
                std::find(candidates.begin(), candidates.end(), member) != candidates.end();
            if (FreeBonds(member) - (bondsToNew ? 1 : 0) > 0)
                addAround(member->mGetLocation());
        }
        if (newFree > 0)
            addAround(square);
        return room.size();
    }

    long mScore(const tAtom& atom, tPoint square) const
    {
        const std::vector<tAtom*> candidates = mCandidates(square);
        const long count = static_cast<long>(candidates.size());
        if (atom.mType() == kClearMoleculeAtom) {
            // Sweeps up the largest tangle once the board gets crowded.
            const long swept = static_cast<long>(mGroupOf(candidates).size());
            return fGame.mAtomsOnBoard().size() > 40 ? swept : -swept;
        }
        const long bonds =
            atom.mType() == kMorphAtom ? std::max(1L, count) : static_cast<long>(atom.mNumBonds());
        if (count > bonds)
            return -5000;
        const std::set<const tAtom*> group = mGroupOf(candidates);
        long freeAfter = bonds - count;
        for (const tAtom* member : group)
            freeAfter += FreeBonds(member);
        freeAfter -= count;
        const long size = static_cast<long>(group.size()) + 1;
        const long minSize = fGame.mMinimumMoleculeSize();
        if (freeAfter == 0)
            return size >= minSize ? 10000 + size : 3000 + size;
        if (mRoomToGrow(group, square, bonds - count, candidates) == 0)
            return -3000;
        if (count == 0) {
            // Parked alone, an atom can be fetched back later; a heavy one cannot.
            const long crowd = 4 - mEmptyNeighbours(square);
            return 1000 - 200 * bonds - 150 * crowd - (atom.mType() == kHeavyAtom ? 1500 : 0);
        }
        // Sprawling groups leave bonds no atom can reach: close them early.
        const long sprawl = std::max(0L, size - minSize - 1);
        return 2000 - 200 * freeAfter + 40 * std::min(size, minSize) - 150 * sprawl * freeAfter;
    }

    tPoint mBestSquare(const tAtom& atom, long& bestScore) const
    {
        tPoint best(-1, -1);
        bestScore = -100000;
        for (long x = 0; x < BOARD_WIDTH; ++x) {
            for (long y = 0; y < BOARD_HEIGHT; ++y) {
                if (fBoard[x][y] != nullptr)
                    continue;
                const long score = mScore(atom, tPoint(x, y));
                if (!OnBoard(best) || score > bestScore) {
                    best = tPoint(x, y);
                    bestScore = score;
                }
            }
        }
        // A full board: swap out some movable atom.
        for (tAtom* other : fGame.mAtomsOnBoard())
            if (!OnBoard(best) && other->mType() != kHeavyAtom && other->mType() != kBlockAtom)
                best = other->mGetLocation();
        return best;
    }

    // Clicks candidates until the placed atom has all its bonds.
    void mSettleChoice()
    {
        while (fGame.mAtomNeedsBondSet()) {
            const tAtomBond& offered = fGame.mCurrentAtomBonds().back();
            const tPoint square = offered.fSecond->mGetLocation();
            fGame.mPlaceNextAtom(square.fX, square.fY);
        }
    }

    tQuorvGame& fGame;
    tAtom* fBoard[BOARD_WIDTH][BOARD_HEIGHT];
};

bool gArcadeLevelCompleted = false;

void ArcadeLevelCompleted()
{
    gArcadeLevelCompleted = true;
}

// One step of the clock: long enough for a drop on every shipped level.
const uint32_t kSlowestDrop = 3000;

class LevelsInPlay : public GameTest {
protected:
    std::string mShipped(const char* name) const
    {
        return std::string(QUORV_RESOURCES_DIR) + "/" + name;
    }

    // Plays until `done` holds or the game ends; atoms are placed the moment
    // they drop, and the clock moves one drop interval at a time.
    bool mPlayUntil(tQuorvGame& game, const std::function<bool()>& done)
    {
        GreedyPlayer player(game);
        for (int step = 0; step < 20000 && game.mGameActive(); ++step) {
            if (done())
                return true;
            ManualClock::mAdvance(kSlowestDrop + 1);
            game.mUpdateGame(false);
            if (!player.mPlaceTube())
                ManualClock::mAdvance(1);
        }
        return done();
    }
};

struct tHostileLevel {
    const char* fWhat;
    const char* fText;
    size_t fBlocks;
};

const tHostileLevel kHostileLevels[] = {
    {"zero numbers and blocks just off each edge",
     "speed 0\ngoal 0\nmin_size 0\nblock -1 0\nblock 10 3\nblock 4 -1\nblock 4 9\nblock 2 2\n", 1},
    {"negative numbers, far squares and walls off the board",
     "speed -1500\ngoal -3\nmin_size -2\nblock -2147483648 0\nblock 2147483647 8\n"
     "wall -1 0 0 0\nwall 9 8 10 8\nwall 0 0 5 5\n",
     0},
    {"counts no table can hold and the same square twice",
     "speed 700\ngoal 2\nmin_size 2\nfreq 1_bond 2147483647\nfreq heavy -4\nblock 3 3\nblock 3 3\n",
     1},
};

TEST_F(LevelsInPlay, HostileNumbersNeverTakePlayOffTheBoard)
{
    for (const tHostileLevel& level : kHostileLevels) {
        SCOPED_TRACE(level.fWhat);
        tQuorvGame game;
        const std::string list = fFolder.mWrite("hostile_list.txt", "hostile.txt\n");
        fFolder.mWrite("hostile.txt", level.fText);
        game.mLoadArcadeLevelData(list.c_str(), (fFolder.mPath() + "/").c_str());
        theRNG.mInit(7);
        game.mNewGame();
        EXPECT_EQ(game.mAtomsOnBoard().size(), level.fBlocks);

        for (int step = 0; step < 300 && game.mGameActive(); ++step) {
            ManualClock::mAdvance(theRNG.mUInt() % 3000);
            game.mUpdateGame(false);
            game.mPlaceNextAtom(theRNG.mUInt() % BOARD_WIDTH, theRNG.mUInt() % BOARD_HEIGHT);
            for (const tAtom* atom : game.mAtomsOnBoard())
                ASSERT_TRUE(OnBoard(atom->mGetLocation()));
            ASSERT_LE(game.mUpcomingAtoms().size(), kMaxUpcomingAtoms);
        }
    }
}

// Winnable means that a plain-minded player who places each atom at once,
// looks no further than the front of the tube and never uses the pause wins
// the level with some of the first seeds; the harder the level, the more
// seeds it takes.
const int kArcadeSeeds = 20;
const int kSurvivalSeeds = 60;

TEST_F(LevelsInPlay, EveryArcadeLevelCanBeWon)
{
    std::vector<std::string> levels;
    ASSERT_TRUE(fGame.mLoadLevelData(mShipped("arcade_levels.txt").c_str(), levels, nullptr));
    ASSERT_GE(levels.size(), 10u);
    tAtom::mDefaultAtomFrequencies().clear();
    tAtom::mLoadDefaultAtomFrequency(mShipped("DefaultAtomFrequency.txt").c_str());
    for (const std::string& level : levels) {
        int seed = 1;
        for (; seed <= kArcadeSeeds; ++seed) {
            tQuorvGame game;
            game.mSetCallbackFunction(kArcadeLevelCompletedCallback, ArcadeLevelCompleted);
            game.mLoadArcadeLevelData(fFolder.mWrite("one.txt", level + "\n").c_str(),
                                      (std::string(QUORV_RESOURCES_DIR) + "/").c_str());
            gArcadeLevelCompleted = false;
            theRNG.mInit(seed);
            game.mNewGame();
            if (mPlayUntil(game, [] { return gArcadeLevelCompleted; }))
                break;
        }
        EXPECT_LE(seed, kArcadeSeeds) << level << " was never won";
    }
}

TEST_F(LevelsInPlay, TheWholeSurvivalClimbCanBeMade)
{
    tAtom::mDefaultAtomFrequencies().clear();
    tAtom::mLoadDefaultAtomFrequency(mShipped("DefaultAtomFrequency.txt").c_str());
    std::vector<std::string> levels;
    ASSERT_TRUE(fGame.mLoadLevelData(mShipped("survival_levels.txt").c_str(), levels, nullptr));
    ASSERT_GE(levels.size(), 10u);
    unsigned long highest = 0;
    int seed = 1;
    for (; seed <= kSurvivalSeeds; ++seed) {
        tQuorvGame game;
        game.mSetGameType(kSurvivalGame);
        game.mLoadSurvivalLevelData(mShipped("survival_levels.txt").c_str(),
                                    (std::string(QUORV_RESOURCES_DIR) + "/").c_str());
        theRNG.mInit(seed);
        game.mNewGame();
        if (mPlayUntil(game, [&] { return game.mCurrentLevel() > levels.size(); }))
            break;
        highest = std::max(highest, game.mCurrentLevel());
    }
    EXPECT_LE(seed, kSurvivalSeeds) << "no game got past level " << highest;
}

} // namespace
