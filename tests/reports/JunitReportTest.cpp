// The JUnit XML, told a made-up run: the whole document as CI servers read
// it, and the interrupted run's cases.

#include "JunitReport.h"
#include "MadeUpRun.h"
#include "ReportFileInMemory.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

std::string junitOf(const MadeUpRun &run)
{
    std::ostringstream messages;
    ReportErrors errors(messages);
    ReportFileInMemory file(errors);
    JunitReport report(file);
    run.tell(report);
    EXPECT_FALSE(errors.any()) << messages.str();
    return file.text;
}

// A line each, its line end written as a character reference: XML readers
// keep it, where they would take a raw one for a blank in an attribute.
std::string reasonsOfStep3()
{
    std::string reasons;
    for (int exchange = 2; exchange <= 11; ++exchange)
        reasons += std::string("exchange ") + std::to_string(exchange) + ": d1 "
                   + std::to_string(29 + exchange) + " is above its max 30&#10;";
    return reasons + "and 1 more&#10;";
}

// The cases' times are the steps' in whole milliseconds (2.5, 1.7,
// 1234.567, 0.9, 7390000.2 and 456.789 ms cut to 2, 1, 1234, 0, 7390000
// and 456), and the suite's is their sum, 7391693 ms.
TEST(JunitReportTest, DocumentHasACasePerStepWithItsFailureOrWhyItWasSkipped)
{
    EXPECT_EQ(junitOf(madeUpRun()),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<testsuites name=\"Meter check\" tests=\"7\" failures=\"2\" errors=\"0\" "
              "skipped=\"1\" time=\"7391.693\">\n"
              "  <testsuite name=\"Meter check\" tests=\"7\" failures=\"2\" errors=\"0\" "
              "skipped=\"1\" time=\"7391.693\">\n"
              "    <properties>\n"
              "      <property name=\"verdict\" value=\"fail\"/>\n"
              "      <property name=\"unit\" value=\"SN-7\"/>\n"
              "      <property name=\"operator\" value=\"Jana\"/>\n"
              "      <property name=\"station\" value=\"bench-1\"/>\n"
              "      <property name=\"sequence file\" value=\"meter.toml\"/>\n"
              "      <property name=\"sequence sha256\" value=\""
                  + std::string(64, 'a')
                  + "\"/>\n"
                    "      <property name=\"library\" "
                    "value=\"/usr/lib/morv2744/libmorv2744.so\"/>\n"
                    "      <property name=\"runner version\" value=\"1.4.0\"/>\n"
                    "      <property name=\"parameter address\" value=\"2\"/>\n"
                    "      <property name=\"parameter shown\" value=\"90\"/>\n"
                    "    </properties>\n"
                    "    <testcase name=\"1 version\" classname=\"Meter check\" time=\"0.002\"/>\n"
                    "    <testcase name=\"2 init: open\" classname=\"Meter check\" "
                    "time=\"0.001\"/>\n"
                    "    <testcase name=\"3 send: meter answers\" classname=\"Meter check\" "
                    "time=\"1.234\">\n"
                    "      <failure message=\"11 of 12 exchanges failed, 0 allowed\" "
                    "type=\"expectation\">"
                  + reasonsOfStep3()
                  + "</failure>\n"
                    "    </testcase>\n"
                    "    <testcase name=\"4 version\" classname=\"Meter check\" time=\"0.000\"/>\n"
                    "    <testcase name=\"5 wait: settle\" classname=\"Meter check\" "
                    "time=\"7390.000\"/>\n"
                    "    <testcase name=\"6 send: after settling\" classname=\"Meter check\" "
                    "time=\"0.456\">\n"
                    "      <failure message=\"1 of 3 exchanges failed, 0 allowed\" "
                    "type=\"expectation\">exchange 2: code 10 is not 0&#10;</failure>\n"
                    "    </testcase>\n"
                    "    <testcase name=\"7 done: close\" classname=\"Meter check\" "
                    "time=\"0.000\">\n"
                    "      <skipped message=\"not run: an earlier step stopped the run\"/>\n"
                    "    </testcase>\n"
                    "  </testsuite>\n"
                    "</testsuites>\n");
}

// Interrupted during step 6's second send: the step is an error with what it
// did, counted as one, and the steps after it are skipped as not run.
TEST(JunitReportTest, InterruptedRunHasTheStepInProgressAsAnErrorAndSkipsThoseAfterIt)
{
    MadeUpRun run = madeUpRun();
    MadeUpRun::StepRun &inProgress = run.steps.back();
    inProgress.exchanges.resize(1);
    inProgress.result.exchanges = 1;
    inProgress.result.failed = 0;
    inProgress.result.reasons.clear();
    inProgress.result.verdict = Verdict::Interrupted;
    run.summary.verdict = Verdict::Interrupted;
    run.summary.notRunSteps.at(0).reason = "interrupted";
    const std::string xml = junitOf(run);
    EXPECT_NE(xml.find("<testsuite name=\"Meter check\" tests=\"7\" failures=\"1\" errors=\"1\" "
                       "skipped=\"1\""),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("<testcase name=\"6 send: after settling\" classname=\"Meter check\" "
                       "time=\"0.456\">\n"
                       "      <error message=\"interrupted after 1 exchange, 0 failed\" "
                       "type=\"interrupted\"/>\n"),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("<testcase name=\"7 done: close\" classname=\"Meter check\" "
                       "time=\"0.000\">\n"
                       "      <skipped message=\"not run: interrupted\"/>\n"),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("<property name=\"verdict\" value=\"interrupted\"/>"), std::string::npos);
}

// Interrupted between steps 5 and 6: no step was cut short, and a case of
// its own is the error that keeps the run from reading as passed.
TEST(JunitReportTest, RunInterruptedBetweenStepsHasAnErrorOfItsOwn)
{
    MadeUpRun run = madeUpRun();
    run.steps.pop_back();
    run.summary.verdict = Verdict::Interrupted;
    const std::string xml = junitOf(run);
    EXPECT_NE(xml.find("<testsuite name=\"Meter check\" tests=\"8\" failures=\"1\" errors=\"1\" "
                       "skipped=\"2\""),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("<testcase name=\"end: interrupted\" classname=\"Meter check\" "
                       "time=\"0.000\">\n"
                       "      <error message=\"interrupted after step 5 of 7\" "
                       "type=\"interrupted\"/>\n"),
              std::string::npos)
        << xml;
}

} // namespace
