#pragma once

#include <QIcon>
#include <QIconEngine>
#include <QList>
#include <QSize>

// An icon that draws with another icon's pictures but lists only the sizes
// it is given. Qt's X11 window decodes and hands the window system one
// picture for every size its icon lists, so the list decides what a window
// carries; the pictures, what each size looks like at any scale.
class ListedSizesIconEngine final : public QIconEngine
{
public:
    ListedSizesIconEngine(QIcon pictures, QList<QSize> listed);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    // The size is in device pixels: Qt asks for the size times the scale.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;

private:
    QIcon m_pictures;
    QList<QSize> m_listed;
};
