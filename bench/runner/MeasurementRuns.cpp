/*
 * Prices named measurements by running the same send with its checks alone and with measurements
 * added, then sees whether long runs with them hold their memory flat. Both functions write a
 * sequence file, hand it to runSequence, which ends the benchmark unless the steps pass, and print
 * figures beside their goals. The timed library's send spans are state shared between runs: the
 * timing runs empty them each time, the memory runs switch their recording off and on again. Logs
 * are deleted here, sequence files left to the caller.
 */
#include "MeasurementRuns.h"

#include "FigureReport.h"
#include "ProcessMeters.h"
#include "RunnerRuns.h"
#include "Spread.h"
#include "TimedLibrary.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

// The timed library sends back the message's last four cells: a supply of
// 12030 mV, a temperature of -21.5 °C as a signed cell in tenths, and D1 to
// D4 read as the packed decimal 4695.02.
constexpr std::string_view Message = "[2, 200, 0, 0, 12030, \"-215\", 7, 2]";
// MeasuredSend begins with these same checks, so the difference between the two steps is the
// measurements alone. Message has to stay within the limits there: 12030 scaled by 0.001 is 12.03,
// between 11.5 and 12.5.
constexpr std::string_view Checks = "status = 1\nrx_status = 0";

// Every kind of measurement a send takes, each named: scaled, with an
// offset, signed, plain, a rendering, and the call's time.
const std::string MeasuredSend = std::string(Checks) + R"(
d1 = { name = "supply voltage", unit = "V", scale = 0.001, min = 11.5, max = 12.5 }
d2 = { name = "temperature", unit = "°C", signed = true, scale = 0.1, min = -40, max = 85 }
d3 = { name = "range", min = 0, max = 15 }
d4 = { name = "decimal places", min = 0, max = 9 }
real = { name = "reading", unit = "mV", scale = 0.5, offset = -10, min = 0, max = 5000 }
max_ms = { max = 50, name = "reply time" })";

// A night at one send every 100 ms.
constexpr int NightsExchanges = 36000;

double medianOf(const std::vector<double> &values)
{
    return spreadOf(values).median;
}

std::filesystem::path writtenSequence(const std::filesystem::path &file, const SendStep &step,
                                      int exchanges)
{
    // The stream is a temporary, closed at the end of this statement, so the text is in the file
    // before a runner opens it.
    std::ofstream(file) << sendSequence(step, exchanges, 0);
    return file;
}

double secondsPerExchange(const std::filesystem::path &sequence, int exchanges,
                          const std::vector<std::string> &options)
{
    // The whole run is timed, init and done included, so the quotient nears the cost of one
    // exchange only with many exchanges.
    const double seconds = runSequence(sequence, options).count();
    // Dropped unread, or the spans of each round would pile up into the next.
    TimedLibrary::takeSendSpans();
    return seconds / exchanges;
}

} // namespace

void measurementsCost(int exchanges, int rounds, const std::filesystem::path &folder)
{
    printHeading("Six named measurements against the checks alone, sends of 0 ms");
    const auto checked = writtenSequence(folder / "checks.toml", {Message, Checks}, exchanges);
    const auto measured =
        writtenSequence(folder / "measured.toml", {Message, MeasuredSend}, exchanges);
    const std::vector<std::string> jsonLines{"--jsonl", (folder / "measured.jsonl").string()};
    std::vector<double> checks, withMeasurements, logged, loggedWithMeasurements;
    std::vector<double> cost, loggedCost;
    for (int round = 0; round < rounds; ++round) {
        checks.push_back(secondsPerExchange(checked, exchanges, {}));
        withMeasurements.push_back(secondsPerExchange(measured, exchanges, {}));
        logged.push_back(secondsPerExchange(checked, exchanges, jsonLines));
        loggedWithMeasurements.push_back(secondsPerExchange(measured, exchanges, jsonLines));
        // Subtracted within the round, so that a slow round cancels out: 2.0 and 2.2 us, then 3.0
        // and 3.2 us, both give 0.2 us.
        cost.push_back(withMeasurements.back() - checks.back());
        loggedCost.push_back(loggedWithMeasurements.back() - logged.back());
    }
    std::filesystem::remove(folder / "measured.jsonl");
    printFigure("exchanges, rounds", std::to_string(exchanges) + ", " + std::to_string(rounds));
    printFigure("checks alone, exchanges/s", fixed(1 / medianOf(checks), 0));
    printFigure("with measurements, exchanges/s", fixed(1 / medianOf(withMeasurements), 0));
    printFigure("checks, JSON Lines, exchanges/s", fixed(1 / medianOf(logged), 0));
    printFigure("measurements, JSON Lines, exch./s",
                fixed(1 / medianOf(loggedWithMeasurements), 0));
    const double median = medianOf(cost), loggedMedian = medianOf(loggedCost);
    printFigure("measurements' cost per exchange", microseconds(median),
                {"at most 0.3 us", median <= 0.3e-6});
    // The log's share is writing each value's name and number: measured,
    // with no goal of its own.
    printFigure("the same with JSON Lines", microseconds(loggedMedian));
}

void measurementsMemory(int exchanges, const std::filesystem::path &folder)
{
    printHeading("Peak memory with the measurements and JSON Lines, sends of 0 ms");
    // A record of every send's span would grow with the sends.
    TimedLibrary::setNotingSends(false);
    std::vector<std::int64_t> peaks;
    // The night's run comes first, as the growth below is the last peak less the first.
    for (const int count : {NightsExchanges, exchanges}) {
        const auto sequence =
            writtenSequence(folder / "memory.toml", {Message, MeasuredSend}, count);
        const std::filesystem::path log = folder / "memory.jsonl";
        const std::int64_t before = residentKiB();
        // Without this the second run could report the first one's peak as its own.
        resetPeakResident();
        const Seconds took = runSequence(sequence, {"--jsonl", log.string()});
        peaks.push_back(peakResidentKiB());
        const auto logBytes = std::filesystem::file_size(log);
        std::filesystem::remove(log);
        const std::string run = std::to_string(count) + " exchanges";
        printFigure(run + ", s", fixed(took.count(), 1));
        printFigure(run + ", log", fixed(double(logBytes) / 1e6, 1) + " MB");
        printFigure(run + ", resident before", std::to_string(before) + " KiB");
        printFigure(run + ", peak", std::to_string(peaks.back()) + " KiB");
    }
    // The beat, run later in the same process, reads these spans.
    TimedLibrary::setNotingSends(true);
    // With 3,600,000 exchanges against 36,000, keeping 8 bytes for each would add about 27,800
    // KiB, far over the goal.
    const std::int64_t growth = peaks.back() - peaks.front();
    printFigure("peak's growth with the exchanges", std::to_string(growth) + " KiB",
                {"at most 1024 KiB", growth <= 1024});
}
