#include "tQuorvLevel.h"

#include <cstring>
#include <iterator>
#include <set>
#include <utility>

#include "tAtom.h"
#include "tBoardSize.h"
#include "tGameDataFiles.h"

int32_t tQuorvLevel::fDefaultSpeed = 0;
int32_t tQuorvLevel::fDefaultGoal = 0;
int32_t tQuorvLevel::fDefaultMinSize = 0;

namespace {

// The keyword and the one character after it: "name" and "freq" lines carry
// their text from here on.
const size_t kKeywordTextOffset = 5;

// Tried in this order and the first prefix wins, so "special_atom" without
// its final s selects nothing here.
const tAtom::tKindKeyword kFrequencyKeywords[] = {
    {"1_bond", kOneBondAtom},
    {"2_bond", kTwoBondAtom},
    {"3_bond", kThreeBondAtom},
    {"4_bond", kFourBondAtom},
    {"bonus_mult", kBonusMultiplierAtom},
    {"heavy", kHeavyAtom},
    {"mystery", kMysteryAtom},
    {"clear_mol", kClearMoleculeAtom},
    {"speeds_up", kSpeedUpAtom},
    {"special_atoms", kSpecialAtom},
    {"pause_new_atoms", kPauseNewAtomsAtom},
    {"clear_board", kClearBoardAtom},
    {"morph", kMorphAtom},
    {"extra_special_atom", kExtraSpecialAtom},
};

bool BeginsWith(const char* text, const char* keyword)
{
    return std::strncmp(text, keyword, std::strlen(keyword)) == 0;
}

// Skips the first word, whatever it is, then reads one decimal integer.
bool ScanNumber(const char* line, int32_t& value)
{
    int number;
    if (std::sscanf(line, "%*s %d", &number) != 1)
        return false;
    value = number;
    return true;
}

// The text after the keyword and its one separating character; empty when the
// line ends before that.
const char* KeywordText(const char* line)
{
    return std::strlen(line) > kKeywordTextOffset ? line + kKeywordTextOffset : "";
}

// A wall the same whichever of its squares the file names first.
typedef std::pair<std::pair<int32_t, int32_t>, std::pair<int32_t, int32_t>> tWallKey;

tWallKey WallKey(const tWall& wall)
{
    const std::pair<int32_t, int32_t> first(wall.fFirst.fX, wall.fFirst.fY);
    const std::pair<int32_t, int32_t> second(wall.fSecond.fX, wall.fSecond.fY);
    return first < second ? tWallKey(first, second) : tWallKey(second, first);
}

// Only a wall between two neighbouring squares of the board can keep a bond
// from forming.
bool JoinsNeighbours(const tWall& wall)
{
    return mSquareOnBoard(wall.fFirst) && mSquareOnBoard(wall.fSecond)
           && mNeighbours(wall.fFirst, wall.fSecond);
}

// The pairs of neighbouring squares on the board, so the most walls that
// can matter; a level keeps at most as many walls that cannot.
const size_t kNeighbourPairs = (BOARD_WIDTH - 1) * BOARD_HEIGHT + BOARD_WIDTH * (BOARD_HEIGHT - 1);

std::string WithoutLineFeed(const char* text)
{
    std::string result(text);
    if (!result.empty() && result.back() == '\n')
        result.pop_back();
    return result;
}

} // namespace

tQuorvLevel::tQuorvLevel(const char* fileName)
    : fLoaded(false),
      fSpeed(fDefaultSpeed),
      fGoal(fDefaultGoal),
      fMinSize(fDefaultMinSize)
{
    if (fileName == nullptr)
        return;
    FILE* file = std::fopen(fileName, "r");
    if (file == nullptr) {
        std::fprintf(stderr, "Error: Could not open level data file: %s.\n", fileName);
        return;
    }
    mLoadLevelData(file);
    std::fclose(file);
    fLoaded = true;
}

tQuorvLevel::~tQuorvLevel()
{
}

bool tQuorvLevel::mWallBetween(const tPoint& first, const tPoint& second) const
{
    for (const tWall& wall : fWalls)
        if (wall.mMatchesPoint(first) && wall.mMatchesPoint(second))
            return true;
    return false;
}

// Every paint draws every wall and every bond test reads them all, so the
// walls stay as few as the board allows however long the file: a wall the
// level already has, its squares named in either order, is not added again,
// and walls that join no two neighbouring squares (off the board, or apart)
// stop being added once there are as many as the board has neighbour pairs.
// A line that would add nothing is ignored, like one that cannot be read.
void tQuorvLevel::mLoadLevelData(FILE* file)
{
    std::set<tWallKey> known;
    size_t farWalls = 0;
    for (const tWall& wall : fWalls) {
        known.insert(WallKey(wall));
        farWalls += JoinsNeighbours(wall) ? 0 : 1;
    }

    char line[tGameDataFiles::kLineBufferSize];
    while (std::fgets(line, sizeof line, file) != nullptr) {
        if (line[0] == '#')
            continue;
        if (BeginsWith(line, "wall")) {
            int x1, y1, x2, y2;
            if (std::sscanf(line, "%*s %d %d %d %d", &x1, &y1, &x2, &y2) == 4) {
                const tWall wall(x1, y1, x2, y2);
                const bool far = !JoinsNeighbours(wall);
                if ((!far || farWalls < kNeighbourPairs) && known.insert(WallKey(wall)).second) {
                    fWalls.push_back(wall);
                    farWalls += far ? 1 : 0;
                }
            }
        } else if (BeginsWith(line, "goal")) {
            ScanNumber(line, fGoal);
        } else if (BeginsWith(line, "min_size")) {
            ScanNumber(line, fMinSize);
        } else if (BeginsWith(line, "name")) {
            fName = WithoutLineFeed(KeywordText(line));
        } else if (BeginsWith(line, "speed")) {
            ScanNumber(line, fSpeed);
        } else if (BeginsWith(line, "block")) {
            int x, y;
            if (std::sscanf(line, "%*s %d %d", &x, &y) == 2)
                fBlocks.push_back(tPoint(x, y));
        } else if (BeginsWith(line, "freq")) {
            mLoadAtomSpecifier(0, KeywordText(line));
        }
    }
}

void tQuorvLevel::mLoadAtomSpecifier(long selector, const char* text)
{
    if (selector != 0)
        return;
    if (tAtom::mReadFrequencyLine(fAtomFrequency, text, kFrequencyKeywords,
                                  std::size(kFrequencyKeywords)))
        return;
    if (BeginsWith(text, "defaults")) {
        const std::vector<long>& defaults = tAtom::mDefaultAtomFrequencies();
        if (mRoomFor(defaults.size()))
            fAtomFrequency.insert(fAtomFrequency.end(), defaults.begin(), defaults.end());
    }
}

// A level's table obeys the same bound as the default table, so that a file of
// huge counts cannot exhaust memory: a line that would pass it is ignored,
// like a line whose count cannot be read.
bool tQuorvLevel::mRoomFor(size_t entries) const
{
    return fAtomFrequency.size() + entries <= static_cast<size_t>(tAtom::kMaxFrequencyTableSize);
}

void tQuorvLevel::mLoadLevelDefaults(const char* fileName)
{
    FILE* file = std::fopen(fileName, "r");
    if (file == nullptr) {
        std::fprintf(stderr, "Error: Could not open level defaults data file: %s.\n", fileName);
        return;
    }
    char line[tGameDataFiles::kLineBufferSize];
    while (std::fgets(line, sizeof line, file) != nullptr) {
        if (BeginsWith(line, "goal"))
            ScanNumber(line, fDefaultGoal);
        else if (BeginsWith(line, "min_size"))
            ScanNumber(line, fDefaultMinSize);
        else if (BeginsWith(line, "speed"))
            ScanNumber(line, fDefaultSpeed);
    }
    std::fclose(file);
}
