/*
 * Measures the repeating window in separate runs and prints figures for each. A run sets the
 * library's send duration or starts a plain timer, turns the event loop for the given length, then
 * works from the recorded send spans or from differences of a processor clock. The send duration
 * and the spans belong to TimedLibrary and are shared, so the runs must follow one another. The
 * steady run's cost per exchange is handed to the bare timer's run, which subtracts the timer's
 * cost from it.
 */
#include "CadencePhases.h"

#include "BeatReport.h"
#include "FigureReport.h"
#include "HandlerMeter.h"
#include "ProcessMeters.h"
#include "RepeatingWindow.h"
#include "SendTimings.h"
#include "Spread.h"
#include "TimedLibrary.h"

#include <QTimer>

#include <cmath>
#include <string>
#include <vector>

namespace {

using TimedLibrary::SendSpan;

constexpr double CpuPerExchangeGoalMs = 0.1;
constexpr double MedianGapGoalMs = 2;
// A send of 150 ms that waited for the next tick would leave a gap of 50 ms;
// anything under 10 ms is the event loop's own turn, not such a wait.
constexpr double MaxGapGoalMs = 10;
constexpr auto OverrunSend = std::chrono::milliseconds(150);

std::vector<SendSpan> sendsDuring(std::chrono::milliseconds length)
{
    // Drops the spans of sends made before this run, warm-up included, so that the result counts
    // this run alone.
    TimedLibrary::takeSendSpans();
    runEventLoopFor(length);
    return TimedLibrary::takeSendSpans();
}

double cpuMsPer(std::chrono::nanoseconds spent, std::size_t count)
{
    // A run without exchanges gives 0 instead of a division by zero. Otherwise 25 ms over 100
    // exchanges gives 0.25.
    if (count == 0)
        return 0;
    return std::chrono::duration<double, std::milli>(spent).count() / static_cast<double>(count);
}

} // namespace

double measureSteadyBeat(std::chrono::milliseconds length,
                         std::chrono::steady_clock::time_point repeatSwitchedOn,
                         HandlerMeter &handler)
{
    TimedLibrary::setSendDuration(std::chrono::microseconds(0));
    handler.reset();
    const auto cpuBefore = processCpuTime();
    const std::vector<SendSpan> spans = sendsDuring(length);
    // The clock is read before anything is printed, which keeps the report's own cost out of the
    // figure.
    const double cpuPerExchange = cpuMsPer(processCpuTime() - cpuBefore, spans.size());
    const double handlerPerExchange = cpuMsPer(handler.spent(), handler.ticks());

    printHeading("Send returning at once, over " + lengthText(length));
    printFigure("exchanges", std::to_string(spans.size()));
    printBeat(spans, repeatSwitchedOn);
    // Without a tick the cost comes out as 0 and would meet the goal, hence the check on the
    // count.
    printFigure("window CPU per exchange, ms", fixed(handlerPerExchange, 3),
                {"goal < 0.1", handler.ticks() > 0 && handlerPerExchange < CpuPerExchangeGoalMs});
    printFigure("process CPU per exchange, ms", fixed(cpuPerExchange, 3));
    return cpuPerExchange;
}

void measureBareTick(std::chrono::milliseconds length, double cpuPerExchangeMs)
{
    QTimer bareTimer;
    bareTimer.setInterval(static_cast<int>(TickMs));
    // Qt's default coarse timer may stray by some 5% of the interval.
    bareTimer.setTimerType(Qt::PreciseTimer);
    std::size_t ticks = 0;
    QObject::connect(&bareTimer, &QTimer::timeout, &bareTimer, [&ticks] { ++ticks; });
    bareTimer.start();
    const auto cpuBefore = processCpuTime();
    runEventLoopFor(length);
    const double cpuPerTick = cpuMsPer(processCpuTime() - cpuBefore, ticks);

    printHeading("A bare 100 ms timer, the repeat off, over " + lengthText(length));
    printFigure("ticks", std::to_string(ticks));
    printFigure("processor time per tick, ms", fixed(cpuPerTick, 3));
    // Both terms are measured in separate runs, so noise can make a small share come out negative.
    printFigure("window's own share per exchange, ms", fixed(cpuPerExchangeMs - cpuPerTick, 3));
}

void measureOverrun(std::chrono::milliseconds length)
{
    TimedLibrary::setSendDuration(OverrunSend);
    const std::vector<SendSpan> spans = sendsDuring(length);
    // There is one gap fewer than there are sends. With fewer than two sends the spread is all
    // zero, so both goals also ask that gaps exist.
    const std::vector<double> gaps = idleGaps(spans);
    const Spread spread = spreadOf(gaps);

    printHeading("Send taking 150 ms, over " + lengthText(length));
    printFigure("exchanges", std::to_string(spans.size()));
    printFigure("exchanges per second", fixed(exchangesPerSecond(spans), 2));
    printFigure("idle gap after a send, ms", spreadText(spread));
    printFigure("idle gap, median, ms", fixed(spread.median, 2),
                {"goal < 2", !gaps.empty() && spread.median < MedianGapGoalMs});
    printFigure("idle gap, max, ms", fixed(spread.max, 2),
                {"goal < 10 (no tick waited)", !gaps.empty() && spread.max < MaxGapGoalMs});
}
