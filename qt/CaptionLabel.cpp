#include "CaptionLabel.h"

#include "DisplayText.h"

#include <QPainter>
#include <QStyle>

CaptionLabel::CaptionLabel(QWidget *parent) : QLabel(parent)
{
    // Library texts must never be taken for markup.
    setTextFormat(Qt::PlainText);
}

void CaptionLabel::setCaption(const QString &caption)
{
    // While repeating, most captions come back unchanged ten times a second;
    // measuring their text again would be most of the window's work.
    const QString shown = textUpToFirstZero(caption);
    if (shown == text())
        return;
    setText(shown);
    setAccessibleName(textAsShown(shown));
    adjustSize();
}

QString CaptionLabel::caption() const
{
    return text();
}

QSize CaptionLabel::sizeHint() const
{
    return fontMetrics().size(DrawFlags, text());
}

QSize CaptionLabel::minimumSizeHint() const
{
    return sizeHint();
}

void CaptionLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    style()->drawItemText(&painter, rect(), DrawFlags, palette(), isEnabled(), text(),
                          foregroundRole());
}
