/*
 * Makes sample run records for benchmarks by really running a sequence rather than filling in rows
 * by hand. The text from unitSequence goes to runRecord, which runs it once and hands back what
 * the report collected. withNewKeys then turns one such record into another with keys of its own,
 * without a second run, and rowsOf tells how many rows a record comes to.
 */
#include "BenchRecords.h"

#include "DeviceLibrary.h"
#include "EntryPoints.h"
#include "RandomUuid.h"
#include "RunRecordReport.h"
#include "SequenceReader.h"
#include "SequenceRun.h"
#include "Sha256.h"

#include <cstdlib>
#include <iostream>
#include <map>
#include <span>
#include <string_view>

namespace {

// The steps of the sequence but its send make 5 exchanges.
constexpr uint64_t OtherExchanges = 5;

} // namespace

// exchanges must not be below 5: the subtraction is unsigned and would wrap to a huge count. For
// 105 the send step repeats 100 times. At the scales given, 12030 reads as 12.03 V and -215 as
// -21.5 °C, both within their limits.
std::string unitSequence(uint64_t exchanges)
{
    return "name = \"A unit's test\"\n"
           "[[step]]\ncall = \"version\"\nexpect = { version = { min = 1.00 } }\n"
           "[[step]]\ncall = \"init\"\n"
           "[[step]]\ncall = \"setconfig\"\nbaud = 9600\ntimeout = 15\nrepetitions = 2\n"
           "[[step]]\ncall = \"getconfig\"\n"
           "expect = { baud = 9600, timeout = 15, repetitions = 2 }\n"
           "[[step]]\nname = \"supply and temperature\"\ncall = \"send\"\n"
           "message = [1, 200, 0, 0, 12030, \"-215\", 0, 0]\ncount = "
           + std::to_string(exchanges - OtherExchanges)
           + "\ninterval = 0\n[step.expect]\nrx_status = 0\nstatus = 1\n"
             "d1 = { name = \"supply voltage\", unit = \"V\", scale = 0.001, min = 11.5, "
             "max = 12.5 }\n"
             "d2 = { name = \"temperature\", unit = \"°C\", signed = true, scale = 0.1, "
             "min = -40, max = 85 }\n"
             "d3 = 0\nmax_ms = { max = 50, name = \"reply time\" }\n"
             "[[step]]\ncall = \"wait\"\nms = 0\n"
             "[[step]]\ncall = \"done\"\n";
}

RunRecord runRecord(const std::string &sequence)
{
    const ReadSequence read = readSequence(sequence, "unit.toml");
    if (!read.sequence) {
        for (const std::string &problem : read.problems)
            std::cerr << problem << '\n';
        std::exit(2);
    }
    RunContext context;
    context.runId = randomUuid();
    context.runnerVersion = "bench";
    context.commandLine = {"morv2744-run", "--unit", "SN-0042", "--results", "results.sqlite",
                           "unit.toml"};
    context.sequenceFile = "unit.toml";
    // Hashed from the text in memory; unit.toml is only a name here, and no such file is read.
    context.sequenceSha256 = sha256Hex(sequence);
    context.unit = "SN-0042";
    context.operatorName = "bench";
    context.station = "bench";
    context.libraryPath = "timed library";
    context.startedAt = std::chrono::system_clock::now();
    EntryPointLibrary library(linkedEntryPoints());
    RunRecordReport record;
    RunReports reports({&record});
    const RunSummary summary = SequenceRun(*read.sequence, context, library, reports).run();
    // Ends the program on any other verdict, so a caller only ever gets the record of a passed
    // run.
    if (summary.verdict != Verdict::Pass) {
        std::cerr << "the benchmark's run did not pass: " << record.record().firstFailure.value_or("")
                  << '\n';
        std::exit(2);
    }
    return record.record();
}

RunRecord withNewKeys(RunRecord record)
{
    // Each old key, the run's too, to its new one, the same in a row that
    // refers to it: a column named "..._id" holds a key.
    std::map<std::string, std::string> renewed{{record.context.runId, randomUuid()}};
    // The map holds just the run's entry at this point, so begin() is that one; after the loop has
    // added keys it might not be.
    record.context.runId = renewed.begin()->second;
    for (std::size_t table = 0; table < RowTableCount; ++table) {
        const std::span<const RowColumn> columns = rowTables()[table].columns;
        for (Row &row : record.stepRows.tables[table])
            for (std::size_t column = 0; column < columns.size(); ++column) {
                if (!std::string_view(columns[column].name).ends_with("_id"))
                    continue;
                // A key column must hold text and not be null, as the optional is dereferenced
                // unchecked.
                std::string &key = *std::get<std::optional<std::string>>(row[column]);
                // A key met before keeps the new one it was given, so rows that shared an old key
                // still share one.
                const auto [at, isNew] = renewed.try_emplace(key);
                if (isNew)
                    at->second = randomUuid();
                key = at->second;
            }
    }
    return record;
}

std::size_t rowsOf(const RunRecord &record)
{
    // Starts at 1 for the run's own row: step tables of 3 and 4 rows give 8.
    std::size_t rows = 1;
    for (const std::vector<Row> &table : record.stepRows.tables)
        rows += table.size();
    return rows;
}
