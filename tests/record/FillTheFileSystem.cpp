// Keeps a record on a small file system until it is full, then reads the
// file back with the strict CSV reader: every row in it must be whole, and
// the file must end with a line end, so that the next row appended to it
// starts a line of its own. Exits 0 when it does, 1 when it does not.
//
// Usage: record_fill_the_file_system FOLDER (the record is FOLDER/record.csv)

#include "CsvReader.h"
#include "FileBytes.h"
#include "TrafficRecord.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

constexpr int MostRows = 100000;

RecordRow sendRow(int index)
{
    RecordRow row;
    row.set(Column::Time, "2026-12-15T14:14:49." + std::to_string(100 + index % 900) + "+00:00")
        .set(Column::Command, "Send")
        .set(Column::Trigger, "tick")
        .set(Column::Handle, uint32_t{10052})
        .set(Column::Code, uint32_t{0})
        .set(Column::ErrorText, "Funkce proběhla úspěšně, \"řádek\" " + std::to_string(index))
        .set(Column::ShownReal, "123,45");
    return row;
}

int fail(const std::string &why)
{
    std::fprintf(stderr, "%s\n", why.c_str());
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2)
        return fail("usage: record_fill_the_file_system FOLDER");
    const std::string path = std::string(argv[1]) + "/record.csv";
    {
        TrafficRecord::Opened opened = TrafficRecord::open(path);
        if (!opened.record)
            return fail(opened.failure);
        int rows = 0;
        while (rows < MostRows && !opened.record->append(sendRow(rows)).has_value())
            ++rows;
        if (rows == MostRows)
            return fail("the file system never filled up");
        std::printf("%d rows before the file system was full\n", rows);
    }
    const std::string written = wholeFile(path);
    std::printf("%zu bytes in the file\n", written.size());
    if (!written.ends_with("\r\n"))
        return fail("the file does not end with a line end");
    const std::optional<CsvRows> rows = readCsv(std::string_view(written).substr(3));
    if (!rows)
        return fail("the file is not valid CSV");
    for (const auto &row : *rows) {
        if (row.size() != ColumnCount)
            return fail("a row has " + std::to_string(row.size()) + " fields");
    }
    return 0;
}
