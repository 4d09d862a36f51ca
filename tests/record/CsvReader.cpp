/*
 * Parses the text in a single forward pass, with m_at as the only state that changes: rows() loops
 * over records, readField() takes one field and take() consumes one expected character. A
 * malformed spot ends the whole parse with nothing, so no partial rows come out.
 */
#include "CsvReader.h"

namespace {

class Reader
{
public:
    explicit Reader(std::string_view text) : m_text(text) {}

    std::optional<CsvRows> rows()
    {
        CsvRows rows;
        while (m_at < m_text.size()) {
            std::vector<std::string> row;
            // A field is read before a comma is looked for, so "a," and a line end give two
            // fields, the second empty, and a bare line end gives one empty field.
            do {
                std::optional<std::string> field = readField();
                if (!field)
                    return std::nullopt;
                row.push_back(std::move(*field));
            } while (take(','));
            if (!take('\r') || !take('\n'))
                return std::nullopt;
            rows.push_back(std::move(row));
        }
        return rows;
    }

private:
    bool take(char expected)
    {
        if (m_at < m_text.size() && m_text[m_at] == expected) {
            ++m_at;
            return true;
        }
        return false;
    }

    std::optional<std::string> readField()
    {
        if (take('"'))
            return readQuoted();
        std::string field;
        while (m_at < m_text.size() && m_text[m_at] != ',' && m_text[m_at] != '\r') {
            if (m_text[m_at] == '"' || m_text[m_at] == '\n')
                return std::nullopt;
            field += m_text[m_at++];
        }
        return field;
    }

    std::optional<std::string> readQuoted()
    {
        std::string field;
        while (m_at < m_text.size()) {
            const char character = m_text[m_at++];
            if (character != '"') {
                field += character;
            } else if (take('"')) {
                field += '"';
            } else {
                // The closing quote. What follows is left to rows(), which accepts only a comma or
                // CR LF there.
                return field;
            }
        }
        return std::nullopt;
    }

    std::string_view m_text;
    std::size_t m_at = 0;
};

} // namespace

std::optional<CsvRows> readCsv(std::string_view text)
{
    return Reader(text).rows();
}
