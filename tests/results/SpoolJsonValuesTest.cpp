#include "ExpectationKeys.h"
#include "RunRecord.h"
#include "RunRows.h"
#include "SpoolJson.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

using namespace std::string_literals;
using Limits = std::numeric_limits<double>;

// A run of one step with one measurement, whose row's numbers and texts
// the cases below replace.
RunRows oneMeasurement()
{
    RunRecord run;
    run.context.runId = "0b1c2d3e-4f50-4a6b-8c7d-8e9fa0b1c2d3";
    const Step step;
    StepResult result;
    result.step = &step;
    MeasurementResult measured;
    measured.key = expectationKey("d1");
    measured.count = 2;
    result.measurements.push_back(measured);
    addStepRows(run.stepRows, run.context.runId, result, {});
    return runRows(run);
}

// Where each value goes: a measurement's numbers, its whole numbers and
// its name.
constexpr std::size_t Measurements = 2, FirstNumber = 9, Position = 3, Name = 5;

// Every double as the database would get it, to the bit: the sum that is
// no tenth, a subnormal, a negative zero, the ends of the range and the
// values that are no finite number.
TEST(SpoolJsonValues, KeepsEveryDoubleToTheBit)
{
    const double numbers[] = {0.1 + 0.2,  1e-310,        -0.0,           Limits::max(),
                              -Limits::max(), Limits::denorm_min(), Limits::infinity(),
                              -Limits::infinity()};
    RunRows rows = oneMeasurement();
    for (const double number : numbers) {
        SCOPED_TRACE(number);
        rows.tables[Measurements][0][FirstNumber] = std::optional(number);
        const ReadRunRows read = readRunRowsJson(runRowsJson(rows));
        ASSERT_TRUE(read.rows) << read.problem;
        const auto back = std::get<std::optional<double>>(
            read.rows->tables[Measurements][0][FirstNumber]);
        ASSERT_TRUE(back);
        EXPECT_EQ(std::bit_cast<uint64_t>(*back), std::bit_cast<uint64_t>(number));
    }
    // A NaN has no sign or payload that a database keeps.
    rows.tables[Measurements][0][FirstNumber] = std::optional(Limits::quiet_NaN());
    const ReadRunRows read = readRunRowsJson(runRowsJson(rows));
    ASSERT_TRUE(read.rows) << read.problem;
    const auto back
        = std::get<std::optional<double>>(read.rows->tables[Measurements][0][FirstNumber]);
    ASSERT_TRUE(back);
    EXPECT_TRUE(std::isnan(*back));
}

TEST(SpoolJsonValues, KeepsTheEndsOfAWholeNumber)
{
    RunRows rows = oneMeasurement();
    for (const int64_t whole : {std::numeric_limits<int64_t>::min(),
                                std::numeric_limits<int64_t>::max(), int64_t(0), int64_t(-1)}) {
        SCOPED_TRACE(whole);
        rows.tables[Measurements][0][Position] = std::optional(whole);
        const ReadRunRows read = readRunRowsJson(runRowsJson(rows));
        ASSERT_TRUE(read.rows) << read.problem;
        EXPECT_EQ(read.rows->tables[Measurements][0][Position], SqlValue(std::optional(whole)));
    }
}

TEST(SpoolJsonValues, KeepsEveryTextThatJsonEscapes)
{
    const std::string texts[] = {"x'); DROP TABLE runs;--",
                                 "\"quoted\" \\ back\\slash /",
                                 "\n\r\t\b\f\x01\x1f\x7f and a zero \0 within"s,
                                 "měřič \xF0\x9F\x98\x80 \xE2\x80\xA8 \xEF\xBF\xBF",
                                 ""};
    RunRows rows = oneMeasurement();
    for (const std::string &text : texts) {
        SCOPED_TRACE(text);
        rows.tables[Measurements][0][Name] = std::optional(text);
        const std::string json = runRowsJson(rows);
        EXPECT_EQ(json.find('\0'), std::string::npos);
        const ReadRunRows read = readRunRowsJson(json);
        ASSERT_TRUE(read.rows) << read.problem;
        EXPECT_EQ(read.rows->tables[Measurements][0][Name], SqlValue(std::optional(text)));
    }
}

// The rows hold valid UTF-8 whatever the record does, so that the spool
// keeps exactly what the database gets.
TEST(SpoolJsonValues, RowsHoldValidUtf8)
{
    RunRecord run;
    run.context.runId = "0b1c2d3e-4f50-4a6b-8c7d-8e9fa0b1c2d3";
    run.context.unit = "SN-\xff\xfe-\xC3";
    const RunRows rows = runRows(run);
    const std::size_t unit = 11;
    // Python: b"SN-\xff\xfe-\xc3".decode("utf-8", "replace")
    EXPECT_EQ(rows.tables[0][0][unit],
              SqlValue(std::optional("SN-\xEF\xBF\xBD\xEF\xBF\xBD-\xEF\xBF\xBD"s)));
    const ReadRunRows read = readRunRowsJson(runRowsJson(rows));
    ASSERT_TRUE(read.rows) << read.problem;
    EXPECT_EQ(*read.rows, rows);
}

} // namespace
