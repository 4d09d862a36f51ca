#pragma once

#include "AppendFile.h"
#include "RecordRow.h"

#include <memory>
#include <optional>
#include <string>

// The record of every command: rows appended to a CSV file in UTF-8, which
// starts with a byte-order mark and the header row when it was new or
// empty. A row is in the file whole or not at all, as AppendFile appends
// it, whoever else appends to the file. After the first write that fails
// nothing more is written.
class TrafficRecord
{
public:
    // A record on FILE, or why it cannot be kept: a message naming the file
    // and the reason.
    struct Opened
    {
        std::unique_ptr<TrafficRecord> record;
        std::string failure;
    };
    static Opened open(const SystemPath &path);
    // The same on a file already open, named FILENAME in messages. A record
    // that cannot start gives its file up, as discard() does.
    static Opened start(std::unique_ptr<SystemFile> file, std::string fileName);

    TrafficRecord(std::unique_ptr<AppendFile> file, std::string fileName);

    // Appends the row, whose Time column says when its command started.
    // When the write fails, what part of the row reached the file is cut
    // off again, recording stops, and the message for the user is returned,
    // once: the file, the reason, and from when rows are missing.
    std::optional<std::string> append(const RecordRow &row);
    bool isRecording() const { return m_file != nullptr; }

    // Gives the record up before its first row, as a refused start does:
    // the file is removed when this program made it and nobody else has
    // written to it since.
    void discard();

private:
    // What the user is told of a failed write, and of a failed cut after it.
    std::string failureMessage(const std::string &reason, const RecordRow &row,
                               const std::string &cutFailure) const;

    std::unique_ptr<AppendFile> m_file;
    std::string m_fileName;
};
