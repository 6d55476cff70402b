#pragma once
// The screen's one cursor while shared routines work: the hourglass of the
// running work, then the session's normal cursor.
#include <Qt>

// Changes the cursor in force; an hourglass with none in force becomes the
// application's override, which the normal cursor later replaces.
void cursore_schermo(Qt::CursorShape forma);
