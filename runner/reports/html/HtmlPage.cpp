#include "HtmlPage.h"

#include "CallTime.h"
#include "LocalTimeText.h"
#include "MeasurementsTable.h"
#include "QuotedText.h"
#include "ReportTexts.h"
#include "XmlText.h"

#include <algorithm>
#include <cstring>

namespace {

std::string text(std::string_view plain)
{
    return xmlEscaped(plain);
}

std::string number(uint64_t value)
{
    return std::to_string(value);
}

// "12.345 s", or "2 h 3 min 12.345 s" for a long run.
std::string durationText(std::chrono::nanoseconds duration)
{
    using std::chrono::hours, std::chrono::minutes;
    const std::chrono::milliseconds shown = shownDuration(duration);
    const std::string seconds = secondsText(shown % minutes(1)) + " s";
    if (shown < minutes(1))
        return seconds;
    const auto wholeHours = std::chrono::floor<hours>(shown).count();
    const auto minutesPast = std::chrono::floor<minutes>(shown % hours(1)).count();
    return (wholeHours > 0 ? std::to_string(wholeHours) + " h " : std::string())
           + std::to_string(minutesPast) + " min " + seconds;
}

struct Colours
{
    const char *fill;
    const char *text;
};

// Told apart by their words as well as their colours: vermillion, bluish
// green, orange and reddish purple stay apart for colour-blind readers.
Colours verdictColours(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Fail: return {"#D55E00", "#FFFFFF"};
    case Verdict::Interrupted: return {"#E69F00", "#000000"};
    case Verdict::Error: return {"#CC79A7", "#000000"};
    case Verdict::Pass: break;
    }
    return {"#007A5A", "#FFFFFF"};
}

// At least WIDTH wide, and wider where the word needs it ("INTERRUPTED").
std::string badge(const char *word, Colours colours, int width, int height, int fontSize)
{
    const int wordWidth = int(std::strlen(word)) * fontSize * 7 / 10 + fontSize;
    width = std::max(width, wordWidth);
    const std::string w = std::to_string(width);
    const std::string h = std::to_string(height);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h
           + "\" viewBox=\"0 0 " + w + " " + h + "\"><rect width=\"" + w + "\" height=\"" + h
           + "\" rx=\"4\" fill=\"" + colours.fill + "\"/><text x=\"" + std::to_string(width / 2)
           + "\" y=\"" + std::to_string(height / 2 + fontSize * 7 / 20)
           + "\" text-anchor=\"middle\" font-family=\"Liberation Sans, Arial, sans-serif\" "
             "font-weight=\"bold\" font-size=\""
           + std::to_string(fontSize) + "\" fill=\"" + colours.text + "\">" + word
           + "</text></svg>";
}

std::string verdictBadge(Verdict verdict, int width, int height, int fontSize)
{
    return badge(verdictWord(verdict), verdictColours(verdict), width, height, fontSize);
}

// A run whose log breaks off has no verdict: it did not finish, and what
// it did after its log ends is not known. Sky blue, apart from the
// verdicts' colours.
constexpr const char *IncompleteWord = "INCOMPLETE";
constexpr Colours IncompleteColours = {"#56B4E9", "#000000"};

// The word at the page's top and in its title: the run's verdict, or that
// the run is not known to have finished.
const char *runWord(const RunSummary &summary)
{
    return summary.logEndsAfter ? IncompleteWord : verdictWord(summary.verdict);
}

// The verdict and the sequence's name, and below them what ended the run
// early, where something did; of a log that breaks off, where it ends in
// place of a verdict.
std::string runHeading(const HtmlPageContent &content)
{
    const RunSummary &summary = content.summary;
    if (summary.logEndsAfter)
        return "<h1 id=\"verdict\" data-verdict=\"incomplete\">"
               + badge(IncompleteWord, IncompleteColours, 240, 60, 36) + " "
               + text(content.sequence.name) + "</h1>\n<p id=\"incomplete\"><b>"
               + IncompleteWord + ":</b> " + text("the log ends after " + *summary.logEndsAfter)
               + "; the run did not finish. This report shows what the log holds: "
               + number(summary.exchanges) + " exchanges, " + number(summary.notRun) + " of "
               + number(summary.steps) + " steps not in it.</p>\n";
    std::string html = "<h1 id=\"verdict\" data-verdict=\"" + std::string(verdictName(summary.verdict))
                       + "\">" + verdictBadge(summary.verdict, 240, 60, 36) + " "
                       + text(content.sequence.name) + "</h1>\n";
    if (summary.verdict == Verdict::Interrupted)
        html += "<p id=\"interrupted\"><b>The run was interrupted</b> after "
                + number(summary.exchanges) + " exchanges; " + number(summary.notRun) + " of "
                + number(summary.steps) + " steps were not run.</p>\n";
    return html;
}

std::string row(std::string_view heading, const std::string &cell, std::string_view id = {})
{
    std::string html = "<tr";
    if (!id.empty())
        html += " id=\"" + std::string(id) + "\"";
    return html + "><th align=\"left\" valign=\"top\">" + std::string(heading) + "</th><td>" + cell
           + "</td></tr>\n";
}

std::string givenOr(const std::optional<std::string> &value)
{
    return value ? text(*value) : "<i>not given</i>";
}

std::string commandLineText(const std::vector<std::string> &arguments)
{
    std::string line;
    for (const std::string &argument : arguments) {
        if (!line.empty())
            line += ' ';
        const bool plain = !argument.empty()
                           && argument.find_first_of(" \t\"'\\") == std::string::npos;
        line += plain ? oneLine(argument) : quoted(argument);
    }
    return line;
}

std::string parametersText(const std::vector<Parameter> &parameters)
{
    if (parameters.empty())
        return "<i>none</i>";
    std::string cell;
    for (const Parameter &parameter : parameters) {
        if (!cell.empty())
            cell += ", ";
        cell += text(parameter.name + " = " + parameterText(parameter));
    }
    return cell;
}

std::string libraryVersionText(const std::optional<HtmlReport::LibraryVersion> &version)
{
    if (!version)
        return "<i>not asked: the sequence calls no Version</i>";
    if (!version->finished)
        return "<i>not known: the device library failed</i> (" + text(version->text) + ")";
    if (version->code != 0)
        return "<i>not known: Version returned code " + number(version->code) + "</i> ("
               + text(version->text) + ")";
    return text(version->text);
}

std::string header(const HtmlPageContent &content)
{
    const RunContext &context = content.context;
    const auto offset = context.shownUtcOffset.value_or(
        localTime(context.startedAt).offsetFromUtc);
    const auto ended = context.startedAt
                       + std::chrono::floor<std::chrono::milliseconds>(content.summary.duration);
    std::string html = runHeading(content);
    if (content.summary.libraryFailure)
        html += "<p id=\"library-failure\"><b>The device library failed:</b> "
                + text(*content.summary.libraryFailure) + ". No call was made after it; "
                + number(content.summary.notRun) + " of " + number(content.summary.steps)
                + " steps were not run.</p>\n";
    html += "<table id=\"run\" cellpadding=\"3\">\n";
    html += row("Sequence", text(content.sequence.name));
    // The key of the run's rows in a results database; a log of an earlier
    // release has none.
    if (!context.runId.empty())
        html += row("Run id", "<code>" + text(context.runId) + "</code>", "run-id");
    html += row("Sequence file", text(context.sequenceFile));
    html += row("SHA-256", "<code>" + text(context.sequenceSha256) + "</code>");
    html += row("Unit", givenOr(context.unit), "unit");
    html += row("Operator", givenOr(context.operatorName));
    html += row("Station", text(context.station));
    html += row("Parameters", parametersText(content.sequence.parameters));
    html += row("Started", text(iso8601Text(localTimeAt(context.startedAt, offset))));
    html += row("Ended", text(iso8601Text(localTimeAt(ended, offset))));
    html += row("Duration", text(durationText(content.summary.duration)));
    html += row("Library", text(context.libraryPath));
    html += row("Library version", libraryVersionText(content.libraryVersion));
    html += row("Runner version", text(context.runnerVersion));
    html += row("Command line", "<code>" + text(commandLineText(context.commandLine)) + "</code>");
    return html + "</table>\n";
}

std::string cell(const std::string &content, bool numeric = false)
{
    return numeric ? "<td align=\"right\">" + content + "</td>" : "<td>" + content + "</td>";
}

// The last attempt's reasons, each text once with its exchanges, and of a
// step tried again, which attempt it is and what each before it found first.
std::string reasonsCell(const HtmlReport::StepRecord &record)
{
    const StepResult &result = *record.result;
    std::string html;
    // An attempt that made no exchange has none of an earlier one's.
    if (record.reasons.attempt() == result.attempt)
        if (const std::vector<std::string> lines = record.reasons.lines(); !lines.empty()) {
            html = "<ul>";
            for (const std::string &line : lines)
                html += "<li>" + text(line) + "</li>";
            html += "</ul>";
        }
    if (!record.earlierAttempts.empty()) {
        html += "<p class=\"attempts\">" + text(attemptText(result)) + "; before it:</p><ul>";
        for (const StepResult &earlier : record.earlierAttempts)
            html += "<li>" + text("attempt " + std::to_string(earlier.attempt) + ": "
                                  + verdictWord(earlier.verdict)
                                  + (earlier.reasons.empty() ? "" : ", " + earlier.reasons.front()))
                    + "</li>";
        html += "</ul>";
    }
    return cell(html);
}

std::string stepsTable(const HtmlPageContent &content)
{
    std::string html = "<h2>Steps</h2>\n<table id=\"steps\" border=\"1\" cellspacing=\"0\" "
                       "cellpadding=\"3\">\n<thead><tr><th>#</th><th>verdict</th><th>name</th>"
                       "<th>call</th><th>exchanges</th><th>failed</th><th>min ms</th>"
                       "<th>median ms</th><th>p99 ms</th><th>max ms</th><th>reasons</th></tr>"
                       "</thead>\n<tbody>\n";
    for (std::size_t i = 0; i < content.steps.size(); ++i) {
        const Step &step = content.sequence.steps[i];
        const HtmlReport::StepRecord &record = content.steps[i];
        const std::string verdict = record.result ? verdictName(record.result->verdict) : "not run";
        html += "<tr class=\"step\" data-verdict=\"" + verdict + "\">"
                + cell(text(partPrefix(step)) + number(i + 1), true);
        html += cell(record.result ? verdictBadge(record.result->verdict, 110, 20, 13)
                                   : "<i>not run</i>");
        html += cell(text(step.name)) + cell(callName(step.call));
        if (!record.result) {
            html += "<td colspan=\"7\">"
                    + text(notRunReason(content.summary, i + 1).value_or("")) + "</td></tr>\n";
            continue;
        }
        const StepResult &result = *record.result;
        // A wait makes no call: its time in their place, what it waited of
        // it when a stop ended it (by the step's duration, which its log
        // keeps too).
        if (step.call == Call::Wait) {
            const std::string waited =
                result.verdict == Verdict::Interrupted
                    ? "waited " + std::to_string(shownDuration(result.duration).count()) + " of "
                          + std::to_string(step.wait.count()) + " ms"
                    : std::to_string(step.wait.count()) + " ms";
            html += "<td colspan=\"6\">" + text(waited) + "</td>" + reasonsCell(record) + "</tr>\n";
            continue;
        }
        html += cell(number(result.exchanges), true) + cell(number(result.failed), true);
        const CallTimes &times = result.callTimes;
        for (const auto time : {times.min(), times.median(), times.percentile(99), times.max()})
            html += cell(times.count() == 0 ? "" : callTimeText(time), true);
        html += reasonsCell(record) + "</tr>\n";
        // Below the step's row, under its name and beyond, so that the
        // measurements' ten columns keep the page's width.
        if (!result.measurements.empty())
            html += "<tr class=\"step-measurements\"><td colspan=\"2\"></td><td colspan=\"9\">"
                    + measurementsTable(result.measurements) + "</td></tr>\n";
    }
    return html + "</tbody>\n</table>\n";
}

std::string plots(const HtmlPageContent &content)
{
    std::string html;
    for (std::size_t i = 0; i < content.steps.size(); ++i) {
        const HtmlReport::StepRecord &record = content.steps[i];
        if (!record.plots || !record.result)
            continue;
        html += "<section class=\"step-plots\" id=\"step-" + number(i + 1) + "\">\n<h2>"
                + text(stepHeading(i + 1, content.sequence.steps[i])) + ": "
                + number(record.result->exchanges) + " sends, " + number(record.result->failed)
                + " failed, " + number(record.result->missedBeats) + " missed beats</h2>\n"
                + record.plots->svg(record.result->callTimes) + "\n</section>\n";
    }
    return html;
}

// "min 0.001 ms, median 2.000 ms, p99 2.100 ms, max 2.100 ms".
std::string callTimesText(const CallTimes &times)
{
    return "min " + callTimeText(times.min()) + " ms, median " + callTimeText(times.median())
           + " ms, p99 " + callTimeText(times.percentile(99)) + " ms, max "
           + callTimeText(times.max()) + " ms";
}

std::string summary(const HtmlPageContent &content)
{
    const RunSummary &summary = content.summary;
    const CallTimes &times = summary.callTimes;
    std::string html = "<h2>Summary</h2>\n<table id=\"totals\" cellpadding=\"3\">\n";
    html += row("Steps", number(summary.passed) + " passed"
                             + (summary.passedOnRetry > 0
                                    ? " (" + number(summary.passedOnRetry) + " on a retry)"
                                    : std::string())
                             + ", " + number(summary.failed)
                             + " failed, " + number(summary.notRun) + " not run, of "
                             + number(summary.steps));
    html += row("Exchanges", number(summary.exchanges) + ", " + number(summary.failedExchanges)
                                 + " failed");
    if (times.count() > 0)
        html += row("Call time", callTimesText(times));
    for (const auto &[call, callTimes] : summary.callTimesByCall)
        html += row(std::string("&emsp;of ") + callName(call), callTimesText(callTimes),
                    std::string("call-time-") + callName(call));
    html += row("Missed beats", number(summary.missedBeats), "missed-beats");
    if (summary.closingDone && !summary.closingDone->finished())
        html += row("Session left open", "not closed: Done at the end failed: "
                                             + text(*summary.closingDone->libraryFailure));
    else if (summary.closingDone)
        html += row("Session left open", "closed by Done at the end, code "
                                             + number(summary.closingDone->code));
    html += "</table>\n";
    if (summary.failedExchanges == 0)
        return html + "<p>No exchange failed.</p>\n";
    html += "<h3>Failed exchanges by code</h3>\n<table id=\"failures-by-code\" border=\"1\" "
            "cellspacing=\"0\" cellpadding=\"3\">\n<thead><tr><th>code</th><th>the library's "
            "text</th><th>exchanges</th></tr></thead>\n<tbody>\n";
    for (const auto &[code, failures] : summary.failuresByCode.kept())
        html += "<tr class=\"code\">" + cell(number(code), true) + cell(text(failures.text))
                + cell(number(failures.count), true) + "</tr>\n";
    if (const FailuresByCode::Others &others = summary.failuresByCode.others(); others.count > 0)
        html += "<tr class=\"other-codes\"><td></td><td><i>"
                + text(otherCodesText(others.codes, others.atLeast)) + "</i></td>"
                + cell(number(others.count), true) + "</tr>\n";
    if (summary.failedOnLimits > 0)
        html += "<tr class=\"limits\"><td></td><td><i>the code expected, a limit missed</i></td>"
                + cell(number(summary.failedOnLimits), true) + "</tr>\n";
    // The exchange the library failed in is its step's last, and the run's.
    if (std::any_of(content.steps.begin(), content.steps.end(), [](const auto &step) {
            return step.result && step.result->verdict == Verdict::Error;
        }))
        html += "<tr class=\"library-failure\"><td></td><td><i>no code: the device library "
                "failed</i></td>"
                + cell(number(1), true) + "</tr>\n";
    return html + "</tbody>\n</table>\n";
}

// Refines the page where style sheets are allowed; everything shows without.
// The steps' rows break across printed pages, however long their reasons;
// printed, the table's smaller type leaves its reasons room on A4's width.
// A text of the run (a unit's serial number, a path, the command line, a
// step's name or reason) may be one word longer than A4 is wide: in a
// heading, a cell of the header or a step's name or reasons it breaks
// anywhere rather than run past the margin or make the browser shrink the
// whole page to print it. Such a cell counts as narrow when the table shares
// out its width, so the steps' other cells (a call's name, the numbers) are
// left to keep their words whole.
constexpr const char *Style = R"(<style>
body { font-family: "Liberation Sans", Arial, sans-serif; font-size: 10pt; margin: 16px; }
h1 { font-size: 18pt; } h1 svg { vertical-align: middle; }
table { border-collapse: collapse; margin-bottom: 8px; }
th, td { text-align: left; vertical-align: top; }
td[align=right] { text-align: right; } td[align=center] { text-align: center; }
h1, h2, h3, #run td, #steps td:nth-child(3), #steps td:last-child { overflow-wrap: anywhere; }
ul { margin: 0; padding-left: 16px; }
svg.plot { display: block; max-width: 100%; height: auto; margin: 8px 0; }
section, svg.plot { break-inside: avoid; }
@page { size: A4; margin: 12mm; }
@media print {
  body { margin: 0; }
  #steps { font-size: 8pt; } #steps svg { width: 64px; height: auto; }
}
</style>
)";

} // namespace

std::string htmlPage(const HtmlPageContent &content)
{
    std::string title = std::string(runWord(content.summary)) + " \u2014 "
                        + content.sequence.name;
    if (content.context.unit)
        title += " \u2014 " + *content.context.unit;
    std::string html = header(content);
    html += stepsTable(content);
    html += plots(content);
    html += summary(content);
    html += "<p id=\"written\"><small>Report written "
            + text(iso8601Text(localTime(content.writtenAt))) + ".</small></p>\n";
    return htmlDocument(title, html);
}

std::string htmlDocument(std::string_view title, std::string_view body,
                         std::string_view pageStyle)
{
    const std::string pageRules
        = pageStyle.empty() ? std::string() : "<style>\n" + std::string(pageStyle) + "</style>\n";
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width\">\n<title>"
           + text(title) + "</title>\n" + Style + pageRules + "</head>\n<body>\n"
           + std::string(body)
           + "</body>\n</html>\n";
}
