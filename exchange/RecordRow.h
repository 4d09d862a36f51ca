#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The record's columns in the file's order, each with its name in the header
// row, named after the window's own captions where it has them. Written here
// once: the enum and the header's names both come from this list.
#define MORV2744_FOR_EACH_COLUMN(X)            \
    X(Time, "time")                            \
    X(Command, "command")                      \
    X(Trigger, "trigger")                      \
    X(Handle, "handle")                        \
    X(Baud, "Baud")                            \
    X(Timeout, "Timeout")                      \
    X(Repetitions, "Opakování")                \
    X(SentAddress, "sent Adresa")              \
    X(SentFunction, "sent Funkce")             \
    X(SentPeripheral, "sent Perif.")           \
    X(SentCommand, "sent Příkaz")              \
    X(SentD1, "sent D1")                       \
    X(SentD2, "sent D2")                       \
    X(SentD3, "sent D3")                       \
    X(SentD4, "sent D4")                       \
    X(Code, "code")                            \
    X(ErrorText, "code text")                  \
    X(Version, "version")                      \
    X(ReplyD1, "reply D1")                     \
    X(ReplyD2, "reply D2")                     \
    X(ReplyD3, "reply D3")                     \
    X(ReplyD4, "reply D4")                     \
    X(StatusRegister, "Status registr")        \
    X(ReceiveStatus, "Status příjmu")          \
    X(ReceiveStatusText, "Status příjmu text") \
    X(ShownVersion, "shown Verze knihovny")    \
    X(ShownDecimals, "shown D1 D2 D3 D4")      \
    X(ShownDWord, "shown DWord")               \
    X(ShownReal, "shown Real")                 \
    X(ShownString, "shown String")             \
    X(InputErrorField, "input error field")    \
    X(InputErrorText, "input error text")      \
    X(CallTime, "call ms")

#define MORV2744_COLUMN_ENUMERATOR(name, header) name,
enum class Column : std::size_t { MORV2744_FOR_EACH_COLUMN(MORV2744_COLUMN_ENUMERATOR) };
#undef MORV2744_COLUMN_ENUMERATOR

#define MORV2744_COLUMN_HEADER(name, header) std::string_view{header},
inline constexpr std::array ColumnNames{MORV2744_FOR_EACH_COLUMN(MORV2744_COLUMN_HEADER)};
#undef MORV2744_COLUMN_HEADER

inline constexpr std::size_t ColumnCount = ColumnNames.size();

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
