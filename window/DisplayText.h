#pragma once

#include <QString>

#include <string>

// A window control shows a text only up to its first zero character.
QString textUpToFirstZero(const QString &text);

// The first character of the user's decimal separator as UTF-8, "." when
// the locale names none.
std::string readDecimalSeparator();
