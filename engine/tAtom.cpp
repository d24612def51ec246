/*
 * Builds game atoms by drawing kinds from frequency tables, and keeps each bond in both atoms'
 * lists. A table is a vector of kind codes, each repeated as often as it should come up. The
 * loader adds to the shared default table line by line. Each new atom takes one random entry;
 * special kinds then take more draws for a bond count, a type and a factor.
 */
#include "tAtom.h"

#include "QuorvAssert.h"
#include "tGameDataFiles.h"
#include "tRandomNumberGenerator.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

std::vector<long> tAtom::fDefaultAtomFrequency;

namespace {

// Stands in for a table that cannot serve (empty, or with no normal kind to
// draw a bond count from): every bond count equally likely. Drawing from it
// takes the same single draw as any table, so the sequence stays deterministic.
const std::vector<long> kEvenNormalKinds = {kOneBondAtom, kTwoBondAtom, kThreeBondAtom,
                                            kFourBondAtom};

long DrawKind(const std::vector<long>& table)
{
    // One RNG draw; the repeats give the weighting, so {0, 0, 1} gives a one-bond kind two times
    // in three.
    return table[theRNG.mUInt() % table.size()];
}

// Falls back to the even table when the default table holds only special kinds, so the
// constructor's redraw loop always ends.
const std::vector<long>& BondCountTable()
{
    const std::vector<long>& table = tAtom::mDefaultAtomFrequencies();
    if (std::any_of(table.begin(), table.end(), tAtom::mIsNormalKind))
        return table;
    return kEvenNormalKinds;
}

}

tAtom::tAtom() : fNumBonds(0), fLocation(-1, -1), fType(kBlockAtom), fBonusMultiplier(1)
{
}

tAtom::tAtom(const std::vector<long>& freq)
    : fNumBonds(1),
      fLocation(-1, -1),
      fType(kNormalAtom),
      fBonusMultiplier(1)
{
    // An empty level table falls back to the default, and an empty default to the even table, so
    // DrawKind always has entries.
    const std::vector<long>* table = freq.empty() ? &fDefaultAtomFrequency : &freq;
    if (table->empty())
        table = &kEvenNormalKinds;

    const long kind = DrawKind(*table);
    if (mIsNormalKind(kind)) {
        // Kinds 0 to 3 give bond counts 1 to 4: kind 2 gives 3 bonds.
        fNumBonds = static_cast<uint32_t>(kind + 1);
        return;
    }

    // Whatever table gave the kind, a special atom's bond count comes from
    // the default table's normal kinds.
    const std::vector<long>& bondTable = BondCountTable();
    long bondKind;
    do
        bondKind = DrawKind(bondTable);
    while (!mIsNormalKind(bondKind));
    fNumBonds = static_cast<uint32_t>(bondKind + 1);

    // A special kind picks one of the five types 4 to 8, an extra special kind one of the three
    // types 10 to 12.
    if (kind == kSpecialAtom)
        fType = static_cast<int32_t>(kBonusMultiplierAtom + theRNG.mUInt() % 5);
    else if (kind == kExtraSpecialAtom)
        fType = static_cast<int32_t>(kPauseNewAtomsAtom + theRNG.mUInt() % 3);
    else
        fType = static_cast<int32_t>(kind);

    // These types replace the drawn bond count. A bonus multiplier draws its factor, 2 to 4, then
    // a new bond count of 1 to 4.
    if (fType == kClearMoleculeAtom || fType == kMorphAtom) {
        fNumBonds = 4;
    } else if (fType == kBonusMultiplierAtom) {
        fBonusMultiplier = static_cast<uint8_t>(2 + theRNG.mUInt() % 3);
        fNumBonds = (theRNG.mUInt() & 3) + 1;
    }
}

tAtom::~tAtom()
{
}

void tAtom::mSetNumBonds(unsigned long bonds)
{
    // Allows 1 to 4 bonds and makes the atom normal, so an atom loses its special type once its
    // count is set.
    QUORV_ASSERT(bonds < MAX_NUMBER_BONDS + 1);
    QUORV_ASSERT(bonds > 0);
    fNumBonds = static_cast<uint32_t>(bonds);
    fType = kNormalAtom;
}

void tAtom::mConnectToNeighbor(tAtom* other)
{
    // No duplicate check: bonding the same pair twice lists each atom twice.
    fConnectedAtoms.push_back(other);
    other->fConnectedAtoms.push_back(this);
}

void tAtom::mRemoveConnectedAtom(tAtom* other)
{
    auto it = std::find(fConnectedAtoms.begin(), fConnectedAtoms.end(), other);
    if (it != fConnectedAtoms.end())
        fConnectedAtoms.erase(it);
}

void tAtom::mDisconnectFromNeighbors()
{
    // Each neighbour drops this atom before this list is cleared, so neither side keeps a pointer
    // to the other.
    for (tAtom* neighbor : fConnectedAtoms)
        neighbor->mRemoveConnectedAtom(this);
    fConnectedAtoms.clear();
}

void tAtom::mLoadDefaultAtomFrequency(const char* fileName)
{
    FILE* file = std::fopen(fileName, "r");
    if (!file) {
        std::fprintf(stderr, "Error: Could not open atom frequency data file: %s.\n", fileName);
        return;
    }

    // The first keyword that a line starts with decides: "special_atom" also
    // catches "special_atoms", and must come after nothing that would catch
    // "extra_special_atom".
    static const tKindKeyword kKeywords[] = {
        {"1_bond", kOneBondAtom},
        {"2_bond", kTwoBondAtom},
        {"3_bond", kThreeBondAtom},
        {"4_bond", kFourBondAtom},
        {"special_atom", kSpecialAtom},
        {"pause_new_atoms", kPauseNewAtomsAtom},
        {"clear_board", kClearBoardAtom},
        {"morph", kMorphAtom},
        {"extra_special_atom", kExtraSpecialAtom},
    };

    char line[tGameDataFiles::kLineBufferSize];
    while (std::fgets(line, sizeof line, file))
        mReadFrequencyLine(fDefaultAtomFrequency, line, kKeywords, std::size(kKeywords));
    std::fclose(file);
}

bool tAtom::mReadFrequencyLine(std::vector<long>& table, const char* line,
                               const tKindKeyword* keywords, std::size_t keywordCount)
{
    for (const tKindKeyword* entry = keywords; entry != keywords + keywordCount; ++entry) {
        if (std::strncmp(line, entry->fKeyword, std::strlen(entry->fKeyword)) != 0)
            continue;
        int entries;
        // %*s skips the keyword, so "3_bond 40" appends forty entries of kind 2; a line whose
        // number cannot be read still counts as matched.
        if (std::sscanf(line, "%*s %d", &entries) == 1 && entries >= 0
            && static_cast<long>(table.size()) + entries <= kMaxFrequencyTableSize)
            table.insert(table.end(), entries, entry->fKind);
        return true;
    }
    return false;
}
