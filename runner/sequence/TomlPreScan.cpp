#include "TomlPreScan.h"

#include "SequenceLimits.h"

#include <algorithm>
#include <vector>

namespace {

bool isBareKeyCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'
           || c == '-';
}

// The document's top, a table header's table, an inline table or an array,
// as far as the levels of what it holds go.
struct Level
{
    int depth = 0;          // of the container itself; the document's top is 0
    bool table = true;      // a table takes keys, an array only values
    bool inKey = true;      // a key is being read, so that a dot parts it
    bool partDue = true;    // the next bare word or quoted text is a new part of the key
    int keyParts = 0;       // of the key being read, or of the one whose value is read
};

class PreScan
{
public:
    explicit PreScan(std::string_view text) : m_text(text) {}

    std::optional<PreScanProblem> run()
    {
        m_levels.push_back({});
        while (m_at < m_text.size() && !m_problem) {
            const char c = m_text[m_at];
            Level &level = m_levels.back();
            if (c == '#')
                skipComment();
            else if (c == '\n')
                newLine();
            else if (c == '"' || c == '\'')
                quoted(c);
            else if (c == '=' && level.table && level.inKey)
                level.inKey = false;
            else if (c == '.' && level.inKey)
                level.partDue = true, ++m_at;
            else if (c == ',' && level.table && m_levels.size() > 1)
                startKey(level), ++m_at;
            else if (c == '[' && m_levels.size() == 1 && level.inKey && level.keyParts == 0)
                tableHeader();
            else if (c == '[' || c == '{')
                open(c == '{');
            else if (c == ']' || c == '}')
                close();
            else if (isBareKeyCharacter(c) && level.inKey)
                bareKey();
            else
                ++m_at;
        }
        return m_problem;
    }

private:
    // The levels of a value read now: its container's, and in a table the
    // key's parts, each a table.
    int valueDepth() const
    {
        const Level &level = m_levels.back();
        return level.depth + (level.table ? level.keyParts : 0);
    }

    void check(int depth, std::size_t at)
    {
        if (depth > DeepestNesting && !m_problem)
            m_problem = problemAt(at, "nested more than " + std::to_string(DeepestNesting)
                                          + " levels deep (each table, array and part of a "
                                            "dotted key is one), more than any sequence needs");
    }

    PreScanProblem problemAt(std::size_t at, std::string text) const
    {
        const std::string_view before = m_text.substr(0, at);
        const std::size_t lineStart = before.rfind('\n') + 1;   // 0 on the first line
        const auto line = std::size_t(std::count(before.begin(), before.end(), '\n')) + 1;
        // Characters, not bytes: a UTF-8 continuation byte starts none.
        const auto column = std::size_t(std::count_if(
                                before.begin() + std::ptrdiff_t(lineStart), before.end(),
                                [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }))
                            + 1;
        return {line, column, std::move(text)};
    }

    static void startKey(Level &level)
    {
        level.inKey = true;
        level.partDue = true;
        level.keyParts = 0;
    }

    void keyPart(std::size_t at)
    {
        Level &level = m_levels.back();
        if (!level.inKey || !level.partDue)
            return;
        level.partDue = false;
        ++level.keyParts;
        check(level.depth + level.keyParts, at);
    }

    void skipComment()
    {
        while (m_at < m_text.size() && m_text[m_at] != '\n')
            ++m_at;
    }

    // A line of the document's top begins a key or a table header; inside
    // an array a line break is only space, and an inline table takes none,
    // which the parser reports.
    void newLine()
    {
        ++m_at;
        if (m_levels.size() == 1) {
            Level &top = m_levels.back();
            startKey(top);
        }
    }

    void bareKey()
    {
        keyPart(m_at);
        while (m_at < m_text.size() && isBareKeyCharacter(m_text[m_at]))
            ++m_at;
    }

    // A string, basic or literal, on one line or on many; a basic one's
    // escapes included, so that an escaped quote does not end it.
    void quoted(char quote)
    {
        keyPart(m_at);
        const bool basic = quote == '"';
        const std::string_view triple = basic ? R"(""")" : "'''";
        if (m_text.substr(m_at, 3) == triple) {
            m_at += 3;
            while (m_at < m_text.size() && m_text.substr(m_at, 3) != triple)
                m_at += basic && m_text[m_at] == '\\' ? 2 : 1;
            // Up to two quotes right before the closing three are the string's.
            m_at = std::min(m_text.size(), m_at + 3);
            for (int extra = 0; extra < 2 && m_at < m_text.size() && m_text[m_at] == quote; ++extra)
                ++m_at;
            return;
        }
        ++m_at;
        while (m_at < m_text.size() && m_text[m_at] != quote && m_text[m_at] != '\n')
            m_at += basic && m_text[m_at] == '\\' && m_at + 1 < m_text.size()
                            && m_text[m_at + 1] != '\n'
                        ? 2
                        : 1;
        if (m_at < m_text.size() && m_text[m_at] == quote)
            ++m_at;
    }

    // [name] or [[name]]: the levels of the lines under it begin at its
    // name's, one more for an array of tables. Its name must begin as a key
    // does, or the parser fails its own assertion instead of reporting it.
    void tableHeader()
    {
        Level &top = m_levels.back();
        ++m_at;
        const bool array = m_at < m_text.size() && m_text[m_at] == '[';
        if (array)
            ++m_at;
        while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\t'))
            ++m_at;
        if (m_at < m_text.size()) {
            const char first = m_text[m_at];
            if (!isBareKeyCharacter(first) && first != '"' && first != '\'' && first != ']') {
                m_problem = problemAt(m_at, "a table's name must begin with a letter, a digit, "
                                            "_, - or a quote");
                return;
            }
        }
        top.depth = array ? 1 : 0;
        startKey(top);
        m_header = true;
    }

    void open(bool table)
    {
        const int depth = valueDepth() + 1;
        check(depth, m_at);
        Level level;
        level.depth = depth;
        level.table = table;
        level.inKey = table;
        m_levels.push_back(level);
        ++m_at;
    }

    void close()
    {
        ++m_at;
        if (m_levels.size() > 1) {
            m_levels.pop_back();
            return;
        }
        if (!m_header)
            return;
        // The header's table holds the lines that follow, until the next header.
        Level &top = m_levels.back();
        top.depth += top.keyParts;
        top.keyParts = 0;
        top.inKey = false;
        m_header = false;
        if (m_at < m_text.size() && m_text[m_at] == ']')
            ++m_at;
    }

    std::string_view m_text;
    std::size_t m_at = 0;
    std::vector<Level> m_levels;
    bool m_header = false;
    std::optional<PreScanProblem> m_problem;
};

} // namespace

std::optional<PreScanProblem> preScanProblem(std::string_view text)
{
    return PreScan(text).run();
}
