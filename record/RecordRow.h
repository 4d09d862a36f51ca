#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The record's columns, in the file's order.
enum class Column : std::size_t {
    Time,
    Command,
    Trigger,
    Handle,
    Baud,
    Timeout,
    Repetitions,
    SentAddress,
    SentFunction,
    SentPeripheral,
    SentCommand,
    SentD1,
    SentD2,
    SentD3,
    SentD4,
    Code,
    ErrorText,
    Version,
    ReplyD1,
    ReplyD2,
    ReplyD3,
    ReplyD4,
    StatusRegister,
    ReceiveStatus,
    ReceiveStatusText,
    ShownVersion,
    ShownDecimals,
    ShownDWord,
    ShownReal,
    ShownString,
    InputErrorField,
    InputErrorText,
    CallTime,
};

inline constexpr std::size_t ColumnCount = static_cast<std::size_t>(Column::CallTime) + 1;

// The header row's names, named after the window's own captions where it
// has them.
extern const std::array<std::string_view, ColumnCount> ColumnNames;

// The columns of the eight message cells, and of the four reply cells.
Column sentCell(std::size_t index);
Column replyCell(std::size_t index);

// One row of the record: a text for each column, empty where the command has
// no such value.
class RecordRow
{
public:
    RecordRow() = default;

    RecordRow &set(Column column, std::string_view text);
    // As unsigned decimal, the way the library's numbers are written.
    RecordRow &set(Column column, uint32_t number);

    const std::string &operator[](Column column) const;
    // The row as one CSV record, ended by CR LF.
    std::string csvLine() const;

private:
    std::array<std::string, ColumnCount> m_fields;
};

// The header row as one CSV record.
std::string csvHeaderLine();
