#include "SequenceFile.h"

#include "FileByName.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

SequenceText readSequenceFile(const std::string &path)
{
    std::FILE *opened = openFile(path, "rb");
    if (!opened)
        return {{}, "cannot read \"" + path + "\": " + std::strerror(errno)};
    const std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(opened, &std::fclose);
    SequenceText text;
    char buffer[4096];
    while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, file.get()))
        text.content.append(buffer, read);
    if (std::ferror(file.get()))
        text.failure = "cannot read \"" + path + "\": " + std::strerror(errno);
    return text;
}
