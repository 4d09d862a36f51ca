#include "SequenceFile.h"

#include "FileByName.h"
#include "SequenceLimits.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

namespace {

// Why a file that is not a regular one is not read: a pipe or a device may
// never end or block until a writer comes. None for a regular file, and
// for one whose kind cannot be told, which opening it explains.
std::string notRegular(const std::string &path)
{
    std::error_code error;
    const auto kind = std::filesystem::status(systemPath(path), error).type();
    using Type = std::filesystem::file_type;
    switch (kind) {
    case Type::regular:
    case Type::none:
    case Type::not_found: return {};
    case Type::fifo:
        return "it is a pipe, not a regular file; a sequence given by process substitution "
               "(<(...)) or through a pipe is not taken: write it to a file and name that";
    case Type::directory: return "it is a folder, not a regular file";
    case Type::character:
    case Type::block: return "it is a device, not a regular file";
    default: return "it is not a regular file";
    }
}

} // namespace

SequenceText readSequenceFile(const std::string &path)
{
    const std::string cannotRead = "cannot read \"" + path + "\": ";
    if (const std::string why = notRegular(path); !why.empty())
        return {{}, cannotRead + why};
    std::FILE *opened = openFile(path, "rb");
    if (!opened)
        return {{}, cannotRead + std::strerror(errno)};
    const std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(opened, &std::fclose);
    SequenceText text;
    // One byte more than the largest file taken tells a larger one, however
    // long it is or keeps growing.
    char buffer[4096];
    while (text.content.size() <= LargestSequenceFile) {
        const std::size_t wanted
            = std::min(sizeof buffer, LargestSequenceFile + 1 - text.content.size());
        const std::size_t read = std::fread(buffer, 1, wanted, file.get());
        if (read == 0)
            break;
        text.content.append(buffer, read);
    }
    if (text.content.size() > LargestSequenceFile)
        return {{}, cannotRead + "it is larger than " + largestSequenceFileText()
                        + ", more than any sequence needs"};
    if (std::ferror(file.get()))
        text.failure = cannotRead + std::strerror(errno);
    return text;
}
