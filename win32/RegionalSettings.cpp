/*
 * Reads the user's decimal separator from Windows and cuts it to one character.
 */
#include "RegionalSettings.h"

#include "WideText.h"

#include <windows.h>

std::string userDecimalSeparator()
{
    wchar_t separator[8]{};
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator,
                                       static_cast<int>(std::size(separator)));
    // The length counts the closing zero, so 1 means an empty separator and 0 a failed call.
    if (length <= 1)
        return ".";
    const bool surrogatePair = IS_HIGH_SURROGATE(separator[0]) && IS_LOW_SURROGATE(separator[1]);
    return narrow(std::wstring_view(separator, surrogatePair ? 2 : 1));
}
