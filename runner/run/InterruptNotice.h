#pragma once

#include "Exchange.h"
#include "Sequence.h"

#include <optional>
#include <string>

// What Ctrl+C answers at once while CALL is in progress, on one line: that
// the call finishes first, a send within the longest time the line
// parameters give it (LINE, when the run knows them), and that the session
// is closed after it (SESSION_OPEN: one is open before the call).
std::string interruptNotice(Call call, const std::optional<LineParameters> &line,
                            bool sessionOpen);

// The line parameters the run knows after EXCHANGE, KNOWN before it: those
// set or read without an error, forgotten by an Init, whose new session
// starts from the library's own.
std::optional<LineParameters> knownLineAfter(const Exchange &exchange,
                                             const std::optional<LineParameters> &known);
