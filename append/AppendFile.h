#pragma once

#include "SystemFile.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Who else writes a file while rows are appended to it.
enum class Sharing {
    // Other programs append to it too, now or later: the window's record,
    // the shift's summary. Each row goes in under the file's lock, at the end
    // the file has then.
    Shared,
    // This program alone, from an empty file on: the run's JSON Lines. Its
    // length is counted as the rows go rather than asked at every row.
    Alone,
};

// Why a row is not in the file.
struct AppendFailure
{
    std::string reason;       // the system's
    // Why what reached of the row could not be cut off again; empty when it
    // was, or when none of it reached the file.
    std::string cutFailure;
};

// Rows appended to a file, as every program here appends them: each row
// whole or not at all, in one write of its own, so that a program killed or
// crashed afterwards leaves it in the file and a second program appending to
// the same file cannot split it.
//
// A new or empty file starts with the heading (the byte order mark and the
// column names of a CSV file, say), written under the file's lock, so that
// of many programs starting one file at once one writes it. A file that
// ends in the middle of a line (a power cut, another program) keeps that
// line, ended, and the next row starts on a line of its own. A write that
// fails, all of it or in part, is cut back to the length the file had
// before it, measured under the same lock, so that nothing another program
// appended meanwhile is cut with it.
class AppendFile
{
public:
    struct Opened
    {
        std::unique_ptr<AppendFile> file;   // null when the file could not be opened
        std::string failure;                // the system's reason, when it could not
    };
    // PATH is opened as openSystemFile opens it; HEADING is whole lines, or
    // nothing for a file without one.
    static Opened open(const SystemPath &path, Sharing sharing, std::string heading);

    AppendFile(std::unique_ptr<SystemFile> file, Sharing sharing, std::string heading);
    ~AppendFile();
    AppendFile(const AppendFile &) = delete;
    AppendFile &operator=(const AppendFile &) = delete;

    // A regular file, which is locked, measured and cut back; a pipe, a
    // terminal or a device takes the heading once and the rows as they come.
    bool isRegular() const;

    // Before the first row. A shared file keeps what it holds and takes the
    // heading now when it is empty, so that it shows its columns before any
    // row; a file written alone is emptied and started with the heading.
    // Nothing when done; otherwise why not, and the file is as it was.
    std::optional<AppendFailure> start();

    // Appends ROW, whole lines each ended as the row's last line is, after
    // the heading when the file is empty and after a line end when it ends
    // in the middle of a line. Nothing when the row is in the file.
    std::optional<AppendFailure> append(std::string_view row);

    // After the last row. Empty when the system took the file whole;
    // otherwise its reason.
    std::string close();

    // Gives the file up, as a start that is refused does: the file is
    // removed when this program made it and no other program has appended
    // to it since. A file that was there before stays as it is now, and a
    // link to the file is never removed.
    void discard();

private:
    // What the row is written after, in a file LENGTH bytes long.
    std::string before(uint64_t length, std::string_view row) const;
    // ROW after what it is written after, at the end of a regular file
    // LENGTH bytes long, cut back when the write fails.
    std::optional<AppendFailure> appendAt(uint64_t length, std::string_view row);

    std::unique_ptr<SystemFile> m_file;
    Sharing m_sharing;
    std::string m_heading;
    // The length of a file written alone, once emptied.
    std::optional<uint64_t> m_length;
    // What this program has written into the file.
    uint64_t m_written = 0;
};
