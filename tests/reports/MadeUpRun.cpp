/*
 * Builds one fixed run in memory and tells it to a report. Small builders make the sequence, the
 * context and the exchanges; madeUpRun() gathers each step's exchanges into a result with
 * resultOf() and then sums those results into the summary, so the totals follow from the
 * exchanges. MadeUpRun::tell() passes all of it on in the order start, exchanges before their
 * step's result, end. The tests expect exact texts and counts, so a figure changed here changes
 * what they must expect.
 */
#include "MadeUpRun.h"

#include "ReplyRenderings.h"

#include <string>

namespace {

using namespace std::chrono_literals;
using std::chrono::microseconds;
using std::chrono::milliseconds;

// 10052 in decimal, which is how the traffic record's handle column shows it.
constexpr uint32_t Handle = 0x2744;
const std::string NoError = "Bez chyby";

Step step(std::string name, Call call)
{
    Step step;
    step.name = std::move(name);
    step.call = call;
    return step;
}

// Both send steps share this message and the limit on d1, whose only bound is the max of 30; a d1
// of exactly 30 still passes.
Step meterSend(std::string name, uint64_t count, milliseconds interval, bool stopOnFailure)
{
    Step send = step(std::move(name), Call::Send);
    send.message = {2, 200, 0, 0, 0, 0, 0, 0};
    send.count = count;
    send.interval = interval;
    send.expect.set(expectationKey("d1"), Limit{{}, {}, 30});
    send.stopOnFailure = stopOnFailure;
    return send;
}

Sequence sequence()
{
    Sequence sequence;
    sequence.name = "Meter check";
    sequence.parameters = {{"address", int64_t{2}}, {"shown", std::string("90")}};
    Step wait = step("settle", Call::Wait);
    // 7390 s in all, which puts the steps after it more than two hours into the run.
    wait.wait = 2h + 3min + 10s;
    sequence.steps = {step("", Call::Version),
                      step("open", Call::Init),
                      meterSend("meter answers", 12, 100ms, false),
                      step("", Call::Version),
                      wait,
                      meterSend("after settling", 3, 10ms, true),
                      step("close", Call::Done)};
    return sequence;
}

RunContext context()
{
    RunContext context;
    context.runnerVersion = "1.4.0";
    context.commandLine = {"morv2744-run", "--unit", "SN-7", "meter.toml"};
    context.sequenceFile = "meter.toml";
    context.sequenceSha256 = std::string(64, 'a');
    context.unit = "SN-7";
    context.operatorName = "Jana";
    context.station = "bench-1";
    context.libraryPath = "/usr/lib/morv2744/libmorv2744.so";
    context.startedAt = madeUpStart();
    context.shownUtcOffset = 60min;
    return context;
}

// STEP and INDEX both count from 1, and AT is the offset from the run's start. The code is left at
// its default, so a caller that wants a failing code sets it, with its text, afterwards.
Exchange exchange(std::size_t step, uint64_t index, Call call, LibraryCall entry,
                  milliseconds at, microseconds callTime)
{
    Exchange exchange;
    exchange.entry = entry;
    exchange.startedAt = madeUpStart() + at;
    exchange.callTime = callTime;
    exchange.errorText = NoError;
    exchange.step = step;
    exchange.index = index;
    exchange.call = call;
    return exchange;
}

Exchange version(std::size_t step, milliseconds at, microseconds callTime, uint32_t version)
{
    Exchange read = exchange(step, 1, Call::Version, LibraryCall::Version, at, callTime);
    read.version = version;
    // Two digits always follow the point: 102 gives 1, 0 and 2, so "1.02", and 203 gives "2.03".
    read.shownVersion = std::to_string(version / 100) + "." + std::to_string(version / 10 % 10)
                        + std::to_string(version % 10);
    return read;
}

Exchange send(std::size_t step, uint64_t index, milliseconds at, microseconds callTime,
              uint32_t d1)
{
    Exchange sent = exchange(step, index, Call::Send, LibraryCall::Send, at, callTime);
    sent.handle = Handle;
    sent.sent = {2, 200, 0, 0, 0, 0, 0, 0};
    sent.reply = {d1, 0, 0, 2};
    sent.statusRegister = 3;
    sent.rxStatusText = NoError;
    sent.shown = {decimalList(sent.reply), hexadecimalWord(sent.reply),
                  packedDecimalText(sent.reply, "."), "", statusRegisterText(3)};
    // The failure is written out here, not worked out from the step's expectations, so this 30
    // must stay the same as the max in meterSend().
    if (d1 > 30)
        sent.failures = {"d1 " + std::to_string(d1) + " is above its max 30"};
    return sent;
}

// The step's result as the run gathers it from its exchanges: the first ten
// reasons word for word, the rest counted.
StepResult resultOf(std::size_t index, const std::vector<Exchange> &exchanges,
                    microseconds duration)
{
    StepResult result;
    result.index = index;
    result.duration = duration;
    for (const Exchange &exchange : exchanges) {
        ++result.exchanges;
        result.callTimes.add(exchange.callTime);
        result.missedBeats += exchange.missedBeats;
        // Adds one for a failed exchange however many failures it lists, while the reasons below
        // are taken failure by failure.
        result.failed += !exchange.passed();
        for (const std::string &failure : exchange.failures) {
            // Step 3 fails in exchanges 2 to 12: the first ten, up to exchange 11, are kept as
            // reasons, and exchange 12 only raises moreReasons to 1.
            if (result.reasons.size() < 10)
                result.reasons.push_back("exchange " + std::to_string(exchange.index) + ": "
                                         + failure);
            else
                ++result.moreReasons;
        }
    }
    // A step without exchanges passes, as the wait does.
    result.verdict = result.failed > 0 ? Verdict::Fail : Verdict::Pass;
    return result;
}

} // namespace

std::chrono::system_clock::time_point madeUpStart()
{
    return std::chrono::sys_days{std::chrono::year{2026} / 3 / 2} + 8h;
}

MadeUpRun madeUpRun()
{
    MadeUpRun run;
    run.sequence = sequence();
    run.context = context();

    std::vector<Exchange> firstVersion{version(1, 0ms, 250us, 102)};
    run.steps.push_back({firstVersion, resultOf(1, firstVersion, 2500us)});

    Exchange init = exchange(2, 1, Call::Init, LibraryCall::Init, 10ms, 1000us);
    init.handle = Handle;
    run.steps.push_back({{init}, resultOf(2, {init}, 1700us)});

    // Sends 1 to 11 take 20 to 30 ms and the twelfth 100 ms. d1 runs from 30 to 41, so only the
    // first send is within the max.
    std::vector<Exchange> answers;
    for (uint64_t i = 1; i <= 12; ++i)
        answers.push_back(send(3, i, 20ms + (i - 1) * 100ms,
                               i < 12 ? microseconds(19'000 + 1000 * i) : 100'000us,
                               uint32_t(29 + i)));
    // Set before resultOf() reads the exchanges, or the step's sum of missed beats, and with it
    // the run's, would stay 0.
    answers.back().missedBeats = 1;
    run.steps.push_back({answers, resultOf(3, answers, 1'234'567us)});

    std::vector<Exchange> secondVersion{version(4, 1300ms, 500us, 203)};
    run.steps.push_back({secondVersion, resultOf(4, secondVersion, 900us)});

    // No library call is made while waiting, so the exchanges are empty; the step's duration is
    // 0.2 ms longer than the wait itself.
    StepResult settled = resultOf(5, {}, 2h + 3min + 10s + 200us);
    settled.waited = 2h + 3min + 10s;
    run.steps.push_back({{}, settled});

    std::vector<Exchange> afterSettling;
    for (uint64_t i = 1; i <= 3; ++i)
        afterSettling.push_back(send(6, i, 7'391'310ms + (i - 1) * 10ms,
                                     microseconds(29'000 + 1000 * i), i == 2 ? 5 : 6));
    // Taken once the vector has stopped growing, since a push_back could move the elements and
    // leave the reference dangling. The changes must come before the exchanges are copied into
    // run.steps below. This send's d1 is 5, within the max, so its code is its only failure.
    Exchange &unanswered = afterSettling[1];
    unanswered.code = 10;
    unanswered.errorText = "Za\u0159\u00EDzen\u00ED neodpov\u00EDd\u00E1";
    unanswered.failures = {"code 10 is not 0"};
    run.steps.push_back({afterSettling, resultOf(6, afterSettling, 456'789us)});

    RunSummary &summary = run.summary;
    summary.name = run.sequence.name;
    summary.verdict = Verdict::Fail;
    summary.steps = run.sequence.steps.size();
    // Comes to 4 steps passed and 2 failed, with 18 exchanges of which 12 failed (11 in step 3, 1
    // in step 6).
    for (const MadeUpRun::StepRun &step : run.steps) {
        summary.passed += step.result.verdict == Verdict::Pass;
        summary.failed += step.result.verdict == Verdict::Fail;
        summary.exchanges += step.result.exchanges;
        summary.failedExchanges += step.result.failed;
        summary.callTimes.add(step.result.callTimes);
        // Indexing the map would create an entry, so a step without calls is kept out and Wait
        // gets none.
        if (step.result.callTimes.count() > 0)
            summary.callTimesByCall[run.sequence.steps[step.result.index - 1].call].add(step.result.callTimes);
        summary.missedBeats += step.result.missedBeats;
    }
    // Steps are told without gaps, so the first one not run is the sixth's successor: only index 7
    // is added.
    for (std::size_t index = run.steps.size() + 1; index <= summary.steps; ++index)
        addNotRun(summary, index, "an earlier step stopped the run");
    summary.failuresByCode.add(10, unanswered.errorText);
    // All failed exchanges but the one with code 10: 12 - 1 = 11.
    summary.failedOnLimits = summary.failedExchanges - 1;
    // 7392.345678 s, longer than the 7391.693 s the steps add up to in whole milliseconds.
    summary.duration = 2h + 3min + 12'345'678us;
    // Belongs to no step: it is kept beside the exchanges and not counted among the 18.
    LibraryExchange done;
    done.entry = LibraryCall::Done;
    done.startedAt = madeUpStart() + 7'391'800ms;
    done.callTime = 1500us;
    done.codeTextAsked = false;
    done.handle = Handle;
    summary.closingDone = done;
    return run;
}

void MadeUpRun::tell(RunReport &report) const
{
    report.runStarted(sequence, context);
    for (const StepRun &step : steps) {
        for (const Exchange &exchange : step.exchanges)
            report.exchangeDone(sequence.steps[exchange.step - 1], exchange);
        StepResult result = step.result;
        // Set on a copy at telling time because it points into this object's own sequence. Stored
        // in the run, it would still point into the old one after the run was copied.
        result.step = &sequence.steps[result.index - 1];
        report.stepDone(result);
    }
    report.runDone(summary);
}
