/*
 * Forwards drawing, actual sizes and pixmaps to the wrapped icon and answers only the list of
 * sizes from its own data.
 */
#include "ListedSizesIconEngine.h"

#include <utility>

ListedSizesIconEngine::ListedSizesIconEngine(QIcon pictures, QList<QSize> listed)
    : m_pictures(std::move(pictures)), m_listed(std::move(listed))
{
}

void ListedSizesIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
                                  QIcon::State state)
{
    m_pictures.paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize ListedSizesIconEngine::actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return m_pictures.actualSize(size, mode, state);
}

QPixmap ListedSizesIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    // The ratio is 1.0 because the size already counts device pixels; passing the display's scale
    // here would apply it a second time.
    return m_pictures.pixmap(size, 1.0, mode, state);
}

QList<QSize> ListedSizesIconEngine::availableSizes(QIcon::Mode, QIcon::State)
{
    return m_listed;
}

QIconEngine *ListedSizesIconEngine::clone() const
{
    return new ListedSizesIconEngine(m_pictures, m_listed);
}
