#pragma once

#include "Exchange.h"
#include "Sequence.h"

#include <chrono>
#include <optional>
#include <span>
#include <string>

// What Ctrl+C answers at once while CALL is in progress, on one line: that
// the call finishes first, a send within the longest time the line
// parameters give it (LINE, when the run knows them), and that the session
// is closed after it (SESSION_OPEN: one is open before the call).
std::string interruptNotice(Call call, const std::optional<LineParameters> &line,
                            bool sessionOpen);

// The cleanup steps still to run when Ctrl+C comes, and the longest they
// may take: their waits and intervals, and each call's limit after an
// interrupt, by the line parameters known now and those each step sets;
// none where a getconfig among them reads the line parameters, which then
// give the calls after it their limits.
struct CleanupAhead
{
    std::size_t steps = 0;
    std::optional<std::chrono::milliseconds> longest;
};

CleanupAhead cleanupAhead(std::span<const Step> steps, const std::optional<LineParameters> &line,
                          std::optional<std::chrono::milliseconds> callLimit);

// What the first Ctrl+C answers while CALL is in progress, and each one
// after it, in a run whose cleanup is still ahead (IN_CLEANUP: the call is
// one of the cleanup's): the first lets the cleanup run, the second ends it
// after the call in progress.
struct InterruptNotices
{
    std::string first;
    std::string again;
};

InterruptNotices interruptNotices(Call call, const std::optional<LineParameters> &line,
                                  bool sessionOpen, const CleanupAhead &cleanup, bool inCleanup);

// The line parameters the run knows after EXCHANGE, KNOWN before it: those
// set or read without an error, forgotten by an Init, whose new session
// starts from the library's own.
std::optional<LineParameters> knownLineAfter(const Exchange &exchange,
                                             const std::optional<LineParameters> &known);
