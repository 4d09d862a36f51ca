// A step attempt's failures beyond the codes kept, as the failures' table
// gets them: one row, of how many codes they were and how many exchanges
// returned them, below the kept codes' rows.

#include "RunRows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

const std::string RunId = "0b1c2d3e-4f50-4a6b-8c7d-8e9fa0b1c2d3";

// Looks a value up by its column's name, so that the tests do not depend on the columns' order. It
// relies on each row holding its values in the order of the table's columns. The reference
// returned points into the rows given, which must outlive it.
const SqlValue &valueOf(const RunRows &rows, RunRows::Table table, std::size_t row,
                        const std::string &column)
{
    const RowTable &columns = rowTables()[table];
    for (std::size_t i = 0; i < columns.columns.size(); ++i)
        if (columns.columns[i].name == column)
            return rows.tables[table].at(row).at(i);
    throw std::invalid_argument("no column " + column);
}

struct OtherCodesCase
{
    // The second value of the others tells whether the number of codes is only a lower bound: with
    // false 24 reads "24 other codes", with true 4096 reads "at least 4096 other codes".
    const char *what;
    FailuresByCode::Others others;
    std::string codeText;
};

TEST(OtherCodesRow, TellsHowManyCodesAndExchanges)
{
    const OtherCodesCase cases[] = {
        {"counted", {24, false, 57}, "24 other codes"},
        {"beyond those counted", {4096, true, 5000}, "at least 4096 other codes"},
    };
    for (const OtherCodesCase &each : cases) {
        AttemptFailures failures;
        // Fills every kept place with a code of its own, each seen once, so that the others need a
        // further row.
        for (uint32_t code = 1; code <= FailuresByCode::KeptCodes; ++code)
            failures.byCode.add(code, "code " + std::to_string(code));
        // Sets the others directly, which spares adding thousands of distinct codes.
        failures.byCode.setOthers(each.others);
        const Step step;
        StepResult result;
        result.step = &step;
        RunRows rows;
        addStepRows(rows, RunId, result, failures);

        // The kept codes take rows 0 to KeptCodes - 1, so the others' row has the index KeptCodes.
        const std::size_t last = FailuresByCode::KeptCodes;
        ASSERT_EQ(rows.tables[RunRows::Failures].size(), last + 1) << each.what;
        EXPECT_EQ(valueOf(rows, RunRows::Failures, last, "kind"),
                  SqlValue(std::optional<std::string>("other_codes")))
            << each.what;
        // The row stands for many codes, so its code is null and the text tells how many.
        EXPECT_EQ(valueOf(rows, RunRows::Failures, last, "code"),
                  SqlValue(std::optional<int64_t>()))
            << each.what;
        EXPECT_EQ(valueOf(rows, RunRows::Failures, last, "code_text"),
                  SqlValue(std::optional<std::string>(each.codeText)))
            << each.what;
        EXPECT_EQ(valueOf(rows, RunRows::Failures, last, "exchanges"),
                  SqlValue(std::optional<int64_t>(int64_t(each.others.count))))
            << each.what;
        // The row must carry the step's own id, or it could not be joined to its attempt.
        EXPECT_EQ(valueOf(rows, RunRows::Failures, last, "step_id"),
                  valueOf(rows, RunRows::Steps, 0, "step_id"))
            << each.what;
        EXPECT_EQ(valueOf(rows, RunRows::Failures, last, "run_id"),
                  SqlValue(std::optional<std::string>(RunId)))
            << each.what;
    }
}

} // namespace
