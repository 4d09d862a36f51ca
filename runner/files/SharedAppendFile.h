#pragma once

#include "SystemPath.h"

#include <memory>
#include <string>
#include <string_view>

// A file that many runs append a line to, each its own process, perhaps at
// the same moment: a production line's summary of a shift. Each line is
// appended whole under the file's lock, so lines never interleave and only
// the first process to write into an empty file writes its heading.
class SharedAppendFile
{
public:
    virtual ~SharedAppendFile() = default;

    // Appends LINE, after HEADING when the file is empty and after a line
    // end when the file ends in the middle of a line that an earlier run
    // left unfinished. All of it goes to the system in one write; a write
    // that fails is cut back, leaving the file as it was. Empty when done;
    // otherwise the system's reason.
    virtual std::string append(std::string_view heading, std::string_view line) = 0;
    // Whether the file is empty, as it is when this process created it and
    // nobody has written to it since.
    virtual bool empty() const = 0;
};

struct OpenedSharedAppendFile
{
    std::unique_ptr<SharedAppendFile> file;   // null when the file could not be opened
    std::string failure;                      // the system's reason, when it could not
};

// Opens the file, creating it when it does not exist; an existing file is
// never truncated.
OpenedSharedAppendFile openSharedAppendFile(const SystemPath &path);
