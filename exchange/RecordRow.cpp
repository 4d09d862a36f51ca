/*
 * Fills a record's row by column, the Column value serving as the field's index, and writes rows
 * and their header through the same csvLine.
 */
#include "RecordRow.h"

#include "CsvLine.h"
#include "NumberText.h"

#include <algorithm>

Column sentCell(std::size_t index)
{
    // Cell 2 is the column two after SentAddress, so the cells' columns must stay consecutive in
    // Column; INDEX is not checked.
    return static_cast<Column>(static_cast<std::size_t>(Column::SentAddress) + index);
}

Column replyCell(std::size_t index)
{
    return static_cast<Column>(static_cast<std::size_t>(Column::ReplyD1) + index);
}

RecordRow &RecordRow::set(Column column, std::string_view text)
{
    m_fields[static_cast<std::size_t>(column)] = text;
    return *this;
}

RecordRow &RecordRow::set(Column column, uint32_t number)
{
    return set(column, NumberText::unsignedDecimal(number));
}

const std::string &RecordRow::operator[](Column column) const
{
    return m_fields[static_cast<std::size_t>(column)];
}

std::string RecordRow::csvLine() const
{
    // Without the :: the name would find this member, which takes no fields.
    return ::csvLine(m_fields);
}

std::string csvHeaderLine()
{
    std::array<std::string, ColumnCount> names;
    std::copy(ColumnNames.begin(), ColumnNames.end(), names.begin());
    return csvLine(names);
}
