#ifndef TATOM_H
#define TATOM_H

#include "tPoint.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <vector>

const unsigned long MAX_NUMBER_BONDS = 4;

// Codes shared by frequency tables (where a code is a kind to be drawn) and by
// atoms (where it is the atom's type). 1-3, 9 and 13 occur only as kinds,
// 14 only as a type.
enum AtomType {
    kOneBondAtom = 0,
    kNormalAtom = 0,
    kTwoBondAtom = 1,
    kThreeBondAtom = 2,
    kFourBondAtom = 3,
    kBonusMultiplierAtom = 4,
    kHeavyAtom = 5,
    kMysteryAtom = 6,
    kClearMoleculeAtom = 7,
    kSpeedUpAtom = 8,
    kSpecialAtom = 9,
    kPauseNewAtomsAtom = 10,
    kClearBoardAtom = 11,
    kMorphAtom = 12,
    kExtraSpecialAtom = 13,
    kBlockAtom = 14
};

// One atom. It lives in the tube (location (-1, -1)), then on the board, and
// is owned and deleted by the engine. Each bond is recorded in both atoms'
// lists; the destructor does not touch the neighbours' lists, so the engine
// disconnects an atom before deleting it where that matters.
class tAtom {
public:
    // Draws a new atom from `freq`, or from the default table when `freq` is
    // empty. The order of the draws fixes the sequence of atoms for a seed.
    explicit tAtom(const std::vector<long>& freq);
    virtual ~tAtom();

    virtual long mType() const { return fType; }

    unsigned long mNumBonds() const { return fNumBonds; }
    void mSetNumBonds(unsigned long bonds);
    unsigned long mNumBondsFilled() const { return fConnectedAtoms.size(); }
    unsigned long mNumBondsLeft() const { return mNumBonds() - mNumBondsFilled(); }
    bool mAllBondsFilled() const { return mNumBonds() == mNumBondsFilled(); }
    unsigned char mBonusMultiplier() const { return fBonusMultiplier; }

    tPoint mGetLocation() const { return fLocation; }
    void mSetLocation(long x, long y) { fLocation.mSet(x, y); }

    const std::list<tAtom*>& mGetConnectedAtoms() const { return fConnectedAtoms; }
    // Records a bond on both sides; checks nothing, the engine decides.
    void mConnectToNeighbor(tAtom* other);
    void mRemoveConnectedAtom(tAtom* other);
    void mDisconnectFromNeighbors();

    static void mLoadDefaultAtomFrequency(const char* fileName);
    static std::vector<long>& mDefaultAtomFrequencies() { return fDefaultAtomFrequency; }

    // A kind that gives an atom its bond count, 1 to 4, and no special power.
    static bool mIsNormalKind(long kind) { return kind >= kOneBondAtom && kind <= kFourBondAtom; }

    // Bounds on what a frequency table's file may ask for. A negative count,
    // or one that would take the table past kMaxFrequencyTableSize entries,
    // is treated like an unreadable line: ignored.
    static const long kMaxFrequencyTableSize = 1000000;

    struct tKindKeyword {
        const char* fKeyword;
        long fKind;
    };

    // One line of a frequency table, "<keyword> <number>": the first of the
    // `keywordCount` keywords that the line begins with names a kind, and the
    // number says how many entries of it join `table`, within the bounds
    // above. False when the line begins with none of the keywords.
    static bool mReadFrequencyLine(std::vector<long>& table, const char* line,
                                   const tKindKeyword* keywords, std::size_t keywordCount);

protected:
    // Only for tBlock.
    tAtom();

private:
    uint32_t fNumBonds;
    tPoint fLocation;
    int32_t fType;
    uint8_t fBonusMultiplier;
    std::list<tAtom*> fConnectedAtoms;

    static std::vector<long> fDefaultAtomFrequency;
};

#endif
