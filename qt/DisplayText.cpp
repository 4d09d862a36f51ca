/*
 * Prepares captions for display and for assistive technology, and reads the locale's decimal
 * separator.
 */
#include "DisplayText.h"

#include <QLocale>

QString textUpToFirstZero(const QString &text)
{
    const qsizetype zero = text.indexOf(QChar(u'\0'));
    return zero < 0 ? text : text.left(zero);
}

QString textAsShown(const QString &caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // The increment steps over the marker, so the character after it is copied even if it is
        // another "&": "&Save && exit" gives "Save & exit".
        if (caption.at(i) == u'&' && ++i == caption.size())
            break;
        shown.append(caption.at(i));
    }
    return shown;
}

std::string readDecimalSeparator()
{
    const QString separator = QLocale().decimalPoint();
    if (separator.isEmpty())
        return ".";
    const qsizetype length = separator.at(0).isHighSurrogate() && separator.size() > 1 ? 2 : 1;
    return separator.left(length).toStdString();
}
