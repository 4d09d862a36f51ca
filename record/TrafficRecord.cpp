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
    OpenedRecordFile opened = openRecordFile(path);
    if (!opened.file)
        return {nullptr, "Cannot open the record file \"" + name + "\": " + opened.failure};
    return start(std::move(opened.file), std::move(name));
}

TrafficRecord::Opened TrafficRecord::start(std::unique_ptr<RecordFile> file, std::string fileName)
{
    if (file->endAtOpen() == FileEnd::Empty) {
        const std::string failure = file->append(std::string(ByteOrderMark) + csvHeaderLine());
        if (!failure.empty())
            return {nullptr, "Cannot write to the record file \"" + fileName + "\": " + failure};
    }
    return {std::make_unique<TrafficRecord>(std::move(file), std::move(fileName)), {}};
}

// A fragment that another program or a power cut left at the end keeps its
// own line: our first row starts on the next.
TrafficRecord::TrafficRecord(std::unique_ptr<RecordFile> file, std::string fileName)
    : m_file(std::move(file)), m_fileName(std::move(fileName)),
      m_beforeNextRow(m_file->endAtOpen() == FileEnd::MidLine ? "\r\n" : "")
{
}

std::optional<std::string> TrafficRecord::append(const RecordRow &row)
{
    if (!m_file)
        return std::nullopt;
    const std::optional<uint64_t> lengthBefore = m_file->size();
    const std::string failure = m_file->append(m_beforeNextRow + row.csvLine());
    if (failure.empty()) {
        m_beforeNextRow.clear();
        return std::nullopt;
    }
    // Half a row would be glued to whatever is appended next, by this
    // program or another: the file is ours and only ever appended to, so
    // cutting it back to its length before the row loses nothing else.
    const std::string cutFailure = lengthBefore ? m_file->truncate(*lengthBefore) : std::string();
    m_file.reset();
    return failureMessage(failure, row, cutFailure);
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
