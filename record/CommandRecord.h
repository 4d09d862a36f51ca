#pragma once

#include "RecordRow.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

class TrafficRecord;

// What started a command: a click of its button, a tick of the repeat, or
// the closing of the window by "Konec".
enum class Trigger { Click, Tick, Konec };

// The record's row of one command, filled in as the command runs. Without a
// record there is no row and every call does nothing, so a program that
// keeps none does no more than it did before there was a record.
class CommandRecord
{
public:
    // Takes the time the command starts at, when there is a record.
    CommandRecord(const TrafficRecord *record, std::string_view command, Trigger trigger);

    CommandRecord &set(Column column, std::string_view text);
    CommandRecord &set(Column column, uint32_t number);
    // The call's return code and the library's text for it.
    CommandRecord &returned(uint32_t code, std::string_view text);
    // How long the command's library call took (see CallTimer).
    CommandRecord &callTook(std::chrono::nanoseconds duration);

    bool isKept() const { return m_row.has_value(); }
    // Only while kept.
    const RecordRow &row() const { return *m_row; }

private:
    std::optional<RecordRow> m_row;
};
