#pragma once

#include <QString>

#include <string>

// A window control shows a text only up to its first zero character.
QString textUpToFirstZero(const QString &text);

// A text the library wrote in Windows-1250 bytes, ready to be shown.
QString libraryText(const std::string &windows1250Bytes);

// A UTF-8 text of the tool's own number rules, ready to be shown.
QString numberText(const std::string &utf8);

// The first character of the user's decimal separator as UTF-8, "." when
// the locale names none.
std::string readDecimalSeparator();
