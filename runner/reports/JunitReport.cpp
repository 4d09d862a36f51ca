#include "JunitReport.h"

#include "MeasurementTexts.h"
#include "ReportTexts.h"
#include "XmlText.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace {

std::string attribute(std::string_view name, std::string_view value)
{
    std::string text(" ");
    text += name;
    text += "=\"";
    text += xmlEscaped(value);
    return text + "\"";
}

// The reasons, then each measurement that missed its limits with all of
// them, so that a reader sees how far out the values were.
std::string failureText(const StepResult &result)
{
    std::string text;
    for (const std::string &reason : result.reasons)
        text += reason + "\n";
    if (result.moreReasons > 0)
        text += moreReasonsText(result.moreReasons) + "\n";
    for (const MeasurementResult &measurement : result.measurements)
        if (measurement.missed > 0)
            text += measurementText(measurement) + "\n";
    return text;
}

// What the step measured, one measurement a line, for a passing step too.
// EARLIER: what the attempts before it said, which the case's verdict,
// that of the last, leaves out.
std::string systemOut(const StepResult *result, const std::string &earlier)
{
    std::string text = earlier;
    if (result)
        for (const MeasurementResult &measurement : result->measurements)
            text += measurementText(measurement) + "\n";
    if (text.empty())
        return {};
    return "      <system-out>" + xmlEscaped(text) + "</system-out>\n";
}

std::string exchangesText(const StepResult &result)
{
    return std::to_string(result.failed) + " of " + std::to_string(result.exchanges)
           + " exchanges failed, " + std::to_string(result.step->expect.maxFailed())
           + " allowed"
           + (result.notMade > 0 ? ", " + std::to_string(result.notMade) + " not made" : "");
}

// "attempt 1 of 3, tried again: FAIL, 1 of 1 exchanges failed, 0 allowed"
// and its reasons and measurements, indented.
std::string earlierAttemptText(const StepResult &attempt)
{
    std::string text = attemptText(attempt) + ": " + verdictWord(attempt.verdict) + ", "
                       + exchangesText(attempt) + "\n";
    std::string details = failureText(attempt);
    for (const MeasurementResult &measurement : attempt.measurements)
        if (measurement.missed == 0)
            details += measurementText(measurement) + "\n";
    for (std::size_t line = 0; line < details.size();) {
        const std::size_t end = details.find('\n', line);
        text += "  " + details.substr(line, end + 1 - line);
        line = end + 1;
    }
    return text;
}

// "31 exchanges, 0 failed", as the terminal counts a step's exchanges.
std::string doneText(const StepResult &result)
{
    return plural(result.exchanges, "exchange") + ", " + std::to_string(result.failed) + " failed";
}

// A CI server counts it among the errors, apart from the failed tests, and
// never takes a run with one for a passed run.
std::string error(const std::string &message, std::string_view type, const std::string &text)
{
    return std::string("      <error") + attribute("message", message) + attribute("type", type)
           + (text.empty() ? "/>\n" : ">" + xmlEscaped(text) + "</error>\n");
}

// The library could not be called, so nothing is known of the unit.
std::string libraryError(const std::string &failure, const std::string &text)
{
    return error(failure, "library failure", text);
}

// The element inside test case INDEX: none for a step that passed.
std::string outcome(std::size_t index, const StepResult *result, const RunSummary &run)
{
    if (!result)
        return std::string("      <skipped")
               + attribute("message", "not run: " + notRunReason(run, index).value_or("")) + "/>\n";
    switch (result->verdict) {
    case Verdict::Pass: return {};
    // A step cut short is no test that was left out: what it would have
    // found is not known.
    case Verdict::Interrupted:
        return error(result->step->call == Call::Wait
                         ? "interrupted: " + waitedText(result->waited, *result->step)
                         : "interrupted after " + doneText(*result),
                     "interrupted", {});
    case Verdict::Fail:
        return std::string("      <failure") + attribute("message", exchangesText(*result))
               + attribute("type", "expectation") + ">" + xmlEscaped(failureText(*result))
               + "</failure>\n";
    case Verdict::Error: return libraryError(run.libraryFailure.value_or(""), failureText(*result));
    }
    return {};
}

std::string testCase(std::string_view name, std::string_view suite,
                     std::chrono::milliseconds duration, const std::string &inner)
{
    std::string element = std::string("    <testcase") + attribute("name", name)
                          + attribute("classname", suite)
                          + attribute("time", secondsText(duration));
    return element + (inner.empty() ? "/>\n" : ">\n" + inner + "    </testcase>\n");
}

// A property's value is a text already: a text parameter's without quotes.
std::string valueText(const Parameter &parameter)
{
    const auto *text = std::get_if<std::string>(&parameter.value);
    return text ? *text : parameterText(parameter);
}

// The run's own properties, each by a name a CI server shows beside it.
std::vector<std::pair<std::string, std::string>> properties(const RunContext &context)
{
    std::vector<std::pair<std::string, std::string>> properties;
    // The key of the run's rows in the results' database.
    if (!context.runId.empty())
        properties.emplace_back("run id", context.runId);
    if (context.unit)
        properties.emplace_back("unit", *context.unit);
    if (context.operatorName)
        properties.emplace_back("operator", *context.operatorName);
    properties.emplace_back("station", context.station);
    properties.emplace_back("sequence file", context.sequenceFile);
    properties.emplace_back("sequence sha256", context.sequenceSha256);
    properties.emplace_back("library", context.libraryPath);
    properties.emplace_back("runner version", context.runnerVersion);
    return properties;
}

} // namespace

void JunitReport::runStarted(const Sequence &sequence, const RunContext &context)
{
    m_sequence = &sequence;
    m_context = &context;
    m_results.assign(sequence.steps.size(), std::nullopt);
    m_earlierAttempts.assign(sequence.steps.size(), {});
    m_durations.assign(sequence.steps.size(), {});
}

// A step tried again is one case, its last attempt's, that tells of the
// attempts before it.
void JunitReport::stepDone(const StepResult &result)
{
    if (result.index < 1 || result.index > m_results.size())
        return;
    const std::size_t i = result.index - 1;
    if (m_results[i])
        m_earlierAttempts[i] += earlierAttemptText(*m_results[i]);
    m_results[i] = result;
    m_durations[i] += shownDuration(result.duration);
}

void JunitReport::runDone(const RunSummary &summary)
{
    const Sequence &sequence = *m_sequence;
    const std::string suiteName = sequence.name.empty() ? "morv2744-run" : sequence.name;
    std::string cases;
    // The cases' shown durations, so that they add up to the suite's as
    // written.
    std::chrono::milliseconds total{0};
    std::size_t failures = 0;
    std::size_t errors = 0;
    std::size_t skipped = 0;
    for (std::size_t i = 0; i < sequence.steps.size(); ++i) {
        const StepResult *result = m_results[i] ? &*m_results[i] : nullptr;
        const std::chrono::milliseconds duration = m_durations[i];
        total += duration;
        failures += result && result->verdict == Verdict::Fail;
        errors += result
                  && (result->verdict == Verdict::Error || result->verdict == Verdict::Interrupted);
        skipped += !result;
        cases += testCase(testCaseName(i + 1, sequence.steps[i]), suiteName, duration,
                          outcome(i + 1, result, summary) + systemOut(result, m_earlierAttempts[i]));
    }
    // A closing Done that failed is no step's: a case of its own says so, as
    // a test framework reports a failed teardown.
    std::size_t tests = sequence.steps.size();
    if (const auto &done = summary.closingDone; done && !done->finished()) {
        const std::chrono::milliseconds duration = shownDuration(done->callTime);
        total += duration;
        ++tests;
        ++errors;
        cases += testCase(closingDoneTestCaseName(), suiteName, duration,
                          libraryError(*done->libraryFailure, {}));
    }
    // A stop that came between two steps, or while the last one ended,
    // cut no step short; the run was interrupted all the same, and a CI
    // server must not take it for one that passed.
    const bool stepCutShort = std::any_of(m_results.begin(), m_results.end(), [](const auto &r) {
        return r && r->verdict == Verdict::Interrupted;
    });
    const auto lastRun = std::find_if(m_results.rbegin(), m_results.rend(),
                                      [](const auto &r) { return r.has_value(); });
    if (summary.verdict == Verdict::Interrupted && !stepCutShort) {
        ++tests;
        ++errors;
        cases += testCase("end: interrupted", suiteName, std::chrono::milliseconds{0},
                          error("interrupted after "
                                    + (lastRun == m_results.rend()
                                           ? std::string("step 0")
                                           : numberedStep((*lastRun)->index, *(*lastRun)->step))
                                    + " of " + std::to_string(sequence.steps.size()),
                                "interrupted", {}));
    }
    const std::string counts = attribute("tests", std::to_string(tests))
                               + attribute("failures", std::to_string(failures))
                               + attribute("errors", std::to_string(errors))
                               + attribute("skipped", std::to_string(skipped))
                               + attribute("time", secondsText(total));
    std::string document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    document += "<testsuites" + attribute("name", suiteName) + counts + ">\n";
    document += "  <testsuite" + attribute("name", suiteName) + counts + ">\n";
    document += "    <properties>\n      <property" + attribute("name", "verdict")
                + attribute("value", verdictName(summary.verdict)) + "/>\n";
    if (summary.libraryFailure)
        document += "      <property" + attribute("name", "library failure")
                    + attribute("value", *summary.libraryFailure) + "/>\n";
    for (const auto &[name, value] : properties(*m_context))
        document += "      <property" + attribute("name", name) + attribute("value", value) + "/>\n";
    for (const Parameter &parameter : sequence.parameters)
        document += "      <property" + attribute("name", "parameter " + parameter.name)
                    + attribute("value", valueText(parameter)) + "/>\n";
    document += "    </properties>\n";
    document += cases + "  </testsuite>\n</testsuites>\n";
    m_file.write(document);
}
