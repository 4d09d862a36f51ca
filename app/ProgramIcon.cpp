#include "ProgramIcon.h"

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/%1/" MORV2744_APPLICATION_ID ".png").arg(size),
                     QSize(size, size));
    }
    return icon;
}
