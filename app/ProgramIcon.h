#pragma once

#include <QIcon>

// The program's icon in every size of its set, so that the title bar, the
// task bar and the window switcher each get a picture drawn for their size,
// at any display scale, rather than one picture scaled.
QIcon programIcon();

// The icon a window starts with, before it is first shown: only the title
// bar's and the task switcher's sizes, each with the picture the whole set
// gives at the display's scale. On X11 Qt decodes and sends every listed
// size before the window can be mapped, and the large pictures cost more
// than the rest of the start's own work.
QIcon startingProgramIcon();
