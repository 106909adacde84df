/*
 * Turns string and fret numbers into unit-square coordinates, with the strings centred on x = 0.5
 * and the rows filling kTop to kBottom.
 */
#include "chords/DiagramGrid.h"

#include <algorithm>

double DiagramGrid::StringGap() const
{
    if (strings < 2) {
        return kStringGap;
    }
    // Six strings give 0.5 / 5 = 0.1; eight give 0.5 / 7, about 0.071.
    return std::min(kStringGap * 5, kStringGap * (strings - 1)) / (strings - 1);
}

double DiagramGrid::StringX(int string) const
{
    const double gap = StringGap();
    const double first = 0.5 - gap * (std::max(strings, 1) - 1) / 2;
    const int place = hand == Handedness::Right ? string : strings - 1 - string;
    return first + place * gap;
}

double DiagramGrid::RowHeight() const
{
    return (kBottom - kTop) / std::max(fretsShown, 1);
}

double DiagramGrid::FretTop(int fret) const
{
    return kTop + (fret - firstFret) * RowHeight();
}

double DiagramGrid::FretCentreY(int fret) const
{
    return FretTop(fret) + RowHeight() / 2;
}
