#pragma once

#include <QString>

#include <string>

// A window control shows a text only up to its first zero character.
QString textUpToFirstZero(const QString &text);

// A caption as a label draws it, for assistive technology: the "&" that
// marks an access character is not shown, "&&" shows one "&", and a lone "&"
// at the end shows nothing.
QString textAsShown(const QString &caption);

// The first character of the user's decimal separator as UTF-8, "." when
// the locale names none.
std::string readDecimalSeparator();
