#include "CommandRecord.h"

#include "CallTime.h"
#include "LocalTimeText.h"
#include "ShownText.h"
#include "TrafficRecord.h"

#include <chrono>

namespace {

std::string_view triggerName(Trigger trigger)
{
    switch (trigger) {
    case Trigger::Click: return "click";
    case Trigger::Tick: return "tick";
    case Trigger::Konec: return "Konec";
    }
    return {};
}

} // namespace

CommandRecord::CommandRecord(const TrafficRecord *record, std::string_view command,
                             Trigger trigger)
{
    if (!record || !record->isRecording())
        return;
    m_row.emplace();
    m_row->set(Column::Time, iso8601Text(localTime(std::chrono::system_clock::now())));
    m_row->set(Column::Command, command);
    m_row->set(Column::Trigger, triggerName(trigger));
}

// A text is kept as the window shows it: up to its first zero character,
// which a library text can hold (a cell of 256) and which would end many a
// spreadsheet's import of the file.
CommandRecord &CommandRecord::set(Column column, std::string_view text)
{
    if (m_row)
        m_row->set(column, upToFirstZero(text));
    return *this;
}

CommandRecord &CommandRecord::set(Column column, uint32_t number)
{
    if (m_row)
        m_row->set(column, number);
    return *this;
}

CommandRecord &CommandRecord::returned(uint32_t code, std::string_view text)
{
    return set(Column::Code, code).set(Column::ErrorText, text);
}

CommandRecord &CommandRecord::callTook(std::chrono::nanoseconds duration)
{
    if (m_row)
        m_row->set(Column::CallTime, callTimeText(duration));
    return *this;
}
