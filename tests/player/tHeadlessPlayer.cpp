/*
 * Drives a tQuorvGame through its public calls as a seeded random player, mixing clock ticks,
 * placements, bond choices, forced drops, pauses, end keys and level advances. After each call it
 * runs tQuorvGameInvariants::mCheck and stops at the first broken rule. mPlay calls mPlayGame once
 * per game, and mPlayGame loops over mMove; strong games hand most moves to a tGreedyPlayer
 * through mMoveStrongly. The engine reports level starts, completions, game ends and molecules
 * through static handlers, which reach the player through gThis and fill the Summary. Each
 * constructor takes the callbacks and gThis over, so only one player can be live at a time.
 */
#include "tHeadlessPlayer.h"

#include <algorithm>
#include <sstream>
#include <utility>
#include <vector>

#include "ManualClock.h"
#include "WholeFile.h"
#include "tAtom.h"
#include "tGameDataFiles.h"
#include "tQuorvGame.h"
#include "tQuorvGameInvariants.h"
#include "tRandomNumberGenerator.h"

// The engine's callbacks take no argument, so the static handlers find the player through this
// pointer; the constructor sets it and the destructor clears it.
tHeadlessPlayer* tHeadlessPlayer::gThis = nullptr;

namespace {

// A strong move lets this much time pass: a drop on every shipped level.
const uint32_t kStrongStep = 3001;
// Multiplies movesPerGame in mPlayGame, for strong games only.
const unsigned long kStrongGameLength = 4;
// A strong game makes this many strong moves for each random one, on average.
const uint32_t kStrongMovesPerRandomMove = 7;

// Each pair is a file name and the level text that mWriteSampleLevels writes into it; this order
// is the order of the arcade list file.
const std::pair<const char*, const char*> kArcadeLevels[] = {
    {"warm_up.txt",
     "name Warm up\ngoal 2\nmin_size 2\nspeed 900\n"
     "freq 1_bond 4\nfreq 2_bond 3\nfreq bonus_mult 1\n"},
    {"walls.txt",
     "# walls cut some neighbours apart\nname Walls\ngoal 2\nmin_size 3\nspeed 700\n"
     "wall 4 3 4 4\nwall 4 4 5 4\nwall 2 2 3 2\nwall 0 0 0 1\nblock 9 0\nblock 0 8\n"
     "freq defaults\nfreq heavy 1\nfreq mystery 1\n"},
    {"specials.txt",
     "name Specials\ngoal 3\nmin_size 1\nspeed 600\nblock 4 4\n"
     "freq 1_bond 3\nfreq 2_bond 3\nfreq 3_bond 1\nfreq clear_mol 1\nfreq speeds_up 1\n"
     "freq pause_new_atoms 1\nfreq clear_board 1\nfreq morph 1\nfreq special_atoms 1\n"
     "freq extra_special_atom 1\n"},
};

// The blocks of the later survival levels fall on a board in play.
const std::pair<const char*, const char*> kSurvivalLevels[] = {
    {"start.txt",
     "name Start\ngoal 2\nmin_size 2\nspeed 900\nfreq 1_bond 3\nfreq 2_bond 3\nfreq morph 1\n"},
    {"crowd.txt",
     "name Crowd\ngoal 2\nmin_size 2\nspeed 800\nblock 3 3\nblock 4 4\nblock 5 5\n"
     "block 0 0\nblock 1 0\nblock 2 0\nwall 5 5 5 6\nfreq defaults\n"},
    {"rush.txt",
     "name Rush\ngoal 3\nmin_size 3\nspeed 500\nblock 9 8\nblock 6 2\nblock 4 5\n"
     "freq 1_bond 2\nfreq 2_bond 2\nfreq clear_board 1\nfreq speeds_up 1\nfreq pause_new_atoms "
     "1\n"},
};

}

// The strong player's check runs the invariants after each of its engine calls, and it also
// returns false while the level-completed screen is up, so the strong player stops placing there.
tHeadlessPlayer::tHeadlessPlayer(tQuorvGame& game, uint32_t seed)
    : fGame(game),
      fSeed(seed),
      fRandom(seed),
      fStrongPlayer(game,
                    [this](const char* action) {
                        // The level-completed screen takes no placements.
                        return mCheck(action) && !fLevelCompletedScreen;
                    }),
      fStrongGame(false),
      fGamesPerStrongGame(kDefaultGamesPerStrongGame),
      fLevelCompletedScreen(false),
      fEndedByPlayer(false),
      fMoveInGame(0),
      fTotalMoves(0)
{
    // gThis is set before the callbacks are registered, so any callback fired by a later engine
    // call finds this player.
    gThis = this;
    // mPlayGame starts the hand-driven clock again for each game.
    ManualClock::mStart();
    fGame.mSetCallbackFunction(kArcadeLevelCompletedCallback, mArcadeLevelCompleted);
    fGame.mSetCallbackFunction(kLevelCallback, mLevelStarted);
    fGame.mSetCallbackFunction(kGameEndedCallback, mGameEnded);
    fGame.mSetCallbackFunction(kSizeOfLastMoleculeCallback, mMoleculeCounted);
}

tHeadlessPlayer::~tHeadlessPlayer()
{
    // Every callback is unregistered before gThis is cleared, so the engine no longer calls into a
    // destroyed player.
    for (long slot : {kArcadeLevelCompletedCallback, kLevelCallback, kGameEndedCallback,
                      kSizeOfLastMoleculeCallback})
        fGame.mSetCallbackFunction(slot, nullptr);
    ManualClock::mStop();
    gThis = nullptr;
}

void tHeadlessPlayer::mWriteSampleLevels(const std::string& folder)
{
    WriteWholeFile(
        folder + "/" + tGameDataFiles::kAtomFrequencyFile,
        "1_bond 10\n2_bond 10\n3_bond 6\n4_bond 2\nspecial_atom 2\nextra_special_atom 2\n");
    WriteWholeFile(folder + "/" + tGameDataFiles::kLevelDefaultsFile,
                   "goal 3\nmin_size 2\nspeed 800\n");
    // Each level file is written and its name added to a list, one per line; the arcade and
    // survival names go to separate list files.
    std::string list;
    for (const auto& level : kArcadeLevels) {
        WriteWholeFile(folder + "/" + level.first, level.second);
        list += std::string(level.first) + "\n";
    }
    WriteWholeFile(folder + "/" + tGameDataFiles::kArcadeLevelsFile, list);
    // Cleared so that the survival list holds only survival levels.
    list.clear();
    for (const auto& level : kSurvivalLevels) {
        WriteWholeFile(folder + "/" + level.first, level.second);
        list += std::string(level.first) + "\n";
    }
    WriteWholeFile(folder + "/" + tGameDataFiles::kSurvivalLevelsFile, list);
}

// ---------------------------------------------------------------------------
// Callbacks: what the front end would learn

void tHeadlessPlayer::mArcadeLevelCompleted()
{
    // The handlers return without effect when no player is live.
    if (!gThis)
        return;
    // The screen blocks placements until mMove makes the click that advances the level.
    gThis->fLevelCompletedScreen = true;
    ++gThis->fSummary.arcadeLevelsPassed;
}

void tHeadlessPlayer::mLevelStarted()
{
    if (!gThis)
        return;
    tQuorvGame& game = gThis->fGame;
    // Snapshot of the bonds standing as the level starts; mCheck exempts them from the wall rule,
    // because a survival level keeps the board and its walls may fall under older bonds.
    gThis->fBondsBeforeLevel = tQuorvGameInvariants::mBonds(game);
    // Starting survival level 2 or higher means the level before it was passed; level 1 is the
    // start of a game.
    if (game.mGetGameType() == kSurvivalGame && game.mCurrentLevel() > 1)
        ++gThis->fSummary.survivalLevelsPassed;
    gThis->mNoteLevel();
}

void tHeadlessPlayer::mNoteLevel()
{
    // Raises the high-water marks for the current level: the overall one, the one for this game
    // type and, in a strong game, the strong-only one.
    const unsigned long level = fGame.mCurrentLevel();
    const bool survival = fGame.mGetGameType() == kSurvivalGame;
    fSummary.highestLevel = std::max(fSummary.highestLevel, level);
    unsigned long& deepest = survival ? fSummary.deepestSurvivalLevel : fSummary.deepestArcadeLevel;
    deepest = std::max(deepest, level);
    if (fStrongGame) {
        unsigned long& strongDeepest =
            survival ? fSummary.strongDeepestSurvivalLevel : fSummary.strongDeepestArcadeLevel;
        strongDeepest = std::max(strongDeepest, level);
    }
}

void tHeadlessPlayer::mGameEnded()
{
    if (!gThis)
        return;
    // fEndedByPlayer is set before every mEndGame call made here, so an end without it is counted
    // as lost.
    if (gThis->fEndedByPlayer)
        ++gThis->fSummary.gamesEnded;
    else
        ++gThis->fSummary.gamesLost;
}

void tHeadlessPlayer::mMoleculeCounted()
{
    // A size of zero is not counted as a molecule.
    if (gThis && gThis->fGame.mSizeOfLastMoleculeCompleted() > 0)
        ++gThis->fSummary.molecules;
}

// ---------------------------------------------------------------------------
// Playing

uint32_t tHeadlessPlayer::mRandom(uint32_t range)
{
    // range must be nonzero; the result runs from 0 to range - 1, so mRandom(4) yields 0 to 3.
    return static_cast<uint32_t>(fRandom() % range);
}

tHeadlessPlayer::Summary tHeadlessPlayer::mPlay(unsigned long totalMoves, unsigned long maxGames,
                                                unsigned long movesPerGame)
{
    // Counts are reset so each mPlay reports only its own run; games stop at the move budget, at
    // the game limit or at the first failure.
    fSummary = Summary();
    fTotalMoves = totalMoves;
    while (fSummary.moves < totalMoves && fSummary.games < maxGames && fSummary.failure.empty())
        mPlayGame(movesPerGame);
    return fSummary;
}

void tHeadlessPlayer::mPlayGame(unsigned long movesPerGame)
{
    // fSummary.games also numbers the game in failure messages.
    ++fSummary.games;
    fLevelCompletedScreen = false;
    fEndedByPlayer = false;
    fMoveInGame = 0;

    // Some games run across the clock's wrap or past its half-way point.
    ManualClock::mStart();
    // Of the four outcomes, case 0 sets the clock up to 60000 short of its 32-bit wrap and case 1
    // up to 60000 short of its midpoint; the other two start near zero.
    switch (mRandom(4)) {
    case 0: ManualClock::mAdvance(0xFFFFFFFFu - mRandom(60000)); break;
    case 1: ManualClock::mAdvance(0x80000000u - mRandom(60000)); break;
    default: ManualClock::mAdvance(mRandom(5000)); break;
    }

    // The engine's generator is seeded with the seed plus the game number, so each game replays
    // from the seed alone.
    theRNG.mInit(static_cast<int>(fSeed + fSummary.games));
    // The first game and every so many after it are strong, of each game type
    // in turn, so that even a short run climbs in both.
    const GameType randomType = mRandom(2) == 0 ? kArcadeGame : kSurvivalGame;
    // With the default of 32, games 1, 33, 65 and so on are strong; with 1, 1 % 1 is 0 and every
    // game is strong; with 0, none is.
    fStrongGame =
        fGamesPerStrongGame != 0 && fSummary.games % fGamesPerStrongGame == 1 % fGamesPerStrongGame;
    if (fStrongGame)
        ++fSummary.strongGames;
    // Strong games alternate type by their own count, the first arcade and the second survival;
    // random games take the type drawn above, which is drawn in every game either way.
    fGame.mSetGameType(!fStrongGame                    ? randomType
                       : fSummary.strongGames % 2 == 1 ? kArcadeGame
                                                       : kSurvivalGame);
    // A strong game climbs for long: the survival list alone takes hundreds
    // of drops.
    const unsigned long gameLength = fStrongGame ? movesPerGame * kStrongGameLength : movesPerGame;
    fGame.mNewGame();
    // A broken invariant right after mNewGame ends this game, and mPlay then stops on the failure.
    if (!mCheck("new game"))
        return;

    while (fGame.mGameActive() && fSummary.failure.empty()) {
        // Hitting the per-game limit or the run's total ends the game through the end key, so it
        // counts in gamesEnded, not gamesLost.
        if (fMoveInGame >= gameLength || fSummary.moves >= fTotalMoves) {
            fEndedByPlayer = true;
            fGame.mEndGame();
            mCheck("end of a long game");
            return;
        }
        // Both counters advance before the move, so a failure message names the move that broke
        // the rule.
        ++fMoveInGame;
        ++fSummary.moves;
        mMove();
    }
}

void tHeadlessPlayer::mMove()
{
    // The level-completed screen: no ticks and no placements, until the
    // click that starts the next level.
    if (fLevelCompletedScreen) {
        // One time in eight a forced drop is pressed on this screen and the screen stays up; the
        // other seven times the click starts the next level.
        if (mRandom(8) == 0) {
            fGame.mDropNextUpcomingAtom();
            mCheck("forced drop on the level-completed screen");
            return;
        }
        fLevelCompletedScreen = false;
        fGame.mAdvanceCurrentLevel();
        mCheck("next arcade level");
        return;
    }

    if (fGame.mGamePaused()) {
        // While paused, 0 to 3999 units of clock time pass; then, one time in fifty, the end key
        // is pressed, else the game resumes.
        ManualClock::mAdvance(mRandom(4000));
        if (mRandom(50) == 0) {
            fEndedByPlayer = true;
            fGame.mEndGame();
            mCheck("end key while paused");
            return;
        }
        fGame.mToggleGamePause();
        mCheck("resume");
        return;
    }

    // mRandom(8) is nonzero seven times in eight, so a strong game mixes in about one random move
    // for every seven strong ones.
    if (fStrongGame && mRandom(kStrongMovesPerRandomMove + 1) != 0) {
        mMoveStrongly();
        return;
    }

    // Bands of the roll from 0 to 99: below 45 a tick, 45 to 84 a placement, 85 to 92 a forced
    // drop, 93 to 96 a pause toggle, 97 and 98 a rare new game, 99 a rare end key.
    const uint32_t roll = mRandom(100);
    if (roll < 45) {
        // Between 1 and 700 units pass before the tick.
        ManualClock::mAdvance(1 + mRandom(700));
        fGame.mUpdateGame(false);
        mCheck("tick");
    } else if (roll < 85) {
        // A pending bond choice is settled first; otherwise rolls 45 to 69 place greedily and 70
        // to 84 at a random square.
        if (fGame.mAtomNeedsBondSet())
            mSettleBondChoice();
        else if (roll < 70)
            mPlaceGreedily();
        else {
            fGame.mPlaceNextAtom(mRandom(BOARD_WIDTH), mRandom(BOARD_HEIGHT));
            mCheck("random placement");
        }
    } else if (roll < 93) {
        fGame.mDropNextUpcomingAtom();
        mCheck("forced drop");
    } else if (roll < 97) {
        fGame.mToggleGamePause();
        mCheck("pause");
    } else if (roll < 99) {
        // A new game in the middle of one; it is counted as another game.
        if (mRandom(20) == 0) {
            ++fSummary.games;
            fLevelCompletedScreen = false;
            fGame.mNewGame();
            mCheck("new game in play");
        }
    } else if (mRandom(30) == 0) {
        fEndedByPlayer = true;
        fGame.mEndGame();
        mCheck("end key");
    }
}

// One drop interval of the slowest shipped level passes and the atom it
// brings is placed with the rest of the tube, each where it does the most
// good. A level that drops slower, or holds new atoms back, gets the next
// atom pressed down at once.
void tHeadlessPlayer::mMoveStrongly()
{
    ManualClock::mAdvance(kStrongStep);
    fGame.mUpdateGame(false);
    // The tick may end the game, and then nothing is placed.
    if (!mCheck("tick before strong play") || !fGame.mGameActive())
        return;
    // When the level holds new atoms back and the tube is empty, a forced drop fills it so the
    // strong player has something to place.
    if (fGame.mUpcomingAtoms().empty()) {
        fGame.mDropNextUpcomingAtom();
        if (!mCheck("forced drop before strong play"))
            return;
    }
    fStrongPlayer.mPlaceTube();
}

namespace {

// A null square counts as movable, since it is empty.
bool Immovable(const tAtom* atom)
{
    return atom && (atom->mType() == kHeavyAtom || atom->mType() == kBlockAtom);
}

}

// Prefers the square where the next atom fills every bond at once, then the
// one where it makes the most bonds; empty squares before replacements.
void tHeadlessPlayer::mPlaceGreedily()
{
    // An empty tube leaves nothing to score, so a random square is clicked.
    if (fGame.mUpcomingAtoms().empty()) {
        fGame.mPlaceNextAtom(mRandom(BOARD_WIDTH), mRandom(BOARD_HEIGHT));
        mCheck("placement with an empty tube");
        return;
    }
    const tAtom* next = fGame.mUpcomingAtoms().front();
    // Refreshes the greedy player's copy of the board, which mAt and mCandidates read.
    fStrongPlayer.mReadBoard();
    long bestX = 0;
    long bestY = 0;
    long bestScore = -1;
    for (long x = 0; x < BOARD_WIDTH; ++x) {
        for (long y = 0; y < BOARD_HEIGHT; ++y) {
            const tAtom* occupant = fStrongPlayer.mAt(tPoint(x, y));
            if (Immovable(occupant))
                continue;
            const long offered = static_cast<long>(fStrongPlayer.mCandidates(tPoint(x, y)).size());
            // A morph atom takes as many bonds as the square offers, so any square with candidates
            // counts as an exact fill.
            const long bonds =
                next->mType() == kMorphAtom ? offered : static_cast<long>(next->mNumBonds());
            // Example: a 2-bond atom on a square offering 2 candidates scores 100, then 400 to
            // 403; with 1 candidate it scores 10, then 40 to 43. An occupied square loses 300, so
            // its best is 103 and an empty exact fill always wins. Distinct base scores end at
            // least 20 apart, so the added 0 to 3 only breaks ties.
            long score = offered == bonds && bonds > 0 ? 100 : 10 * std::min(offered, bonds);
            score = score * 4 + static_cast<long>(mRandom(4)) - (occupant ? 300 : 0);
            if (score > bestScore) {
                bestScore = score;
                bestX = x;
                bestY = y;
            }
        }
    }
    // When no square scores above -1, the click goes to (0, 0).
    fGame.mPlaceNextAtom(bestX, bestY);
    mCheck("greedy placement");
}

// Half the time a click on one of the offered neighbours, else a click on
// any other square, which settles the choice and places there.
void tHeadlessPlayer::mSettleBondChoice()
{
    // The offered bond is drawn but not yet recorded on its atoms; its first atom is the one
    // waiting for the choice.
    const tAtom* waiting = nullptr;
    for (const tAtomBond& bond : fGame.mCurrentAtomBonds()) {
        const auto& bonded = bond.fFirst->mGetConnectedAtoms();
        if (std::find(bonded.begin(), bonded.end(), bond.fSecond) == bonded.end())
            waiting = bond.fFirst;
    }
    if (!waiting) {
        // Recording a failure makes mPlay stop.
        fSummary.failure = "a bond choice is pending but no offered bond is drawn";
        return;
    }

    fStrongPlayer.mReadBoard();
    std::vector<tPoint> candidates;
    // Candidates are the neighbours the greedy player reports that the waiting atom is not yet
    // bonded to.
    for (const tAtom* neighbour : fStrongPlayer.mCandidates(waiting->mGetLocation())) {
        const auto& bonded = waiting->mGetConnectedAtoms();
        if (std::find(bonded.begin(), bonded.end(), neighbour) == bonded.end())
            candidates.push_back(neighbour->mGetLocation());
    }

    // With no candidates, or on the other half of the rolls, a click elsewhere settles the choice.
    if (!candidates.empty() && mRandom(2) == 0) {
        const tPoint pick = candidates[mRandom(static_cast<uint32_t>(candidates.size()))];
        fGame.mPlaceNextAtom(pick.fX, pick.fY);
        mCheck("click on a candidate");
        return;
    }
    fGame.mPlaceNextAtom(mRandom(BOARD_WIDTH), mRandom(BOARD_HEIGHT));
    mCheck("click elsewhere during a choice");
}

bool tHeadlessPlayer::mCheck(const char* action)
{
    // fBondsBeforeLevel stays empty until the first level-start callback fills it.
    const std::string broken = tQuorvGameInvariants::mCheck(fGame, fBondsBeforeLevel);
    if (broken.empty()) {
        // Non-normal atom kinds in the tube are recorded only while the invariants hold.
        for (const tAtom* atom : fGame.mUpcomingAtoms())
            if (atom->mType() != kNormalAtom)
                fSummary.specialAtomsSeen.insert(atom->mType());
        return true;
    }
    std::ostringstream text;
    // The message names the seed, game and move, which is enough to replay the run up to the
    // failing move.
    text << "seed " << fSeed << ", game " << fSummary.games << ", move " << fMoveInGame << " ("
         << action << "): " << broken;
    fSummary.failure = text.str();
    return false;
}
