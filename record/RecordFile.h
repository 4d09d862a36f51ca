#pragma once

#include <memory>
#include <string>
#include <string_view>

// A file that rows are appended to. Each append hands its bytes to the
// operating system in one write before it returns, so a program killed or
// crashed afterwards leaves them in the file, and a second program appending
// to the same file cannot split a row.
class RecordFile
{
public:
    virtual ~RecordFile() = default;

    // Empty when all the bytes were written; otherwise the reason they were not.
    virtual std::string append(std::string_view bytes) = 0;
    // Whether the file held nothing when it was opened.
    virtual bool wasEmpty() const = 0;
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
