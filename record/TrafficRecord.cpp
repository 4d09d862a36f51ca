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
    if (file->wasEmpty()) {
        const std::string failure = file->append(std::string(ByteOrderMark) + csvHeaderLine());
        if (!failure.empty())
            return {nullptr, "Cannot write to the record file \"" + fileName + "\": " + failure};
    }
    return {std::make_unique<TrafficRecord>(std::move(file), std::move(fileName)), {}};
}

TrafficRecord::TrafficRecord(std::unique_ptr<RecordFile> file, std::string fileName)
    : m_file(std::move(file)), m_fileName(std::move(fileName))
{
}

std::optional<std::string> TrafficRecord::append(const RecordRow &row)
{
    if (!m_file)
        return std::nullopt;
    const std::string failure = m_file->append(row.csvLine());
    if (failure.empty())
        return std::nullopt;
    m_file.reset();
    return "Writing to the record file \"" + m_fileName + "\" failed: " + failure
           + ". Recording has stopped: the file lacks the rows of all commands from "
           + row[Column::Time] + " on.";
}
