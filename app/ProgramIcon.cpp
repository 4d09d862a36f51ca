#include "ProgramIcon.h"

#include "ListedSizesIconEngine.h"

#include <QtMath>

#include <array>

namespace {

constexpr std::array DrawnSizes{16, 22, 24, 32, 48, 64, 128, 256};
// Where window managers draw a window's icon as it appears, in
// device-independent pixels: the title bar and the task switcher.
constexpr std::array WindowManagerSizes{16, 32};

QString pictureFile(int size)
{
    return QStringLiteral(":/icons/%1/" MORV2744_APPLICATION_ID ".png").arg(size);
}

// The drawing an icon of the whole set shows at that many device pixels:
// the smallest that is as large, or else the largest.
int drawnSizeFor(int devicePixels)
{
    for (int size : DrawnSizes) {
        if (size >= devicePixels)
            return size;
    }
    return DrawnSizes.back();
}

} // namespace

QIcon programIcon()
{
    QIcon icon;
    for (int size : DrawnSizes)
        icon.addFile(pictureFile(size), QSize(size, size));
    return icon;
}

QIcon startingProgramIcon(qreal devicePixelRatio)
{
    QIcon pictures;
    QList<QSize> listed;
    for (int size : WindowManagerSizes) {
        const int drawn = drawnSizeFor(qRound(size * devicePixelRatio));
        pictures.addFile(pictureFile(drawn), QSize(drawn, drawn));
        listed.append(QSize(size, size));
    }
    return QIcon(new ListedSizesIconEngine(pictures, listed));
}
