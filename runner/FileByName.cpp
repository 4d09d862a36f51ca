/*
 * Opens files by their UTF-8 names; on Windows the mode is widened too, since _wfopen takes both
 * as wide strings.
 */
#include "FileByName.h"

#ifdef _WIN32
#include "Utf16Text.h"
#endif

SystemPath systemPath(const std::string &path)
{
#ifdef _WIN32
    return widen(path);
#else
    return path;
#endif
}

std::FILE *openFile(const std::string &path, const char *mode)
{
#ifdef _WIN32
    return ::_wfopen(systemPath(path).c_str(), widen(mode).c_str());
#else
    return std::fopen(path.c_str(), mode);
#endif
}
