#include "StepPlots.h"

#include "Expectations.h"
#include "PlotCanvas.h"
#include "ReplyRenderings.h"
#include "ReportTexts.h"
#include "SvgPlot.h"

#include <algorithm>
#include <bit>

namespace {

constexpr const char *TimeLabel = "time since the step started";
constexpr std::size_t CallTimeKey = expectationKey("max_ms");
// More bits than this are a number rather than flags: drawn in hexadecimal.
constexpr int MostBitsTraced = 8;

} // namespace

StepPlots::StepPlots(std::size_t stepIndex, const Step &step)
    : m_stepIndex(stepIndex), m_step(step)
{
    // The numbers first, then the status register's bits, a trace below them.
    for (bool bits : {false, true})
        for (std::size_t i = 0; i < ExpectationKeyCount; ++i) {
            const ExpectationKey &key = ExpectationKeys[i];
            const std::optional<Expected> &expected = step.expect[i];
            if (key.plotted && expected && (key.form == KeyForm::StatusBits) == bits)
                addValuePlot(i, *expected);
        }
}

void StepPlots::addValuePlot(std::size_t keyRow, const Expected &expected)
{
    const ExpectationKey &key = ExpectationKeys[keyRow];
    switch (key.form) {
    case KeyForm::CellLimit:
    case KeyForm::ShownLimit: {
        // A key without a measurement reads as the empty one does: its raw
        // number, by its key's name.
        const Measurement *measured = m_step.expect.measurement(keyRow);
        const Measurement measurement = measured ? *measured : Measurement{};
        const std::string name = measurementName(key, measurement);
        const std::string unit = measurementUnit(key, measurement);
        m_values.push_back({&key, {}, measurement, name,
                            unit.empty() ? name : name + " (" + unit + ")",
                            std::get<Limit>(expected), M4Series(), EventColumns(), {}, {}});
        break;
    }
    case KeyForm::StatusBits: {
        const auto &bits = std::get<StatusLimit>(expected);
        const std::string name = "status & " + statusRegisterText(bits.mask);
        m_values.push_back(
            {&key, bits, {}, name, name, Limit{double(bits.equals), {}, {}}, M4Series(),
             EventColumns(), {}, {}});
        // A few bits read as bits: alarms and flags, each on or off.
        if (std::popcount(bits.mask) <= MostBitsTraced) {
            ValuePlot &plot = m_values.back();
            for (unsigned bit = 32; bit-- > 0;) {
                if (bits.mask & (uint32_t{1} << bit))
                    plot.bitNumbers.push_back(bit);
            }
            plot.bitSeries.resize(plot.bitNumbers.size());
        }
        break;
    }
    // A text has no height, and the call time and the failed exchanges have
    // plots of their own.
    case KeyForm::ShownText:
    case KeyForm::CallTimeMax:
    case KeyForm::FailedMax: break;
    }
}

// A measurement is drawn as the checks hold it to its limits: a signed cell
// as its signed value, a scaled one in its unit.
double StepPlots::valueOf(const ValuePlot &plot, const Exchange &exchange)
{
    if (plot.bits)
        return double(plot.bits->masked(static_cast<uint32_t>(plot.key->value(exchange).number)));
    return measuredValue(*plot.key, plot.measurement, exchange).value;
}

// By the limit the checks hold the value to, as they read it.
bool StepPlots::failed(const ValuePlot &plot, const Exchange &exchange)
{
    if (plot.bits)
        return plot.bits->masked(static_cast<uint32_t>(plot.key->value(exchange).number))
               != plot.bits->equals;
    return !plot.limit.meets(valueOf(plot, exchange));
}

// What failed, as the checks tell it: a code not expected (the reply then
// unread), no reply with the code expected or none at all from a library
// that did not finish the call, the call time over its max, and the
// reply's limits, which any reason left after the call time's is.
void StepPlots::addFailure(double x, const Exchange &exchange)
{
    const std::optional<double> maxMs = m_step.expect.maxMs();
    const bool callTimeFailed = maxMs && !callTimeMeets(*maxMs, exchange.callTime);
    if (callTimeFailed)
        m_callTimeFailures.add(x);
    const bool codeExpected = codeAsExpected(m_step.expect, exchange.code);
    if (!exchange.finished() || (codeExpected && !exchange.replyWritten))
        m_unanswered.add(x);
    else if (!codeExpected)
        m_codeFailures.add(x);
    else if (exchange.failures.size() > (callTimeFailed ? 1u : 0u))
        m_limitFailures.add(x);
}

// By the wall clock to the millisecond, as the exchange's time is logged,
// so that the plots made from a run's log are those made during the run.
double StepPlots::secondsSinceStart(const Exchange &exchange)
{
    const auto at = std::chrono::floor<std::chrono::milliseconds>(exchange.startedAt);
    if (!m_started)
        m_started = at;
    const double seconds = double((at - *m_started).count()) / 1000.0;
    m_span = std::max(m_span, seconds);
    return seconds;
}

void StepPlots::add(const Exchange &exchange)
{
    const double x = secondsSinceStart(exchange);
    m_callTimes.add(x, callMilliseconds(exchange.callTime));
    if (!exchange.passed())
        addFailure(x, exchange);
    if (exchange.missedBeats > 0)
        m_missedBeats.add(x, exchange.missedBeats);
    // A send that failed, or that the library wrote no reply to, brought no
    // reply: its numbers are not the device's, so they are not drawn; the
    // stretch is marked instead, one for a run of them.
    const bool unanswered = exchange.code != 0 || !exchange.replyWritten;
    m_noReply.add(x, unanswered);
    // A value is held to its limit where the reply was read.
    const bool read = exchange.finished() && exchange.replyWritten
                      && codeAsExpected(m_step.expect, exchange.code);
    for (ValuePlot &plot : m_values) {
        if (read && !exchange.passed() && failed(plot, exchange))
            plot.failures.add(x);
        if (unanswered)
            continue;
        if (plot.bitNumbers.empty()) {
            plot.series.add(x, valueOf(plot, exchange));
            continue;
        }
        const auto status = static_cast<uint32_t>(plot.key->value(exchange).number);
        for (std::size_t i = 0; i < plot.bitNumbers.size(); ++i)
            plot.bitSeries[i].add(x, double((status >> plot.bitNumbers[i]) & 1));
    }
}

std::string StepPlots::title(const std::string &what) const
{
    return stepHeading(m_stepIndex, m_step) + ": " + what;
}

std::string StepPlots::eventStrip() const
{
    using Shape = EventStrip::Shape;
    EventStrip strip;
    strip.id = "events";
    strip.title = title("failed exchanges by what failed");
    strip.xLabel = TimeLabel;
    strip.xSpan = m_span;
    strip.rows = {
        {"code", "code not as expected", Shape::Square, PlotColour::Code,
         m_codeFailures.columns(), {}},
        // Its stretches are every send's without a reply, also those its
        // code tells of.
        {"no-reply", "no reply", Shape::Band, PlotColour::NoReply, m_unanswered.columns(),
         m_noReply.spans()},
        {"call-time", "call time over its max", Shape::Diamond, PlotColour::CallTime,
         m_callTimeFailures.columns(), {}},
        {"limit", "a value out of its limits", Shape::Triangle, PlotColour::Failure,
         m_limitFailures.columns(), {}},
    };
    return svgEventStrip(strip);
}

std::string StepPlots::svg(const CallTimes &callTimes) const
{
    const std::vector<Span> noReply = m_noReply.spans();
    std::string svg = eventStrip();
    for (const ValuePlot &value : m_values) {
        LinePlot plot;
        plot.id = std::string(value.key->name);
        plot.title = title(value.name);
        plot.xLabel = TimeLabel;
        plot.yLabel = value.axisLabel;
        plot.xSpan = m_span;
        plot.points = value.series.points();
        plot.min = value.limit.min;
        plot.max = value.limit.max;
        plot.equals = value.limit.equals;
        plot.yHexadecimal = value.bits.has_value();
        for (std::size_t i = 0; i < value.bitNumbers.size(); ++i) {
            const uint32_t bit = uint32_t{1} << value.bitNumbers[i];
            plot.bits.push_back({"bit " + std::to_string(value.bitNumbers[i]),
                                 value.bitSeries[i].points(), (value.bits->equals & bit) != 0});
        }
        plot.failures = value.failures.columns();
        plot.noReply = noReply;
        svg += svgLinePlot(plot);
    }
    // The call time by its measurement's name, where the step gives one.
    const Measurement *callTimeMeasurement = m_step.expect.measurement(CallTimeKey);
    const bool named = callTimeMeasurement && !callTimeMeasurement->name.empty();
    const std::string callTime = named ? callTimeMeasurement->name : "call time";
    const std::string callTimeLabel = callTime + " (ms)";
    LinePlot calls;
    calls.id = "call-time";
    calls.title = title(callTime);
    calls.xLabel = TimeLabel;
    calls.yLabel = callTimeLabel;
    calls.xSpan = m_span;
    calls.points = m_callTimes.points();
    calls.yFromZero = true;
    calls.max = m_step.expect.maxMs();
    calls.failures = m_callTimeFailures.columns();
    calls.missedBeats = m_missedBeats.columns();
    calls.noReply = noReply;
    svg += svgLinePlot(calls);

    std::vector<std::pair<double, uint64_t>> counts;
    for (const auto &[microsecond, count] : callTimes.countsByMicrosecond())
        counts.emplace_back(double(microsecond) / 1000.0, count);
    // Call times are counted to the microsecond: no bin is finer.
    Histogram histogram = readableHistogramOf(counts, 0.001, m_step.expect.maxMs());
    histogram.id = "call-time-histogram";
    histogram.title = title(named ? "exchanges by " + callTime : "call times");
    histogram.xLabel = callTimeLabel;
    histogram.yLabel = "exchanges";
    histogram.limit = m_step.expect.maxMs();
    svg += svgHistogram(histogram);
    return svg;
}
