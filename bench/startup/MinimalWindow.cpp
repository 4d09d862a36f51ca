// The yardsticks for the program's start: a Qt window of the program's fixed
// size and nothing else, or with one line of text in it, built in the same
// tree with the same compiler, flags and Qt, so that what the program adds
// to its start shows as the difference. Text costs a window its fonts, which
// Qt reads from the system's configuration before it can lay out or draw
// the first letter; a window without text never pays that.

#include "StoredLayout.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#ifdef MORV2744_WINDOW_WITH_TEXT
constexpr bool WithText = true;
#else
constexpr bool WithText = false;
#endif

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(ClientWidth, ClientHeight);
    if (WithText) {
        auto *line = new QLabel(QStringLiteral("Verze knihovny"), &window);
        line->move(8, 8);
        line->adjustSize();
    }
    window.show();
    return QApplication::exec();
}
