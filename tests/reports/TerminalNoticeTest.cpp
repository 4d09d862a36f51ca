// Ctrl+C's notice on a terminal where a repeated send's progress line is
// drawn: it begins a line of its own rather than running on after the
// progress, and once the step's line has ended the progress, it does not.

#include "MadeUpRun.h"
#include "StopRequest.h"
#include "StopRequestNotice.h"
#include "TerminalReport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

std::string writtenNotice()
{
    static std::string written;
    written.clear();
    StopRequest::writeNotice([](const char *text, std::size_t size) { written.append(text, size); });
    return written;
}

TEST(TerminalNotice, BeginsALineOfItsOwnWhileTheProgressLineIsDrawn)
{
    const MadeUpRun run = madeUpRun();
    const MadeUpRun::StepRun &sends = run.steps[2];
    const Step &step = run.sequence.steps[2];
    ASSERT_GT(step.count, 1u);
    StopRequest::setNotice("interrupted\n");
    std::ostringstream out;
    TerminalReport report(out, {true, false});
    report.runStarted(run.sequence, run.context);
    EXPECT_EQ(writtenNotice(), "interrupted\n");
    report.exchangeDone(step, sends.exchanges.front());
    ASSERT_NE(out.str().find('\r'), std::string::npos) << "no progress line was drawn";
    EXPECT_EQ(writtenNotice(), "\ninterrupted\n");
    StepResult result = sends.result;
    result.step = &step;
    report.stepDone(result);
    EXPECT_EQ(writtenNotice(), "interrupted\n");
}

} // namespace
