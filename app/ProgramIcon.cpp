#include "ProgramIcon.h"

#include "ProgramIconEngine.h"

namespace {

// Where window managers draw a window's icon as it appears, in
// device-independent pixels: the title bar and the task switcher.
constexpr int WindowManagerSizes[] = {16, 32};

} // namespace

QIcon programIcon()
{
    QList<QSize> listed;
    for (int size : ProgramIconEngine::drawnSizes())
        listed.append(QSize(size, size));
    return QIcon(new ProgramIconEngine(listed));
}

QIcon startingProgramIcon()
{
    QList<QSize> listed;
    for (int size : WindowManagerSizes)
        listed.append(QSize(size, size));
    return QIcon(new ProgramIconEngine(listed));
}
