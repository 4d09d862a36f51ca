/*
 * Appends command rows to a CSV file through an AppendFile, which gets the byte-order mark and
 * header line as its opening text. Control goes from open() to start(), which hands out a record
 * only when the file could be started. The held file is also the recording state: a failed append
 * or discard() lets go of it, and later rows are then ignored.
 */
#include "TrafficRecord.h"

#ifdef _WIN32
#include "Utf16Text.h"
#endif

#include <utility>

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// The file's name as the user gave it, for messages.
std::string displayName(const SystemPath &path)
{
#ifdef _WIN32
    return narrow(path);
#else
    return path;
#endif
}

} // namespace

TrafficRecord::Opened TrafficRecord::open(const SystemPath &path)
{
    std::string name = displayName(path);
    OpenedSystemFile opened = openSystemFile(path);
    if (!opened.file)
        return {nullptr, "Cannot open the record file \"" + name + "\": " + opened.failure};
    return start(std::move(opened.file), std::move(name));
}

TrafficRecord::Opened TrafficRecord::start(std::unique_ptr<SystemFile> file, std::string fileName)
{
    auto appended = std::make_unique<AppendFile>(std::move(file), Sharing::Shared,
                                                 std::string(ByteOrderMark) + csvHeaderLine());
    // The file must start before a record exists; on failure it is given up here, as no record
    // will own it.
    if (const std::optional<AppendFailure> failure = appended->start()) {
        appended->discard();
        return {nullptr, "Cannot write to the record file \"" + fileName + "\": " + failure->reason};
    }
    return {std::make_unique<TrafficRecord>(std::move(appended), std::move(fileName)), {}};
}

TrafficRecord::TrafficRecord(std::unique_ptr<AppendFile> file, std::string fileName)
    : m_file(std::move(file)), m_fileName(std::move(fileName))
{
}

std::optional<std::string> TrafficRecord::append(const RecordRow &row)
{
    // Null after a failed write or discard(), so later rows give no second message.
    if (!m_file)
        return std::nullopt;
    const std::optional<AppendFailure> failure = m_file->append(row.csvLine());
    if (!failure)
        return std::nullopt;
    // Letting go of the file stops the recording; the message needs only the stored name, the row
    // and the local failure.
    m_file.reset();
    return failureMessage(failure->reason, row, failure->cutFailure);
}

void TrafficRecord::discard()
{
    if (m_file)
        m_file->discard();
    m_file.reset();
}

std::string TrafficRecord::failureMessage(const std::string &reason, const RecordRow &row,
                                          const std::string &cutFailure) const
{
    std::string message = "Writing to the record file \"" + m_fileName + "\" failed: " + reason
                          + ". Recording has stopped: the file lacks the rows of all commands from "
                          + row[Column::Time] + " on.";
    if (!cutFailure.empty())
        message += " The last row may have been left incomplete: " + cutFailure + ".";
    return message;
}
