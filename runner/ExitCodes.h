#pragma once

#include "RunResults.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

// The exit codes a shell or a CI job tests.
enum RunExitCode : int {
    EveryStepPassed = 0,
    AStepFailed = 1,
    // A usage error, a sequence file that cannot be read or is invalid, a
    // device library that cannot be loaded or lacks an entry point, or an
    // output that cannot be created: always before any library call.
    UsageError = 2,
    Interrupted = 3,
    // A report could not be written whole (a full disk, a closed pipe): the
    // run went on, but its verdict did not reach every report. So too when
    // the run's results could be neither stored nor kept in the spool, and,
    // for --send-spooled, when spooled runs still wait.
    AReportIsIncomplete = 4,
    // The device library failed (its process ended, or a call overran its
    // limit): no call was made after it, and every report says so.
    TheLibraryFailed = 5,
};

// How a run ended, as its exit code weighs it.
struct RunEnd
{
    Verdict verdict = Verdict::Pass;
    bool reportIncomplete = false;
};

// Each exit code with what it says in a few words, which the help, the
// manual page and the read-mes give it, in the order of precedence: a run
// that ended exits with the first code whose rule holds. An interrupted run
// says so whatever else; otherwise a verdict that did not reach every
// report is no verdict; a library that failed leaves the unit untested,
// whatever its steps said before. A usage error ends the program before any
// run, so it holds of none.
struct ExitCode
{
    RunExitCode code;
    const char *meaning;
    bool (*holds)(const RunEnd &end);
};

inline constexpr ExitCode ExitCodes[] = {
    {Interrupted, "interrupted",
     [](const RunEnd &end) { return end.verdict == Verdict::Interrupted; }},
    {AReportIsIncomplete, "a report is incomplete",
     [](const RunEnd &end) { return end.reportIncomplete; }},
    {TheLibraryFailed, "the device library failed",
     [](const RunEnd &end) { return end.verdict == Verdict::Error; }},
    {AStepFailed, "a step failed", [](const RunEnd &end) { return end.verdict == Verdict::Fail; }},
    {EveryStepPassed, "every step passed", [](const RunEnd &) { return true; }},
    {UsageError, "usage error or invalid input (before any library call)",
     [](const RunEnd &) { return false; }},
};

inline RunExitCode runExitCode(const RunEnd &end)
{
    for (const ExitCode &exit : ExitCodes)
        if (exit.holds(end))
            return exit.code;
    return EveryStepPassed;
}

// "0 every step passed, 1 a step failed, ...": every code by its number.
inline std::string exitCodesText()
{
    std::vector<ExitCode> byNumber(std::begin(ExitCodes), std::end(ExitCodes));
    std::sort(byNumber.begin(), byNumber.end(),
              [](const ExitCode &a, const ExitCode &b) { return a.code < b.code; });
    std::string text;
    for (const ExitCode &exit : byNumber)
        text += (text.empty() ? "" : ", ") + std::to_string(exit.code) + " " + exit.meaning;
    return text;
}

// "3 wins over 4, which wins over 5, ...": the codes a run can end with, in
// the order of precedence.
inline std::string exitCodePrecedenceText()
{
    std::string text;
    std::size_t named = 0;
    for (const ExitCode &exit : ExitCodes) {
        if (exit.code == UsageError)
            continue;
        if (named > 0)
            text += named == 1 ? " wins over " : ", which wins over ";
        text += std::to_string(exit.code);
        ++named;
    }
    return text;
}
