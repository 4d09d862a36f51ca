#include "CsvLine.h"

#include <string_view>

namespace {

void appendField(std::string &line, std::string_view field)
{
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        line += field;
        return;
    }
    line += '"';
    for (char character : field) {
        if (character == '"')
            line += '"';
        line += character;
    }
    line += '"';
}

} // namespace

std::string csvLine(std::span<const std::string> fields)
{
    std::size_t length = fields.size() + 2;
    for (const std::string &field : fields)
        length += field.size();
    std::string line;
    line.reserve(length + 8);   // room for a few quotes without growing again
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += ',';
        appendField(line, fields[i]);
    }
    line += "\r\n";
    return line;
}
