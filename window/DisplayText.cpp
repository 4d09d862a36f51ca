/*
 * Turns library bytes, number texts and the locale's separator into the forms the window shows or
 * stores. Library text passes from Windows-1250 to UTF-8 and then through numberText into a
 * QString.
 */
#include "DisplayText.h"

#include "Windows1250.h"

#include <QLocale>

QString textUpToFirstZero(const QString &text)
{
    const qsizetype zero = text.indexOf(QChar(u'\0'));
    return zero < 0 ? text : text.left(zero);
}

QString libraryText(const std::string &windows1250Bytes)
{
    return numberText(windows1250ToUtf8(windows1250Bytes));
}

QString numberText(const std::string &utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string readDecimalSeparator()
{
    const QString separator = QLocale().decimalPoint();
    if (separator.isEmpty())
        return ".";
    // A character outside the basic plane takes two UTF-16 units; cutting between them would leave
    // half a character.
    const qsizetype length = separator.at(0).isHighSurrogate() && separator.size() > 1 ? 2 : 1;
    return separator.left(length).toStdString();
}
