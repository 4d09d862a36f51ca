#pragma once

#include "RunReport.h"

#include <chrono>
#include <vector>

// A run made up for the reports' tests, told event by event as a run tells
// its reports, with no library and no clock. Its figures are chosen so that
// each rule shows: the run's mean call time apart from its median, two
// failed steps and one not run, more reasons than a step keeps, two Version
// steps that read different versions, a failure by its code beside failures
// on a limit, and a run of over two hours.
//
//   1 version                      0.25 ms, version 1.02
//   2 init "open"                  1 ms
//   3 send "meter answers" ×12     20, 21 … 30 and 100 ms; d1 = { max = 30 }
//                                  fails from exchange 2 on (d1 31 … 41):
//                                  10 reasons kept, 1 more; 1 missed beat
//   4 version                      0.5 ms, version 2.03
//   5 wait "settle"                2 h 3 min 10 s
//   6 send "after settling" ×3     30, 31, 32 ms; exchange 2 returns code 10;
//                                  stops the run on failure
//   7 done "close"                 not run; the open session is closed
struct MadeUpRun
{
    struct StepRun
    {
        std::vector<Exchange> exchanges;
        StepResult result;   // its step is set as it is told
    };

    Sequence sequence;
    RunContext context;
    std::vector<StepRun> steps;   // the steps run, in order
    RunSummary summary;

    // Tells REPORT the run's start, every exchange and step, and its end.
    void tell(RunReport &report) const;
};

MadeUpRun madeUpRun();

// When the made-up run started: 2 March 2026, 08:00 UTC.
std::chrono::system_clock::time_point madeUpStart();
