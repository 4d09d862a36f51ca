#pragma once

#include "SystemPath.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// A file opened to be appended to, as the system holds it: each function
// is one call to the system, or the loop the system asks for around one.
// What goes where and what a failure leaves behind are AppendFile's rules.
class SystemFile
{
public:
    virtual ~SystemFile() = default;

    // A regular file has a length and a lock and can be cut back; a pipe, a
    // terminal or a device has none of them.
    virtual bool isRegular() const = 0;
    // Whether this program made the file when it opened it.
    virtual bool created() const = 0;

    // Waits for the file's lock, which every program appending to it takes
    // before it looks at the file's end (flock, LockFileEx). Empty when it is
    // held; otherwise why not.
    virtual std::string lock() = 0;
    virtual void unlock() = 0;

    // The file's length now; none when the system cannot tell it.
    virtual std::optional<uint64_t> size() const = 0;
    // The byte at OFFSET; none when it cannot be read.
    virtual std::optional<char> byteAt(uint64_t offset) const = 0;
    // Hands BYTES to the system at the file's end, in one write when the
    // system takes them all at once. Empty when all of them were written;
    // otherwise why not, and some of them may be in the file.
    virtual std::string write(std::string_view bytes) = 0;
    // Cuts the file back to LENGTH bytes. Empty when done; otherwise why not.
    virtual std::string truncate(uint64_t length) = 0;
    // Takes the file's name away, while its lock is held: at once where the
    // system can, so that a program about to append finds the file gone and
    // makes it anew; on Windows once it is closed, and only while no other
    // program has it open.
    virtual void remove() = 0;
    // Closes the file. Empty when done; otherwise why the system refused,
    // which may be the failure of writes it had taken.
    virtual std::string close() = 0;
};

struct OpenedSystemFile
{
    std::unique_ptr<SystemFile> file;   // null when the file could not be opened
    std::string failure;                // the system's reason, when it could not
};

// Opens the file PATH names (through its links, as linkTarget says) to
// append to, making it when it is not there; an existing file is never
// truncated.
OpenedSystemFile openSystemFile(const SystemPath &path);
