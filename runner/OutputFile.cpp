/*
 * Writes bytes to standard output or to a newly emptied file, and closes the stream only when it
 * opened it itself.
 */
#include "OutputFile.h"

#include "FileByName.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

OutputFile::Opened OutputFile::open(const std::string &path)
{
    if (path == "-") {
#ifdef _WIN32
        // Lines end in LF alone, as JSON Lines has them, on Windows too.
        ::_setmode(::_fileno(stdout), _O_BINARY);
#endif
        return {std::make_unique<OutputFile>(stdout, false), {}};
    }
    // Binary mode writes LF unchanged on Windows, and "w" empties an existing file at once.
    std::FILE *stream = openFile(path, "wb");
    if (!stream)
        return {nullptr, "Cannot create \"" + path + "\": " + std::strerror(errno)};
    return {std::make_unique<OutputFile>(stream, true), {}};
}

OutputFile::~OutputFile()
{
    if (m_owned)
        std::fclose(m_stream);
}

void OutputFile::write(std::string_view bytes)
{
    std::fwrite(bytes.data(), 1, bytes.size(), m_stream);
    std::fflush(m_stream);
}
