#pragma once

#include "SystemPath.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

// A file's name in UTF-8, as the command line gave it, as the system takes
// it: the same bytes on Linux, UTF-16 on Windows, whose narrow functions
// would read it in the ANSI code page instead.
SystemPath systemPath(const std::string &path);

// std::fopen for a name in UTF-8, whatever characters it holds.
std::FILE *openFile(const std::string &path, const char *mode);

// Which file a name reaches, whatever way it is spelt ("o.jsonl",
// "./o.jsonl", a link to it): the file itself for one that exists (device
// and inode, or volume and file index), its folder and its name for one
// that does not yet, a link's to a file not made yet included.
struct FileIdentity
{
    uint64_t volume = 0;
    uint64_t file = 0;
    SystemPath name;   // empty for a file that exists; otherwise as the system compares it

    bool operator==(const FileIdentity &) const = default;
};

// None when neither the file nor its folder can be found: such a name
// reaches no file, and opening it fails.
std::optional<FileIdentity> fileIdentity(const std::string &path);

enum class FileKind { Absent, Regular, Other };
FileKind fileKind(const std::string &path);

// The file an output named PATH is, as linkTarget says, in UTF-8: where a
// file written whole is renamed to, so that renaming over it replaces the
// file a link names, never the link.
std::string finalPath(const std::string &path);

// A file created for writing that did not exist before; none when such a
// file exists or cannot be created (errno says why).
std::FILE *createNewFile(const std::string &path);

// Renames FROM over TO, replacing it in one step. Empty when done;
// otherwise the system's reason.
std::string replaceFile(const std::string &from, const std::string &to);

void removeFile(const std::string &path);
