/*
 * Checks that a run's rows written as JSON read back as the same rows, and that other text is
 * refused with a reason. everyKindOfValue builds the record, runRows makes tables of it,
 * runRowsJson the text, and readRunRowsJson gives back either rows or a problem. Many refusals are
 * edits of that good text found by exact substrings, so a changed value in the record can call for
 * a change in the cases too.
 */
#include "ExpectationKeys.h"
#include "RunRecord.h"
#include "RunRows.h"
#include "SpoolJson.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

using namespace std::string_literals;

// A run with a value of every kind in every table: NULLs of each type,
// texts that JSON must escape or that are no UTF-8, numbers at their ends.
RunRecord everyKindOfValue()
{
    RunRecord run;
    run.context.runId = "0b1c2d3e-4f50-4a6b-8c7d-8e9fa0b1c2d3";
    run.context.runnerVersion = "1.0";
    run.context.commandLine = {"morv2744-run", "--unit", "x'); DROP TABLE runs;--",
                               "\"quoted\" \\ back\nslash\ttab"};
    run.context.sequenceFile = "C:\\sekvence\\měřič.toml";
    run.context.sequenceSha256 = std::string(64, 'a');
    run.context.unit = "SN-\x01\x1f</script>\xff\xfe";
    run.context.operatorName = std::nullopt;
    // The s suffix keeps the zero and what follows; a plain literal would end at the zero.
    run.context.station = "stanice \xF0\x9F\x98\x80 \0 after a zero"s;
    run.context.libraryPath = "/opt/lib/libmorv2744.so";
    run.context.startedAt = std::chrono::system_clock::time_point(std::chrono::milliseconds(1));
    run.context.shownUtcOffset = std::chrono::minutes(-330);
    run.sequenceName = "";
    // The least int64_t is written as a subtraction because 9223372036854775808 does not fit the
    // type before it is negated.
    run.parameters = {{"count", int64_t(-9'223'372'036'854'775'807 - 1)}, {"limit", 0.1},
                      {"name", "ž"s}};
    run.summary.steps = 2;
    // Half of the unsigned maximum, rounded down, is 9223372036854775807, the largest count a
    // signed 64-bit value holds.
    run.summary.exchanges = std::numeric_limits<uint64_t>::max() / 2;
    run.summary.duration = std::chrono::nanoseconds(1);
    run.firstFailure = "step 1 \"a\": exchange 1: code 7 is not 0";

    Step measuredStep;
    measuredStep.name = "měření";
    StepResult measured;
    // The result only points to its step, so the step has to live until addStepRows has made the
    // rows.
    measured.step = &measuredStep;
    MeasurementResult counted;
    counted.key = expectationKey("d1");
    counted.name = "supply voltage";
    counted.unit = "V";
    counted.decimals = 3;
    counted.count = 2;
    counted.min = -0.0;
    counted.mean = 1e-300;
    counted.max = 1.7976931348623157e308;
    counted.sd = 0.1 + 0.2;
    counted.low = 11.5;
    // JSON has no number for infinity, so the text has to carry it in another way.
    counted.cpk = std::numeric_limits<double>::infinity();
    measured.measurements.push_back(counted);
    MeasurementResult none;   // no value: NULL statistics, no unit
    none.key = expectationKey("max_ms");
    measured.measurements.push_back(none);
    AttemptFailures failures;
    failures.byCode.add(7, "Zaneprázdněno");
    failures.byCode.add(7, "Zaneprázdněno");
    failures.onLimits = 9;
    addStepRows(run.stepRows, run.context.runId, measured, failures);
    const Step bareStep;
    StepResult bare;   // no call times, no measurement, no failure
    bare.step = &bareStep;
    bare.index = 2;
    bare.attempt = 2;
    bare.lastAttempt = false;
    addStepRows(run.stepRows, run.context.runId, bare, {});
    return run;
}

TEST(SpoolJson, ReadsBackEveryRowAsItWasWritten)
{
    const RunRows rows = runRows(everyKindOfValue());
    const ReadRunRows read = readRunRowsJson(runRowsJson(rows));
    ASSERT_TRUE(read.rows) << read.problem;
    EXPECT_EQ(*read.rows, rows);
    EXPECT_EQ(read.rows->runId(), "0b1c2d3e-4f50-4a6b-8c7d-8e9fa0b1c2d3");
    // Equal rows could both lack something, so the counts are checked too: two steps, two
    // measurements, and two failure rows, one for code 7, which was added twice, and one for the
    // limits.
    EXPECT_EQ(read.rows->tables[1].size(), 2u);
    EXPECT_EQ(read.rows->tables[2].size(), 2u);
    EXPECT_EQ(read.rows->tables[3].size(), 2u);
}

// Each value keeps its type, a NULL too: a server types a NULL parameter.
TEST(SpoolJson, KeepsTheTypeOfEveryNull)
{
    const RunRows rows = runRows(everyKindOfValue());
    const ReadRunRows read = readRunRowsJson(runRowsJson(rows));
    ASSERT_TRUE(read.rows) << read.problem;
    // index() tells which type a value holds even when it is NULL, so a NULL number read back as a
    // NULL text would show here.
    for (std::size_t t = 0; t < rows.tables.size(); ++t)
        for (std::size_t r = 0; r < rows.tables[t].size(); ++r)
            for (std::size_t c = 0; c < rows.tables[t][r].size(); ++c)
                EXPECT_EQ(read.rows->tables[t][r][c].index(), rows.tables[t][r][c].index())
                    << rowTables()[t].name << " row " << r << " " << rowTables()[t].columns[c].name;
}

struct UnreadableCase
{
    const char *what;
    std::string json;
    std::string problem;   // a part of the reason given
};

// Whatever a file holds, it is a run's rows or a reason why not.
TEST(SpoolJson, RefusesWhatIsNoRunsRowsWithAReason)
{
    const RunRows rows = runRows(everyKindOfValue());
    const std::string good = runRowsJson(rows);
    // Gives a runs table with no row or with the same row twice: well-formed JSON that only the
    // count of rows can refuse.
    auto withRunRows = [&](std::size_t count) {
        RunRows changed = rows;
        changed.tables[0].assign(count, rows.tables[0].front());
        return changed;
    };
    // Changes the first match only. A text no longer found fails the test, since the case would
    // otherwise read the good text unchanged.
    auto replaced = [&](const std::string &from, const std::string &to) {
        std::string json = good;
        const std::size_t at = json.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? json : json.replace(at, from.size(), to);
    };
    // The cases go from broken JSON to JSON of the wrong shape and then to wrong rows. The 100,000
    // brackets have to be stopped by the depth limit of 64, not by their missing ends. Taking out
    // "d1" leaves the first measurement one value short, and turning 3 into "3" changes only the
    // type, which is refused rather than converted.
    const UnreadableCase cases[] = {
        {"empty", "", "not JSON"},
        {"cut", good.substr(0, good.size() / 2), "not JSON"},
        {"binary", "\x89PNG\r\n\x1a\n\0\0"s, "not JSON"},
        {"deeply nested", std::string(100'000, '['), "nested deeper than 64 levels"},
        {"two documents", good + good, "followed by other values"},
        {"a zero inside", good.substr(0, 20) + "\0"s + good.substr(20), "not JSON"},
        {"a list", "[]", "no JSON object"},
        {"no format", "{}", "\"format\""},
        {"another format", replaced("morv2744-test run rows", "other"), "format"},
        {"another version", replaced("\"version\":1", "\"version\":2"), "version"},
        {"no tables", replaced("\"tables\"", "\"tablez\""), "\"tables\""},
        {"a table missing", replaced("\"failures\"", "\"failurez\""), "\"failures\""},
        {"another column", replaced("\"cpk\"", "\"cpq\""), "other columns"},
        {"a row too short", replaced(",\"d1\",", ","), "measurements row 1"},
        {"a text for a number", replaced(",\"d1\",\"supply voltage\",\"V\",3,2,",
                                         ",\"d1\",\"supply voltage\",\"V\",\"3\",2,"),
         "decimals is no whole number"},
        {"a number for a text", replaced("\"Zaneprázdněno\"", "7"), "code_text is no text"},
        {"no run row", runRowsJson(withRunRows(0)), "0 run rows"},
        {"two run rows", runRowsJson(withRunRows(2)), "2 run rows"},
        {"no run id", replaced("[[\"0b1c2d3e-4f50-4a6b-8c7d-8e9fa0b1c2d3\"", "[[null"), "no run_id"},
    };
    for (const UnreadableCase &each : cases) {
        const ReadRunRows read = readRunRowsJson(each.json);
        EXPECT_FALSE(read.rows) << each.what;
        EXPECT_NE(read.problem.find(each.problem), std::string::npos)
            << each.what << ": " << read.problem;
    }
}

} // namespace
