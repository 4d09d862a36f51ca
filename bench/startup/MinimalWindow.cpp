// The yardstick for the program's start: a Qt window of the program's fixed
// size and nothing else, built in the same tree with the same compiler,
// flags and Qt, so that what the program adds to its start shows as the
// difference between the two.

#include "StoredLayout.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(ClientWidth, ClientHeight);
    window.show();
    return QApplication::exec();
}
