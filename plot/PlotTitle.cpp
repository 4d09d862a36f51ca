#include "PlotTitle.h"

#include "PlotCanvas.h"
#include "XmlText.h"

#include <array>
#include <cstdint>
#include <utility>

namespace {

constexpr double TitleX = 64;
constexpr double TitleBaseline = 18;
constexpr double TitlePx = 14;
constexpr double LineHeight = 17;
// Up to the plot area's right edge.
constexpr double LineWidth = PlotCanvas::Right - TitleX;

// The advance widths in thousandths of an em of the printable ASCII
// characters from ' ' to '~', each the wider of DejaVu Sans Bold's and
// Liberation Sans Bold's, read from their hmtx tables.
constexpr std::array<uint16_t, 95> AsciiWidths = {
    348, 456, 521, 838, 696, 1002, 872, 306, 457, 457, 523, 838, 380, 415, 380, 365,
    696, 696, 696, 696, 696, 696, 696, 696, 696, 696, 400, 400, 838, 838, 838, 611,
    1000, 774, 762, 734, 830, 683, 683, 821, 837, 372, 556, 775, 637, 995, 837, 850,
    733, 850, 770, 720, 682, 812, 774, 1103, 771, 724, 725, 457, 365, 457, 838, 556,
    500, 675, 716, 593, 716, 678, 435, 716, 712, 343, 343, 665, 343, 1042, 712, 687,
    716, 716, 493, 595, 478, 712, 652, 924, 645, 652, 582, 712, 365, 712, 838};
// Any other character: wider than the widest letter of either font's
// Latin-1 and Latin Extended-A (DejaVu's U+0152 takes 1167) and than
// the em of East Asian type. A few rare letters are wider still (the
// digraph U+01F1 takes 1555), but in a title among others they are made up
// for by the narrow ones; counting every letter beyond ASCII as wide as
// those would break a Czech or a German title that fits.
constexpr uint16_t OtherWidth = 1200;

bool continuesCharacter(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The width in px of the UTF-8 character that starts TEXT.
double characterWidth(std::string_view text)
{
    const auto byte = static_cast<unsigned char>(text.front());
    const uint16_t thousandths = byte >= ' ' && byte <= '~' ? AsciiWidths[byte - ' '] : OtherWidth;
    return thousandths * TitlePx / 1000;
}

std::size_t characterLength(std::string_view text)
{
    std::size_t length = 1;
    while (length < text.size() && continuesCharacter(text[length]))
        ++length;
    return length;
}

double textWidth(std::string_view text)
{
    double width = 0;
    for (std::size_t at = 0; at < text.size(); at += characterLength(text.substr(at)))
        width += characterWidth(text.substr(at));
    return width;
}

// Lays the words out one after the other, each on the current line if it
// fits there and else on a line of its own, broken where it is wider.
class TitleLayout
{
public:
    void addWord(std::string_view word)
    {
        const double width = textWidth(word);
        if (m_current.empty() || m_width + width > LineWidth) {
            if (!m_current.empty())
                endLine();
            if (width > LineWidth) {
                addBrokenWord(word);
                return;
            }
        }
        m_current += word;
        m_width += width;
    }

    void addSpace()
    {
        m_current += ' ';
        m_width += characterWidth(" ");
    }

    std::vector<std::string> finished()
    {
        if (!m_current.empty() || m_lines.empty())
            endLine();
        return std::move(m_lines);
    }

private:
    void endLine()
    {
        m_lines.push_back(std::move(m_current));
        m_current.clear();
        m_width = 0;
    }

    // Fills lines with WORD's characters; its last piece is the current line.
    void addBrokenWord(std::string_view word)
    {
        while (!word.empty()) {
            const std::size_t length = characterLength(word);
            const double width = characterWidth(word);
            if (!m_current.empty() && m_width + width > LineWidth)
                endLine();
            m_current += word.substr(0, length);
            m_width += width;
            word.remove_prefix(length);
        }
    }

    std::vector<std::string> m_lines;
    std::string m_current;
    double m_width = 0;
};

} // namespace

std::vector<std::string> titleLines(std::string_view title)
{
    TitleLayout layout;
    while (!title.empty()) {
        const std::size_t space = title.find(' ');
        layout.addWord(title.substr(0, space));
        if (space == std::string_view::npos)
            break;
        layout.addSpace();
        title.remove_prefix(space + 1);
    }
    return layout.finished();
}

void appendPlotOpening(std::string &svg, std::string_view id, std::string_view title,
                       double width, double height)
{
    const std::vector<std::string> lines = titleLines(title);
    const double above = LineHeight * double(lines.size() - 1);
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 ";
    appendPx(svg, -above);
    svg += ' ';
    appendPx(svg, width);
    svg += ' ';
    appendPx(svg, height + above);
    svg += "\" width=\"100%\" role=\"img\" data-plot=\"";
    svg += xmlEscaped(id);
    svg += "\" class=\"plot\">\n<title>";
    svg += xmlEscaped(title);
    svg += "</title>\n<text x=\"";
    appendPx(svg, TitleX);
    svg += "\" y=\"";
    appendPx(svg, TitleBaseline - above);
    svg += "\" font-family=\"sans-serif\" font-size=\"14\" font-weight=\"bold\" "
           "fill=\"#222222\">";
    if (lines.size() == 1) {
        svg += xmlEscaped(title);
    } else {
        // Each line from the title's left edge, one line height below the last.
        for (std::size_t i = 0; i < lines.size(); ++i) {
            svg += "<tspan x=\"";
            appendPx(svg, TitleX);
            if (i > 0) {
                svg += "\" dy=\"";
                appendPx(svg, LineHeight);
            }
            svg += "\">";
            svg += xmlEscaped(lines[i]);
            svg += "</tspan>";
        }
    }
    svg += "</text>\n";
}
