#pragma once

#include "desk/desk_coordinates.h"

// Where the next new note or photo goes when the writer does not place it:
// the items walk down and to the right through the margin left of the pad,
// a step of 0.05 at a time, and start a new row lower down when they reach
// the pad; the rows start again near the top once they reach the bottom.
class NoteCascade {
  public:
    // Moves on to the next place and gives it.
    DeskPosition Next();

  private:
    double m_x = -1.3;
    double m_y = -0.65;
    double m_row = -0.65;
};
