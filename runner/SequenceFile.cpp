/*
 * Loads a sequence file whole, handing back a failure as text beside the content.
 */
#include "SequenceFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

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

SequenceText readSequenceFile(const std::string &path)
{
#ifdef _WIN32
    std::FILE *opened = ::_wfopen(systemPath(path).c_str(), L"rb");
#else
    std::FILE *opened = std::fopen(path.c_str(), "rb");
#endif
    if (!opened)
        return {{}, "cannot read \"" + path + "\": " + std::strerror(errno)};
    // Closes the file on every return below.
    const std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(opened, &std::fclose);
    SequenceText text;
    char buffer[4096];
    // A read of zero bytes ends the loop at the end of the file and on an error alike, so ferror
    // has to tell them apart.
    while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, file.get()))
        text.content.append(buffer, read);
    if (std::ferror(file.get()))
        text.failure = "cannot read \"" + path + "\": " + std::strerror(errno);
    return text;
}
