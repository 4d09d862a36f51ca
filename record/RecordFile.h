#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// How a file ended when it was opened: empty (or no file with a size, as a
// pipe or a terminal), after a line end, or in the middle of a line that a
// power cut or another program left unfinished.
enum class FileEnd { Empty, LineEnd, MidLine };

// A file that rows are appended to. Each append hands its bytes to the
// operating system in one write before it returns, so a program killed or
// crashed afterwards leaves them in the file, and a second program appending
// to the same file cannot split a row.
class RecordFile
{
public:
    virtual ~RecordFile() = default;

    // Empty when all the bytes were written; otherwise the reason they were
    // not, and some of them may be in the file.
    virtual std::string append(std::string_view bytes) = 0;
    // The file's length now; none for a file without one (a pipe).
    virtual std::optional<uint64_t> size() const = 0;
    // Cuts the file back to LENGTH bytes. Empty when done; otherwise why not.
    virtual std::string truncate(uint64_t length) = 0;
    virtual FileEnd endAtOpen() const = 0;
};

// A file's name as the system takes it: UTF-16 on Windows, bytes elsewhere.
#ifdef _WIN32
using SystemPath = std::wstring;
#else
using SystemPath = std::string;
#endif

struct OpenedRecordFile
{
    std::unique_ptr<RecordFile> file;   // null when the file could not be opened
    std::string failure;                // the system's reason, when it could not
};

// Opens the file for appending, creating it when it does not exist; an
// existing file is never truncated.
OpenedRecordFile openRecordFile(const SystemPath &path);
