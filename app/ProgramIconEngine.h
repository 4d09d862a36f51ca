#pragma once

#include <QIconEngine>
#include <QList>
#include <QSize>

// The program's icon pictures, read from the resources when asked for and
// not kept, listing only the sizes it is given. Qt's X11 window decodes and
// hands the window system one picture for every size its icon lists, so the
// list decides what a window carries; a picture once sent is of no more use
// to the program. Each picture is read as PNG with the image reader's
// detection of formats off: with it on, Qt loads every image format plugin
// to look at the file, though the format is named.
// A window icon is never drawn disabled or selected, so every mode and state
// shows the same picture.
class ProgramIconEngine final : public QIconEngine
{
public:
    explicit ProgramIconEngine(QList<QSize> listed);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    // The size is in device pixels: Qt asks for the size times the scale.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;

    // The sides of the pictures drawn for the program, smallest first.
    static const QList<int> &drawnSizes();

private:
    QList<QSize> m_listed;
};
