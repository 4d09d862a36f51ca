/*
 * Builds the line report as one HTML page from figures already made; apart from the timeline's
 * bins it only formats. linePage() joins the sections in reading order, and each section function
 * returns its own piece of markup. Small helpers make the cells: the visible text is rounded for a
 * person, while data- attributes carry the value for a program. The helpers do not escape what
 * they are given, so text from the database or the context must pass through text() first.
 */
#include "LinePage.h"

#include "HtmlPage.h"
#include "LinePageStyle.h"
#include "LinePlots.h"
#include "LineTimeline.h"
#include "LocalTimeText.h"
#include "MeasurementTexts.h"
#include "PlotText.h"
#include "XmlText.h"

#include <charconv>

namespace {

// Used for cell contents and for attribute values in double quotes alike, so names with quotes,
// ampersands or angle brackets keep the markup whole.
std::string text(std::string_view plain)
{
    return xmlEscaped(plain);
}

std::string number(uint64_t value)
{
    return std::to_string(value);
}

// Six significant digits, for a person.
std::string shown(double value)
{
    char digits[32];
    // std::to_chars ignores the locale, so the decimal sign is always a point. 0.5 gives "0.5" and
    // 1234567 gives "1.23457e+06".
    const auto written
        = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 6);
    // std::to_chars writes no terminating zero, so the end comes from the pointer it returns.
    return std::string(digits, written.ptr);
}

// CONTENT is taken as markup, which lets callers pass lists; plain text must be escaped before.
std::string cell(const std::string &content, bool numeric = false)
{
    return numeric ? "<td align=\"right\">" + content + "</td>" : "<td>" + content + "</td>";
}

// DATA goes into the attribute and CONTENT into the cell, so the two may differ in precision or
// unit, as the cumulative share's do.
std::string dataCell(const char *figure, const std::string &data, const std::string &content)
{
    return "<td align=\"right\" data-" + std::string(figure) + "=\"" + data + "\">" + content
           + "</td>";
}

// 47 of 50 gives "94 % (47 of 50)". Without the check, a yield of no runs would divide zero by
// zero.
std::string yieldText(const Yield &yield)
{
    if (yield.of == 0)
        return "<i>none</i>";
    return shown(100.0 * double(yield.passed) / double(yield.of)) + " % (" + number(yield.passed)
           + " of " + number(yield.of) + ")";
}

// Carries both counts as attributes, so that a reader of the page can work out the yield without
// the rounding of the text.
std::string yieldCell(const char *name, const Yield &yield)
{
    return "<td align=\"right\" data-yield=\"" + std::string(name) + "\" data-passed=\""
           + number(yield.passed) + "\" data-of=\"" + number(yield.of) + "\">" + yieldText(yield)
           + "</td>";
}

// HEADING goes in as markup: the callers pass fixed words or text already escaped.
std::string row(std::string_view heading, const std::string &cells)
{
    return "<tr><th align=\"left\" valign=\"top\">" + std::string(heading) + "</th>" + cells
           + "</tr>\n";
}

std::string countRow(std::string_view heading, const char *figure, uint64_t value)
{
    return row(heading, "<td align=\"right\" data-figure=\"" + std::string(figure)
                            + "\" data-value=\"" + number(value) + "\">" + number(value)
                            + "</td>");
}

// The choice is shown even when it holds no run, so the reader can see what was asked for. With no
// runs, the result ends after that table and the notes.
std::string overview(const LineFigures &figures, const LinePageContext &context)
{
    const LineOverview &o = figures.overview;
    std::string html = "<h1>Line report</h1>\n<table id=\"choice\" cellpadding=\"3\">\n";
    html += row("Database", cell(text(context.database)));
    for (const auto &[name, value] : context.choice)
        html += row(text(name), cell(text(value)));
    html += row("Times",
                cell(text("in the zone of the computer that made this page: " + context.zone)));
    html += "</table>\n";
    // Comes before the check for no runs, so that a choice whose runs were all left out still says
    // why it is empty.
    if (o.runsBeyondStarts > 0)
        html += "<p id=\"beyond-starts\" data-value=\"" + number(o.runsBeyondStarts) + "\">"
                + number(o.runsBeyondStarts)
                + (o.runsBeyondStarts == 1 ? " run is" : " runs are")
                + " left out of every figure: its start is before 1970 or after 2999, which "
                  "no clock of a station puts a run at.</p>\n";
    // linePage() tests the same count to leave out the other sections; the two checks must stay
    // alike.
    if (o.runs == 0)
        return html + "<p id=\"no-runs\">No run is of this choice.</p>\n";
    html += "<h2>Overview</h2>\n<table id=\"overview\" cellpadding=\"3\">\n";
    html += countRow("Runs", "runs", o.runs);
    html += countRow("Units", "units", o.units);
    html += row("Runs that passed", yieldCell("runs", o.yields.runs));
    html += row("First-pass yield", yieldCell("first-pass", o.yields.firstPass));
    html += row("Final yield", yieldCell("final", o.yields.final));
    html += countRow("Units tested more than once", "retested", o.retestedUnits);
    html += countRow("Runs without a unit", "without-unit", o.runsWithoutUnit);
    html += countRow("Interrupted runs", "interrupted", o.interruptedRuns);
    html += countRow("Runs the device library's failure ended", "library-failed",
                     o.libraryFailedRuns);
    return html + "</table>\n<p>A unit is a serial number tested by one sequence. Only the runs "
                  "of a unit that passed or failed count in the yields; the first-pass yield "
                  "takes each unit's first such run at any station, also before the choice, "
                  "the final yield its last of the choice.</p>\n";
}

// Keeps the order of the steps as given, which the cumulative column depends on: each share
// includes the steps before it.
std::string paretoTable(const LineFigures &figures)
{
    std::string html = "<h2>Failures</h2>\n";
    if (figures.pareto.empty())
        return html + "<p id=\"no-failures\">No step failed.</p>\n";
    html += "<table id=\"pareto\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n<thead><tr>"
            "<th>step</th><th>units</th><th>cumulative</th><th>most frequent reasons "
            "(units)</th></tr></thead>\n<tbody>\n";
    for (const ParetoStep &step : figures.pareto) {
        std::string reasons = "<ul>";
        for (const auto &[reason, units] : step.reasons)
            reasons += "<li>" + text(reason) + " (" + number(units) + ")</li>";
        // The list of reasons was cut when the figures were made, so this counts what is not in
        // it: three reasons listed out of five give "and 2 more".
        if (step.moreReasons > 0)
            reasons += "<li><i>and " + number(step.moreReasons) + " more</i></li>";
        // The share is a fraction in the attribute and a percentage in the cell: 0.625 is shown as
        // "62.5 %".
        html += "<tr class=\"pareto\" data-step=\"" + text(step.step) + "\">"
                + cell(text(step.step))
                + dataCell("units", number(step.units), number(step.units))
                + dataCell("cumulative", plainNumber(step.cumulativeShare),
                           shown(100 * step.cumulativeShare) + " %")
                + cell(reasons + "</ul>") + "</tr>\n";
    }
    return html + "</tbody>\n</table>\n";
}

// Serves stations and sequence versions alike. ID, HEADING and WHAT go in unescaped, so they must
// be fixed words; only the groups' names are escaped. A group without a median duration gets an
// empty cell, which keeps the row at seven columns.
std::string groupsTable(const char *id, const char *heading, const char *what,
                        const std::vector<LineGroup> &groups)
{
    std::string html = "<h2>" + std::string(heading) + "</h2>\n<table id=\"" + id
                       + "\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n<thead><tr><th>"
                       + what + "</th><th>runs</th><th>units</th><th>runs that passed</th>"
                                "<th>first-pass yield</th><th>final yield</th><th>median "
                                "duration s</th></tr></thead>\n<tbody>\n";
    for (const LineGroup &group : groups)
        html += "<tr class=\"group\" data-group=\"" + text(group.name) + "\">"
                + cell(text(group.name))
                + dataCell("runs", number(group.runs), number(group.runs))
                + dataCell("units", number(group.units), number(group.units))
                + yieldCell("runs", group.yields.runs)
                + yieldCell("first-pass", group.yields.firstPass)
                + yieldCell("final", group.yields.final)
                + (group.medianDurationS ? dataCell("median", plainNumber(*group.medianDurationS),
                                                    shown(*group.medianDurationS))
                                         : cell(""))
                + "</tr>\n";
    return html + "</tbody>\n</table>\n";
}

// Holds pointers only, so whatever fills it must outlive it, as the string literals in cpkClass()
// do.
struct CpkClass
{
    const char *name;
    const char *word;
    const char *fill;
    const char *ink;
};

// Told apart by a word as well as a colour, in the run report's colours.
CpkClass cpkClass(double cpk)
{
    // Tested from the lowest up, with each bound belonging to the better class: exactly 1.0 is
    // marginal and exactly 1.33 is capable. The class goes by the value itself, not by its rounded
    // text.
    if (cpk < 1.0)
        return {"poor", "\u2717 below 1.0", "#D55E00", "#FFFFFF"};
    if (cpk < 1.33)
        return {"marginal", "\u25B3 below 1.33", "#E69F00", "#000000"};
    return {"capable", "\u2713 1.33 or more", "#007A5A", "#FFFFFF"};
}

// An absent limit gives an empty cell without an attribute, so it cannot be taken for a limit of
// zero and the later columns stay in place.
std::string limitCell(const char *which, const std::optional<double> &limit)
{
    return limit ? dataCell(which, plainNumber(*limit), shown(*limit)) : cell("");
}

// Each row must fill the 14 columns of the head, so every optional value has a branch that writes
// an empty or a spanning cell.
std::string measurementsTable(const LineFigures &figures)
{
    std::string html = "<h2>Measurements</h2>\n";
    if (figures.measurements.empty())
        return html + "<p id=\"no-measurements\">No measurement was made.</p>\n";
    // Tells the reader how the figures are made, so it must change together with the code that
    // makes them. By this rule a centre of 10 and an average moving range of 0.2 give limits of 10
    // ± 0.532, or 9.468 to 10.532.
    html += "<p>Each unit's last run of the choice, the last attempt of its step: the stored "
            "count, mean and \u03C3 of each unit pooled (pooled mean; \u03C3 from the total sum "
            "of squares over all values less one). Individuals chart of the units' means in "
            "time order: centre their mean, limits \u00B1 3 \u00D7 the average moving range "
            "\u00F7 1.128.</p>\n<table id=\"measurements\" border=\"1\" cellspacing=\"0\" "
            "cellpadding=\"3\">\n<thead><tr><th>sequence</th><th>step</th><th>name</th>"
            "<th>units</th><th>mean</th><th>\u03C3 (pooled)</th><th>min</th><th>max</th>"
            "<th>low</th><th>high</th><th>Cpk (pooled)</th><th>chart centre</th>"
            "<th>chart limits</th><th>beyond</th></tr></thead>\n<tbody>\n";
    for (const LineMeasurementFigures &m : figures.measurements) {
        html += "<tr class=\"measurement\" data-sequence=\"" + text(m.sequence) + "\" data-step=\""
                + text(m.step) + "\" data-name=\"" + text(m.name) + "\">" + cell(text(m.sequence))
                + cell(text(m.step))
                + cell(text(m.name) + (m.unit.empty() ? "" : " (" + text(m.unit) + ")"))
                + dataCell("units", number(m.units), number(m.units))
                + dataCell("mean", plainNumber(m.mean), shown(m.mean))
                + dataCell("sd", plainNumber(m.sd), shown(m.sd))
                + dataCell("min", plainNumber(m.min), shown(m.min))
                + dataCell("max", plainNumber(m.max), shown(m.max)) + limitCell("low", m.low)
                + limitCell("high", m.high);
        if (m.cpk) {
            const CpkClass c = cpkClass(*m.cpk);
            // The colours are given twice, as a style and as the older bgcolor and font markup, so
            // that a viewer that honours only one of them still shows ink and fill together.
            html += "<td align=\"right\" data-cpk=\"" + plainNumber(*m.cpk) + "\" data-class=\""
                    + c.name + "\" style=\"background:" + c.fill + ";color:" + c.ink
                    + "\" bgcolor=\"" + c.fill + "\"><font color=\"" + c.ink + "\">"
                    + cpkText(*m.cpk) + " " + c.word + "</font></td>";
        } else {
            html += cell("");
        }
        // A chart fills three cells: centre, limits and the count beyond them. Without one, a
        // single cell spans the same three columns.
        if (m.chart)
            html += dataCell("centre", plainNumber(m.chart->centre), shown(m.chart->centre))
                    + "<td align=\"right\" data-lower=\"" + plainNumber(m.chart->lower)
                    + "\" data-upper=\"" + plainNumber(m.chart->upper) + "\">" + shown(m.chart->lower)
                    + " to " + shown(m.chart->upper) + "</td>"
                    + dataCell("beyond", number(m.chart->beyond),
                               m.chart->beyond > 0 ? "<b>\u26A0 " + number(m.chart->beyond) + "</b>"
                                                   : "0");
        else
            html += "<td colspan=\"3\"><i>one unit</i></td>";
        html += "</tr>\n";
    }
    return html + "</tbody>\n</table>\n";
}

// Each measurement's histogram and individuals chart, of two units or more.
std::string measurementPlotSections(const LineFigures &figures)
{
    std::string html;
    for (const LineMeasurementFigures &m : figures.measurements) {
        // The chart exists from two units on, so a measurement of one unit appears in the table
        // but gets no section here.
        if (!m.chart)
            continue;
        // Carries the same sequence, step and name as the table's row, so the two can be matched.
        // A limit's attribute is left out when there is no such limit.
        html += "<section class=\"measurement-plots\" data-sequence=\"" + text(m.sequence)
                + "\" data-step=\"" + text(m.step) + "\" data-name=\"" + text(m.name) + "\""
                + (m.low ? " data-low=\"" + plainNumber(*m.low) + "\"" : "")
                + (m.high ? " data-high=\"" + plainNumber(*m.high) + "\"" : "") + ">\n"
                + measurementPlots(m) + "</section>\n";
    }
    return html;
}

// Takes the bins from yieldTimeline() and shows them twice, as a plot and as a table. The same
// timeline feeds both, so they cannot disagree about the size of a bin. The word chosen from
// byHour is used in the text, the heading and the attribute; its plural is made by adding an s.
std::string yieldOverTime(const LineFigures &figures, const LinePageContext &context)
{
    const YieldTimeline timeline = yieldTimeline(figures.overview, figures.firstRuns);
    const char *bin = timeline.byHour ? "hour" : "day";
    std::string html = "<h2>First-pass yield over time</h2>\n<p>Each unit in the " + std::string(bin)
                       + " of its first run, in the zone of the computer that made this page: "
                         "hours when the runs chosen span at most two days, days otherwise. "
                         "The numbers of units are on the bars where they fit, and in the "
                         "table of the "
                       + bin + "s that have units.</p>\n" + yieldTimelinePlot(timeline, context.zone)
                       + "<table id=\"yield-over-time\" data-bin=\"" + bin + "\" data-bins=\""
                       + number(timeline.bins.size())
                       + "\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n<thead><tr><th>"
                       + bin + "</th><th>units</th><th>first-pass yield</th></tr></thead>\n<tbody>\n";
    // Units whose first run lies before the first bin get a row of their own, so that they are not
    // lost from the table.
    if (timeline.earlier.of > 0)
        html += "<tr class=\"yield-earlier\">" + cell("first run before these")
                + cell(number(timeline.earlier.of), true)
                + yieldCell("first-pass", timeline.earlier) + "</tr>\n";
    for (const YieldBin &b : timeline.bins) {
        // Bins without a unit are left out of the rows, while data-bins counts them too: 48 bins
        // of which 5 have units give data-bins 48 and five rows.
        if (b.firstPass.of == 0)
            continue;
        // The start is signed, so it goes through std::to_string rather than number(), which takes
        // an unsigned value. The attribute is in UTC; the label is the text for a person.
        html += "<tr class=\"yield-bin\" data-start=\"" + std::to_string(b.startUtcMs) + "\">"
                + cell(text(b.label)) + cell(number(b.firstPass.of), true)
                + yieldCell("first-pass", b.firstPass) + "</tr>\n";
    }
    return html + "</tbody>\n</table>\n";
}

// Converts to the zone of the computer that makes the page, as the choice table tells the reader.
std::string timeText(int64_t utcMs)
{
    return iso8601Text(localTimeOfUtcMs(utcMs));
}

// Lists what figures.units holds, in its order, with each unit's runs as a numbered list, so a
// retest shows as item 2 or later.
std::string unitsTable(const LineFigures &figures)
{
    std::string html = "<h2>Units failed or tested again</h2>\n";
    if (figures.units.empty())
        return html + "<p id=\"no-units\">Every unit passed in its one run.</p>\n";
    html += "<table id=\"units\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n<thead><tr>"
            "<th>unit</th><th>sequence</th><th>runs: station, time, verdict, first failure"
            "</th></tr></thead>\n<tbody>\n";
    for (const UnitRuns &unit : figures.units) {
        std::string runs = "<ol>";
        // The first failure is added with its comma only when there is one, so a run without it
        // ends at its verdict.
        for (const UnitRun &run : unit.runs)
            runs += "<li data-verdict=\"" + text(run.verdict) + "\">" + text(run.station) + ", "
                    + text(timeText(run.startedUtcMs)) + ", <b>" + text(run.verdict) + "</b>"
                    + (run.firstFailure.empty() ? "" : ", " + text(run.firstFailure)) + "</li>";
        html += "<tr class=\"unit\" data-unit=\"" + text(unit.unit) + "\">" + cell(text(unit.unit))
                + cell(text(unit.sequence)) + cell(runs + "</ol>") + "</tr>\n";
    }
    html += "</tbody>\n</table>\n";
    // The list is cut at UnitsShown when the figures are made: of 620 such units, 500 are listed
    // and this line says "and 120 more".
    if (figures.moreUnits > 0)
        html += "<p id=\"more-units\" data-more=\"" + number(figures.moreUnits) + "\">and "
                + number(figures.moreUnits) + " more</p>\n";
    return html;
}

} // namespace

// The overview always comes first and the time of writing last. Everything between them needs at
// least one run, so an empty choice gives a short page that still says what was chosen and when it
// was written.
std::string linePage(const LineFigures &figures, const LinePageContext &context)
{
    std::string html = overview(figures, context);
    if (figures.overview.runs > 0) {
        html += yieldOverTime(figures, context);
        html += paretoTable(figures);
        html += groupsTable("stations", "Per station", "station", figures.stations);
        html += groupsTable("versions", "Per sequence version", "sequence and SHA-256",
                            figures.versions);
        html += measurementsTable(figures);
        html += measurementPlotSections(figures);
        html += unitsTable(figures);
    }
    html += "<p id=\"written\"><small>Report written "
            + text(iso8601Text(localTime(context.writtenAt))) + ".</small></p>\n";
    // The sections are only the body; htmlDocument() gets them with the title and the style, so
    // the body must be complete by now.
    return htmlDocument("Line report", html, LinePageStyle);
}
