/*
 * Chooses a picture by the size asked for, decodes it from the resources on each request and
 * scales it down when it is too large, never up. Painting goes through the same pixmap request,
 * after turning the rectangle into device pixels.
 */
#include "ProgramIconEngine.h"

#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>

#include <utility>

namespace {

// The drawing shown at that many device pixels, as Qt's own icons choose:
// the smallest that is as large, or else the largest.
int drawnSizeFor(const QSize &devicePixels)
{
    // The longer side decides: 20 by 30 takes the 32 picture, and 300 by 300 falls through to 256.
    const int side = qMax(devicePixels.width(), devicePixels.height());
    for (int size : ProgramIconEngine::drawnSizes()) {
        if (size >= side)
            return size;
    }
    return ProgramIconEngine::drawnSizes().constLast();
}

QString pictureFile(int size)
{
    return QStringLiteral(":/icons/%1/" MORV2744_APPLICATION_ID ".png").arg(size);
}

} // namespace

ProgramIconEngine::ProgramIconEngine(QList<QSize> listed) : m_listed(std::move(listed))
{
}

const QList<int> &ProgramIconEngine::drawnSizes()
{
    // Must stay in ascending order and not empty: the choice of a picture takes the first one
    // large enough, and the last as the largest.
    static const QList<int> sizes{16, 22, 24, 32, 48, 64, 128, 256};
    return sizes;
}

void ProgramIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
                              QIcon::State state)
{
    // At scale 2 a 16 by 16 rectangle asks for 32 pixels, and the ratio set on the picture brings
    // it back to 16 units, centred.
    const qreal scale = painter->device()->devicePixelRatio();
    QPixmap picture = pixmap(rect.size() * scale, mode, state);
    picture.setDevicePixelRatio(scale);
    QRect shown(QPoint(), picture.deviceIndependentSize().toSize());
    shown.moveCenter(rect.center());
    painter->drawPixmap(shown, picture);
}

QSize ProgramIconEngine::actualSize(const QSize &size, QIcon::Mode, QIcon::State)
{
    const int drawn = drawnSizeFor(size);
    // A 40 by 40 request picks 48 but reports 40, matching what pixmap scales down to.
    return QSize(drawn, drawn).boundedTo(size);
}

QPixmap ProgramIconEngine::pixmap(const QSize &size, QIcon::Mode, QIcon::State)
{
    QImageReader reader(pictureFile(drawnSizeFor(size)), "png");
    reader.setAutoDetectImageFormat(false);
    const QPixmap picture = QPixmap::fromImage(reader.read());
    if (picture.width() <= size.width() && picture.height() <= size.height())
        return picture;
    // Scaled as the pixmap, as Qt's own icons scale theirs, for the same picture.
    return picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QList<QSize> ProgramIconEngine::availableSizes(QIcon::Mode, QIcon::State)
{
    return m_listed;
}

QIconEngine *ProgramIconEngine::clone() const
{
    return new ProgramIconEngine(m_listed);
}
