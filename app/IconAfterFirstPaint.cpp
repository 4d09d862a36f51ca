/*
 * Waits for a window's first paint event and then replaces the application's icon from the event
 * loop. The watcher is the window's child, so it goes with a window that is never painted;
 * otherwise it deletes itself after the one replacement.
 */
#include "IconAfterFirstPaint.h"

#include "ProgramIcon.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

class FirstPaintWatcher final : public QObject
{
public:
    explicit FirstPaintWatcher(QWidget &window) : QObject(&window)
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Posted, so that the painted picture reaches the screen first.
            QTimer::singleShot(0, this, [this] {
                QApplication::setWindowIcon(programIcon());
                deleteLater();
            });
        }
        // False lets the paint event go on to the window, which still has to draw itself.
        return false;
    }
};

} // namespace

void completeProgramIconAfterFirstPaint(QWidget &window)
{
    new FirstPaintWatcher(window);
}
