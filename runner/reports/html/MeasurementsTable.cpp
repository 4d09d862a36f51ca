/*
 * Builds the table as one string, a row per measurement under a header of ten columns. Each row
 * must fill all ten: statisticCells stands for five of them whatever the count, by spanning
 * columns or leaving cells empty.
 */
#include "MeasurementsTable.h"

#include "ExpectationKeys.h"
#include "MeasurementTexts.h"
#include "XmlText.h"

namespace {

// CONTENT goes in as markup: the caller escapes a text from the run.
std::string cell(const std::string &content)
{
    return "<td>" + content + "</td>";
}

std::string numberCell(const std::string &content, int columns = 1)
{
    if (columns > 1)
        return "<td colspan=\"" + std::to_string(columns) + "\" align=\"center\">" + content
               + "</td>";
    return "<td align=\"right\">" + content + "</td>";
}

// Min, mean, max, σ and Cpk: one value alone across min to max, as the
// terminal shows it alone; none where no exchange measured it.
std::string statisticCells(const MeasurementResult &m)
{
    // Spans min to Cpk, so that missed and limits stay under their headings.
    if (m.count == 0)
        return "<td colspan=\"5\"><i>no value</i></td>";
    std::string cells;
    if (m.count == 1)
        cells = numberCell(measurementValueText(m, m.mean), 3);
    else
        cells = numberCell(measurementValueText(m, m.min)) + numberCell(statisticText(m, m.mean))
                + numberCell(measurementValueText(m, m.max));
    // Without a deviation or a Cpk the cell is empty, but still there: with one value, 3 columns
    // and these 2 make the five.
    cells += numberCell(m.sd ? statisticText(m, *m.sd) : "");
    return cells + numberCell(m.cpk ? cpkText(*m.cpk) : "");
}

// Values that missed their limits stand out by weight as well as by number.
std::string missedCell(const MeasurementResult &m)
{
    const std::string missed = std::to_string(m.missed);
    return numberCell(m.missed > 0 ? "<strong>" + missed + "</strong>" : missed);
}

} // namespace

std::string measurementsTable(const std::vector<MeasurementResult> &measurements)
{
    if (measurements.empty())
        return {};
    std::string html = "<table class=\"measurements\" border=\"1\" cellspacing=\"0\" "
                       "cellpadding=\"2\">\n<tr><th>measurement</th><th>unit</th><th>n</th>"
                       "<th>min</th><th>mean</th><th>max</th><th>\u03C3</th><th>Cpk</th>"
                       "<th>missed</th><th>limits</th></tr>\n";
    // The key's name comes from the program's own table and goes in unescaped; the measurement's
    // name, unit and limits are escaped.
    for (const MeasurementResult &m : measurements)
        html += "<tr class=\"measurement\" data-key=\""
                + std::string(ExpectationKeys[m.key].name) + "\">" + cell(xmlEscaped(m.name))
                + cell(xmlEscaped(m.unit)) + numberCell(std::to_string(m.count))
                + statisticCells(m) + missedCell(m)
                + cell(xmlEscaped(measurementLimitsText(m))) + "</tr>\n";
    return html + "</table>";
}
