#include "CaptionPanel.h"

#include "DisplayText.h"

#include <QPainter>
#include <QStyle>

CaptionPanel::CaptionPanel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
}

void CaptionPanel::setCaption(const QString &caption)
{
    // While repeating, the four renderings mostly come back unchanged ten
    // times a second; their spoken names need not be worked out again.
    const QString shown = textUpToFirstZero(caption);
    if (shown == text())
        return;
    setText(shown);
    setAccessibleName(textAsShown(shown));
}

QString CaptionPanel::caption() const
{
    return text();
}

void CaptionPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawFrame(&painter);
    const QRect inner = contentsRect();
    // Keeps a caption longer than the box from being painted over the bevel.
    painter.setClipRect(inner);
    style()->drawItemText(&painter, inner,
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine
                              | Qt::TextShowMnemonic,
                          palette(), isEnabled(), text(), foregroundRole());
}
