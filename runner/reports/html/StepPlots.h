#pragma once

#include "CallTimes.h"
#include "EventColumns.h"
#include "Exchange.h"
#include "M4Series.h"
#include "Sequence.h"
#include "Stretches.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// A repeated send as the HTML report draws it against the time since the
// step started: each value the step holds to limits (a measurement by its
// name, in its unit) with the exchanges its own limit failed, the call time
// with those over its max and the missed beats, the stretches without a
// reply, and on one strip every failed exchange by what failed.
// What it keeps is a fixed number of pixel columns per plot, whatever the
// number of exchanges, so a night's run costs no more than a minute's.
class StepPlots
{
public:
    StepPlots(std::size_t stepIndex, const Step &step);

    void add(const Exchange &exchange);
    // Every plot of the step, as inline SVG; CALL_TIMES are the step's own.
    std::string svg(const CallTimes &callTimes) const;

private:
    // A key's value against the time since the step started.
    struct ValuePlot
    {
        const ExpectationKey *key;
        std::optional<StatusLimit> bits;   // for the status register: the bits drawn
        Measurement measurement;           // for a measured key: how its value is read
        std::string name;                  // "supply voltage", "d1", "status & 0x000000FF"
        std::string axisLabel;             // "supply voltage (V)"
        Limit limit;                       // a measurement's in its unit
        M4Series series;
        EventColumns failures;             // the exchanges this value failed
        // A status under a mask of a few bits: each bit's own trace, the
        // highest first, in place of the series.
        std::vector<unsigned> bitNumbers;
        std::vector<M4Series> bitSeries;
    };

    void addValuePlot(std::size_t key, const Expected &expected);
    static double valueOf(const ValuePlot &plot, const Exchange &exchange);
    static bool failed(const ValuePlot &plot, const Exchange &exchange);
    void addFailure(double x, const Exchange &exchange);
    std::string eventStrip() const;
    double secondsSinceStart(const Exchange &exchange);
    std::string title(const std::string &what) const;

    std::size_t m_stepIndex;
    const Step &m_step;
    std::optional<std::chrono::sys_time<std::chrono::milliseconds>> m_started;
    double m_span = 0;   // seconds from the first exchange to the latest
    std::vector<ValuePlot> m_values;
    M4Series m_callTimes;
    // The failed exchanges by what failed: a send may fail by several.
    EventColumns m_codeFailures;
    EventColumns m_unanswered;
    EventColumns m_callTimeFailures;
    EventColumns m_limitFailures;
    EventColumns m_missedBeats;
    Stretches m_noReply;
};
