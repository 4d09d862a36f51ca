#include "CommaLocale.h"

#include <clocale>
#include <cstdio>
#include <cstring>
#include <locale>
#include <stdexcept>

namespace {

bool writesDecimalComma()
{
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 0.5);
    return std::strcmp(text, "0,5") == 0;
}

} // namespace

#ifdef __SANITIZE_ADDRESS__
// glibc's newlocale, which std::locale calls with a locale's name, keeps the
// folder list it builds from LOCPATH and never frees it: a few bytes for
// each locale made, not this program's to free.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:__argz_add_sep\n";
}
#endif

CommaLocale::CommaLocale()
{
    // POSIX names, then the Windows C runtime's.
    for (const char *name : {"cs_CZ.UTF-8", "de_DE.UTF-8", "cs-CZ", "de-DE", "Czech", "German"}) {
        // The C++ global locale where the library knows the name; it sets
        // the C locale with it. MinGW's library knows only "C", so there
        // the C locale is set alone.
        try {
            std::locale::global(std::locale(name));
        } catch (const std::runtime_error &) {
            std::setlocale(LC_ALL, name);
        }
        if (writesDecimalComma()) {
            m_name = name;
            return;
        }
    }
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
}

CommaLocale::~CommaLocale()
{
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
}
