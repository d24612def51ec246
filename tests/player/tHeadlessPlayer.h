#ifndef THEADLESSPLAYER_H
#define THEADLESSPLAYER_H

#include <cstdint>
#include <random>
#include <set>
#include <string>

#include "tGreedyPlayer.h"
#include "tQuorvGameInvariants.h"

class tQuorvGame;

// Plays whole games through the engine's public interface, as the board view
// would drive it, on the hand-driven clock: idle ticks after random pauses of
// time, greedy and random placements, bond choices settled by a click on a
// candidate or elsewhere, forced drops, pauses, the end key and the click that
// starts the next arcade level. Some games are played by the strong player
// instead, with a random move mixed in now and then, so that play also reaches
// the deep levels of both game types. After every call into the engine it
// checks the engine's invariants and stops at the first broken one.
//
// Everything is drawn from the seed: the same seed replays the same games.
class tHeadlessPlayer {
public:
    struct Summary {
        unsigned long games = 0;
        unsigned long moves = 0;
        unsigned long arcadeLevelsPassed = 0;
        unsigned long survivalLevelsPassed = 0;
        unsigned long gamesLost = 0;  // ended by the last overflow
        unsigned long gamesEnded = 0; // ended by the end key or the move limit
        unsigned long molecules = 0;
        unsigned long highestLevel = 0;
        unsigned long strongGames = 0;
        // The deepest level reached in each game type, by any game and by
        // the strong player's games alone.
        unsigned long deepestArcadeLevel = 0;
        unsigned long deepestSurvivalLevel = 0;
        unsigned long strongDeepestArcadeLevel = 0;
        unsigned long strongDeepestSurvivalLevel = 0;
        std::set<long> specialAtomsSeen; // kinds that came into the tube
        std::string failure;             // empty while every invariant held
    };

    tHeadlessPlayer(tQuorvGame& game, uint32_t seed);
    ~tHeadlessPlayer();

    // Writes a small set of levels of both types with low goals, walls,
    // blocks that land on a played board and every kind of atom, with the
    // default files beside them, for tGameDataFiles to load.
    static void mWriteSampleLevels(const std::string& folder);

    // The first game and every `oneIn`th after it is a strong one, none for
    // 0. Strong moves cost the most, because the board they keep is crowded
    // and the checks go over every bond on it.
    void mSetGamesPerStrongGame(uint32_t oneIn) { fGamesPerStrongGame = oneIn; }
    static const uint32_t kDefaultGamesPerStrongGame = 32;

    // Plays games until `totalMoves` moves have been made or `maxGames`
    // games played, ending any game that lasts `movesPerGame` moves (a
    // strong game four times as many).
    Summary mPlay(unsigned long totalMoves, unsigned long maxGames, unsigned long movesPerGame);

private:
    static void mArcadeLevelCompleted();
    static void mLevelStarted();
    static void mGameEnded();
    static void mMoleculeCounted();

    uint32_t mRandom(uint32_t range);
    void mPlayGame(unsigned long movesPerGame);
    void mMove();
    void mMoveStrongly();
    void mPlaceGreedily();
    void mSettleBondChoice();
    bool mCheck(const char* action);
    void mNoteLevel();

    tQuorvGame& fGame;
    uint32_t fSeed;
    std::mt19937 fRandom;
    Summary fSummary;
    tGreedyPlayer fStrongPlayer;
    bool fStrongGame;
    uint32_t fGamesPerStrongGame;
    bool fLevelCompletedScreen;
    bool fEndedByPlayer;
    unsigned long fMoveInGame;
    unsigned long fTotalMoves;
    tQuorvGameInvariants::BondSet fBondsBeforeLevel;

    static tHeadlessPlayer* gThis;
};

#endif
