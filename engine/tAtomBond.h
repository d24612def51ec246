#ifndef TATOMBOND_H
#define TATOMBOND_H

class tAtom;

// One drawn bond: the atom that was placed and its neighbour. Owns neither.
class tAtomBond {
public:
    tAtomBond(tAtom* first, tAtom* second) : fFirst(first), fSecond(second) {}
    ~tAtomBond() {}

    tAtom* fFirst;
    tAtom* fSecond;
};

#endif
