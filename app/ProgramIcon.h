#pragma once

#include <QIcon>

// The program's icon in every size of its set, so that the title bar, the
// task bar and the window switcher each get a picture drawn for their size,
// at any display scale, rather than one picture scaled.
QIcon programIcon();
