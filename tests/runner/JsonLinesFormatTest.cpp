// The JSON Lines log as its report writes it and its replay reads it back:
// every expectation key of every call (a cell's limits as integers), every
// value an exchange, a step and the summary carry, and doubles at the edges of their range come back as
// they went in; the lines read as JSON by a parser apart from the runner's,
// with texts that are no valid UTF-8 replaced as Python's decoder replaces
// them.
#include "CallKinds.h"
#include "RunLogFixture.h"

#include <nlohmann/json.hpp>

#include <set>

namespace {

using namespace std::chrono;
using json = nlohmann::json;

// A value of KEY's form that no default has, told apart by SEED.
Expected madeUpValue(const ExpectationKey &key, std::size_t seed)
{
    // The seed reaches the value as a double, so two keys given different seeds get different
    // numbers, and a value that came back under the wrong key fails the comparison.
    const double n = double(seed);
    switch (key.form) {
    case KeyForm::CellLimit:
        // An odd seed fills only the first field of the limit and an even one only the other two,
        // so both shapes go through the log. Seed 3 gives 21 alone; seed 4 gives 4 together with
        // 4294967295, the largest 32-bit unsigned value.
        return seed % 2 ? Limit{7 * n, {}, {}} : Limit{{}, n, 4294967295.0};
    // A double's edges: the smallest above zero, one that prints long, the largest.
    case KeyForm::ShownLimit:
        // The odd branch multiplies so that rounding shows: seed 5 gives 0.1 * 6, which is
        // 0.6000000000000001 as a double and comes back equal only if every digit was written.
        return seed % 2 ? Limit{0.1 * (n + 1), {}, {}}
                        : Limit{{}, 4.9406564584124654e-324, 1.7976931348623157e308};
    // The seed moves only the first number, so seed 1 gives 0xF1 with 0x30.
    case KeyForm::StatusBits: return StatusLimit{0xF0u + uint32_t(seed), 0x30u};
    // The quote, the backslash and the control character must each be escaped in JSON, and the
    // letter before them takes two bytes in UTF-8.
    case KeyForm::ShownText: return "t\u011B " + std::to_string(seed) + " \"\\\x01";
    case KeyForm::CallTimeMax: return 12.5 + 0.001 * n;
    // The subtraction is done in 32 bits and then widened, so the value stays just under the
    // 32-bit top: seed 1 gives 4294967294.
    case KeyForm::FailedMax: return uint64_t(4294967295u - seed);
    }
    // Reached only for a form that no case above returns for.
    return {};
}

// A step of every call; each step that takes an expect has every key its
// call takes, each set to a value of its own.
Sequence everyKeyOfEveryCall()
{
    // One parameter of each value type: a negative integer, a double and a text. 0.1 + 0.2 is
    // 0.30000000000000004, so a log that rounded it would not give back an equal value.
    Sequence sequence{"every key",
                      {{"count", int64_t(-3)}, {"ratio", 0.1 + 0.2}, {"text", "a\u00E9"}},
                      {},
                      {"s.toml:3:1: warning: step 1 send comes before any init, outside a session"}};
    // Counts keys over the whole sequence and not within a step, so the same key gets another
    // value in another call. It starts at 1 to keep zero out of the made-up numbers.
    std::size_t seed = 1;
    for (const CallKind &kind : callKinds()) {
        Step step;
        step.name = std::string("step of ") + kind.name;
        step.call = kind.call;
        // Count, interval and wait are set on every step whatever its call; the test of the run's
        // steps compares them only for the calls they belong to.
        step.count = 12;
        step.interval = milliseconds(250);
        step.wait = milliseconds(1500);
        // Follows the number of keys handed out so far, so it can differ from step to step without
        // a table of its own.
        step.stopOnFailure = seed % 2 == 0;
        for (std::string_view name : expectKeysOf(kind.call)) {
            // The index found by name serves twice: it picks the row whose form shapes the value,
            // and the slot of the expectation that receives it.
            const std::size_t key = *expectationKeyNamed(name);
            step.expect.set(key, madeUpValue(ExpectationKeys[key], seed++));
        }
        sequence.steps.push_back(step);
    }
    return sequence;
}

// The operator is left unset on purpose of the comparison below, which wants an absent value to
// come back absent and not as an empty text.
RunContext madeUpContext()
{
    RunContext context;
    context.runnerVersion = "9.8";
    context.commandLine = {"morv2744-run", "--unit", "SN 1", "s.toml"};
    context.sequenceFile = "s.toml";
    context.sequenceSha256 = std::string(64, 'a');
    context.unit = "SN 1";
    context.station = "bench-2";
    context.libraryPath = "/opt/lib/libmorv2744.so";
    // This is 14:00:01.123, so the milliseconds have to survive the log as well as the seconds.
    context.startedAt = sys_days{year{2026} / 12 / 15} + hours{14} + milliseconds{1123};
    return context;
}

// Adds no members: it gives these tests a suite name of their own over the shared log fixture.
class JsonLinesFormat : public RunLogTest
{
};

// Checks the same line twice, through the replay for equal values and through nlohmann::json for
// which keys are there and in what number form.
TEST_F(JsonLinesFormat, EveryExpectationKeyOfEveryCallComesBack)
{
    const Sequence sequence = everyKeyOfEveryCall();
    startLog(sequence, madeUpContext());
    const std::vector<std::string> lines = log.lines();
    // Starting the log writes one line that already holds every step with its expectations. The
    // check is an ASSERT because lines[0] is read next.
    ASSERT_EQ(lines.size(), 1u);
    // These tests take an empty string from replayed() as success; what was read back is then in
    // told, so nothing there is looked at before this holds.
    ASSERT_EQ(replayed(lines), "");

    const json run = json::parse(lines[0]);
    std::set<std::string_view> logged;
    for (std::size_t i = 0; i < sequence.steps.size(); ++i) {
        const Step &step = sequence.steps[i];
        SCOPED_TRACE(callName(step.call));
        EXPECT_EQ(told.sequence.steps.at(i).expect, step.expect);
        // A wait must have no expect key at all. The loop moves on here because run is const, and
        // operator[] on a const json may not be asked for a missing key.
        if (step.call == Call::Wait) {
            EXPECT_FALSE(run["steps"][i].contains("expect"));
            continue;
        }
        const json &expect = run["steps"][i]["expect"];
        // Goes through the whole table and not just the keys the call takes, so a key logged for a
        // step that never set it fails too.
        for (std::size_t key = 0; key < ExpectationKeyCount; ++key) {
            const ExpectationKey &row = ExpectationKeys[key];
            EXPECT_EQ(expect.contains(row.name), bool(step.expect[key])) << row.name;
            if (!expect.contains(row.name))
                continue;
            // Gathers the names over all steps; the count after the loop then shows whether some
            // row of the table was never logged.
            logged.insert(row.name);
            // A cell's limits are integers in the log, as in the file; a
            // rendering's are numbers with a point.
            if (row.form == KeyForm::CellLimit || row.form == KeyForm::ShownLimit) {
                // Looks at each end of the limit by itself. A cell's 21 must parse as an integer,
                // while a rendering's limit must parse as a floating-point number even if its
                // value were whole.
                for (const auto &[end, value] : expect[row.name].items())
                    EXPECT_EQ(value.is_number_integer(), row.form == KeyForm::CellLimit)
                        << row.name << " " << end << " " << value;
            }
        }
    }
    // Every row was written by some step, and so read back.
    EXPECT_EQ(logged.size(), ExpectationKeyCount);
}

// Compares what the run's first line says apart from the expectations, which the test above
// covers.
TEST_F(JsonLinesFormat, TheRunsStepsParametersAndContextComeBack)
{
    const Sequence sequence = everyKeyOfEveryCall();
    const RunContext context = madeUpContext();
    startLog(sequence, context);
    ASSERT_EQ(replayed(log.lines()), "");
    EXPECT_EQ(told.sequence.name, sequence.name);
    // The sizes are asserted before the loops, which index both lists with the same i.
    ASSERT_EQ(told.sequence.parameters.size(), sequence.parameters.size());
    for (std::size_t i = 0; i < sequence.parameters.size(); ++i) {
        EXPECT_EQ(told.sequence.parameters[i].name, sequence.parameters[i].name);
        EXPECT_EQ(told.sequence.parameters[i].value, sequence.parameters[i].value);
    }
    ASSERT_EQ(told.sequence.steps.size(), sequence.steps.size());
    for (std::size_t i = 0; i < sequence.steps.size(); ++i) {
        const Step &step = sequence.steps[i], &back = told.sequence.steps[i];
        EXPECT_EQ(back.name, step.name);
        EXPECT_EQ(back.call, step.call);
        EXPECT_EQ(back.stopOnFailure, step.stopOnFailure);
        // Every step was given a count and an interval, but they are required back only for a
        // send, as the wait time is only for a wait.
        if (step.call == Call::Send) {
            EXPECT_EQ(back.count, step.count);
            EXPECT_EQ(back.interval, step.interval);
        }
        if (step.call == Call::Wait) {
            EXPECT_EQ(back.wait, step.wait);
        }
    }
    EXPECT_EQ(told.context.runnerVersion, context.runnerVersion);
    EXPECT_EQ(told.context.commandLine, context.commandLine);
    EXPECT_EQ(told.context.sequenceFile, context.sequenceFile);
    EXPECT_EQ(told.context.sequenceSha256, context.sequenceSha256);
    EXPECT_EQ(told.context.unit, context.unit);
    // Compared with nullopt outright, since madeUpContext() never sets an operator.
    EXPECT_EQ(told.context.operatorName, std::nullopt);
    EXPECT_EQ(told.context.station, context.station);
    EXPECT_EQ(told.context.libraryPath, context.libraryPath);
    EXPECT_EQ(told.context.startedAt, context.startedAt);
}

// An exchange of each library call, each value its own.
std::vector<Exchange> exchangesOfEveryCall(const Sequence &sequence)
{
    std::vector<Exchange> exchanges;
    // Numbers the exchanges from 1 and is added to or taken from most values below, so that a
    // value from a neighbouring exchange cannot pass for the right one.
    uint32_t n = 1;
    for (std::size_t i = 0; i < sequence.steps.size(); ++i) {
        const Call call = sequence.steps[i].call;
        const auto library = callKind(call).library;
        // A call without a library entry makes no exchange. Skipping it leaves n alone, so n
        // counts exchanges while i counts steps.
        if (!library)
            continue;
        Exchange e;
        e.entry = *library;
        // Steps are numbered from 1 in an exchange; the test takes 1 off again to find the step in
        // the sequence.
        e.step = i + 1;
        // Above 2147483647, so the index would not survive a signed 32-bit integer on the way; the
        // first one is 4000000001.
        e.index = 4000000000u + n;
        e.call = call;
        e.startedAt = sys_days{year{2026} / 12 / 15} + hours{14} + milliseconds{2000 + n};
        // The first call time is 1234568 microseconds, which loses its last digits if the log
        // keeps only milliseconds.
        e.callTime = microseconds{1234567 + n};
        e.code = 4294967295u - n;
        e.errorText = "Za\u0159\u00EDzen\u00ED " + std::to_string(n);
        e.handle = 10000 + n;
        // Fields that belong to some calls only are filled for those calls and keep their defaults
        // elsewhere; the test compares them for every exchange, so the defaults must come back
        // too.
        if (call == Call::Version) {
            e.version = 100 + n;
            e.shownVersion = "1.0" + std::to_string(n);
        }
        if (call == Call::SetConfig || call == Call::GetConfig)
            e.parameters = {9600 + n, 200 + n, 2 + n};
        if (call == Call::Send) {
            // The last cell sent and one cell of the reply hold the largest 32-bit value, next to
            // small ones and a zero.
            e.sent = {1, 2, 3, 4, 5, 6, 7, 4294967295u};
            e.reply = {57, 0, 4294967295u, 3};
            e.statusRegister = 0x80000003u;
            e.rxStatus = 7;
            e.rxStatusText = "\u010Cek\u00E1";
            e.shown = {"57 0 4294967295 3", "02003039h", "125.30", "\u00E9\t90", {}};
            e.missedBeats = 3;
        }
        // The second reason holds quotation marks, which have to be escaped in the line and
        // restored by the replay.
        e.failures = {"code " + std::to_string(e.code) + " is not 0", "d1 57 is \"odd\""};
        exchanges.push_back(e);
        ++n;
    }
    return exchanges;
}

// Feeds the report directly, with no runner or library behind it, so the values can be extremes
// that need not fit together.
TEST_F(JsonLinesFormat, EveryValueOfAnExchangeOfEveryCallComesBack)
{
    const Sequence sequence = everyKeyOfEveryCall();
    const std::vector<Exchange> exchanges = exchangesOfEveryCall(sequence);
    startLog(sequence, madeUpContext());
    // The run's line must be written first, and each exchange is reported with the step it names.
    for (const Exchange &e : exchanges)
        report.exchangeDone(sequence.steps[e.step - 1], e);
    const std::vector<std::string> lines = log.lines();
    // One line for the start of the run and one for each exchange.
    ASSERT_EQ(lines.size(), 1 + exchanges.size());
    for (const std::string &line : lines)
        EXPECT_NO_THROW(json::parse(line)) << line;
    ASSERT_EQ(replayed(lines), "");
    ASSERT_EQ(told.exchanges.size(), exchanges.size());
    // Matches by position, so the replay must also keep the order in which the exchanges were
    // reported.
    for (std::size_t i = 0; i < exchanges.size(); ++i) {
        const Exchange &sent = exchanges[i], &back = told.exchanges[i];
        SCOPED_TRACE(callName(sent.call));
        EXPECT_EQ(back.entry, sent.entry);
        EXPECT_EQ(back.step, sent.step);
        EXPECT_EQ(back.index, sent.index);
        EXPECT_EQ(back.call, sent.call);
        EXPECT_EQ(back.startedAt, sent.startedAt);
        EXPECT_EQ(back.callTime, sent.callTime);
        EXPECT_EQ(back.code, sent.code);
        EXPECT_EQ(back.errorText, sent.errorText);
        EXPECT_EQ(back.handle, sent.handle);
        EXPECT_EQ(back.version, sent.version);
        EXPECT_EQ(back.shownVersion, sent.shownVersion);
        EXPECT_EQ(back.parameters.baud, sent.parameters.baud);
        EXPECT_EQ(back.parameters.timeout, sent.parameters.timeout);
        EXPECT_EQ(back.parameters.repetitions, sent.parameters.repetitions);
        EXPECT_EQ(back.sent, sent.sent);
        EXPECT_EQ(back.reply, sent.reply);
        EXPECT_EQ(back.statusRegister, sent.statusRegister);
        EXPECT_EQ(back.rxStatus, sent.rxStatus);
        EXPECT_EQ(back.rxStatusText, sent.rxStatusText);
        EXPECT_EQ(back.shown.decimals, sent.shown.decimals);
        EXPECT_EQ(back.shown.dword, sent.shown.dword);
        EXPECT_EQ(back.shown.real, sent.shown.real);
        EXPECT_EQ(back.shown.characters, sent.shown.characters);
        EXPECT_EQ(back.missedBeats, sent.missedBeats);
        EXPECT_EQ(back.failures, sent.failures);
    }
}

TEST_F(JsonLinesFormat, EveryValueOfAStepAndOfTheSummaryComesBack)
{
    const Sequence sequence = everyKeyOfEveryCall();
    StepResult step;
    // The index counts from 1 and so names the same step as steps[4]. The result only points at
    // that step, so the sequence has to outlive it.
    step.index = 5;
    step.step = &sequence.steps[4];
    step.verdict = Verdict::Fail;
    step.exchanges = 4000000001;
    step.failed = 3999999999;
    step.reasons = {"exchange 1: code 10 is not 0", "exchange 2: d1 \"\u010D\""};
    step.moreReasons = 3999999989;
    step.missedBeats = 17;
    // One millisecond short of 24 hours; the summary's duration is one millisecond over, which
    // would come back as 1 ms if it were treated as a time of day.
    step.duration = milliseconds(86399999);
    RunSummary summary;
    summary.name = sequence.name;
    summary.verdict = Verdict::Interrupted;
    // The counts add up: 4 passed, 1 failed and 2 not run make 7.
    summary.steps = 7;
    summary.passed = 4;
    summary.failed = 1;
    summary.notRun = 2;
    summary.exchanges = 4000000010;
    summary.failedExchanges = 3999999999;
    summary.failuresByCode.keep(10, {"Za\u0159\u00EDzen\u00ED neodpov\u00EDd\u00E1", 5});
    // The largest code with an empty text: the entry must come back although there is nothing to
    // show for it.
    summary.failuresByCode.keep(4294967295u, {"", 3999999994});
    // The failures whose codes are not kept one by one: 4096 codes, marked as a lower bound, with
    // 7 failures among them.
    summary.failuresByCode.setOthers({4096, true, 7});
    summary.failedOnLimits = 12;
    summary.missedBeats = 17;
    summary.duration = milliseconds(86400001);
    LibraryExchange done;
    done.entry = LibraryCall::Done;
    done.startedAt = sys_days{year{2027} / 1 / 1} + milliseconds{999};
    done.handle = 10052;
    done.code = 3;
    done.callTime = microseconds{2001};
    summary.closingDone = done;

    startLog(sequence, madeUpContext());
    // No exchange is reported, though the step claims 4000000001 of them; the replay still has to
    // accept the log and give the numbers as written.
    report.stepDone(step);
    report.runDone(summary);
    ASSERT_EQ(replayed(log.lines()), "");
    ASSERT_EQ(told.steps.size(), 1u);
    const StepResult &stepBack = told.steps[0];
    EXPECT_EQ(stepBack.index, step.index);
    // The replayed result points into the replayed sequence, so the names are compared and not the
    // pointers.
    EXPECT_EQ(stepBack.step->name, step.step->name);
    EXPECT_EQ(stepBack.verdict, step.verdict);
    EXPECT_EQ(stepBack.exchanges, step.exchanges);
    EXPECT_EQ(stepBack.failed, step.failed);
    EXPECT_EQ(stepBack.reasons, step.reasons);
    EXPECT_EQ(stepBack.moreReasons, step.moreReasons);
    EXPECT_EQ(stepBack.missedBeats, step.missedBeats);
    EXPECT_EQ(stepBack.duration, step.duration);

    ASSERT_TRUE(told.summary);
    const RunSummary &back = *told.summary;
    EXPECT_EQ(back.name, summary.name);
    EXPECT_EQ(back.verdict, summary.verdict);
    EXPECT_EQ(back.steps, summary.steps);
    EXPECT_EQ(back.passed, summary.passed);
    EXPECT_EQ(back.failed, summary.failed);
    EXPECT_EQ(back.notRun, summary.notRun);
    EXPECT_EQ(back.exchanges, summary.exchanges);
    EXPECT_EQ(back.failedExchanges, summary.failedExchanges);
    ASSERT_EQ(back.failuresByCode.kept().size(), summary.failuresByCode.kept().size());
    for (const auto &[code, failures] : summary.failuresByCode.kept()) {
        // Looks up by code and not by position; at() throws if a code did not come back.
        EXPECT_EQ(back.failuresByCode.kept().at(code).text, failures.text);
        EXPECT_EQ(back.failuresByCode.kept().at(code).count, failures.count);
    }
    EXPECT_EQ(back.failuresByCode.others().codes, 4096u);
    EXPECT_TRUE(back.failuresByCode.others().atLeast);
    EXPECT_EQ(back.failuresByCode.others().count, 7u);
    EXPECT_EQ(back.failedOnLimits, summary.failedOnLimits);
    EXPECT_EQ(back.missedBeats, summary.missedBeats);
    EXPECT_EQ(back.duration, summary.duration);
    ASSERT_TRUE(back.closingDone);
    EXPECT_EQ(back.closingDone->entry, LibraryCall::Done);
    EXPECT_EQ(back.closingDone->startedAt, done.startedAt);
    EXPECT_EQ(back.closingDone->handle, done.handle);
    EXPECT_EQ(back.closingDone->code, done.code);
    EXPECT_EQ(back.closingDone->callTime, done.callTime);
}

// Bytes that are no UTF-8 become U+FFFD, one for each maximal part of a
// sequence that cannot go on, as Python's bytes.decode("utf-8", "replace")
// gives them; everything else, control characters too, comes through.
TEST_F(JsonLinesFormat, TextsThatAreNoUtf8AreReplacedAndTheRestKept)
{
    // ED may only be followed by 80 to 9F, so in ED A0 80 no two bytes belong together and each is
    // replaced; E2 82 is a proper beginning cut short and becomes one U+FFFD.
    const struct
    {
        std::string written;
        // Some literals are split because a hex escape would take a following b as another digit.
        // The text that begins with a NUL is given its length, 12, since it would otherwise end at
        // once.
        std::string read;
    } cases[] = {
        {"a\xFF" "b", "a\uFFFD" "b"},
        {"\xE2\x82", "\uFFFD"},
        {"x\xF0\x9F\x98", "x\uFFFD"},
        {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},
        {"\xC0\xAF", "\uFFFD\uFFFD"},
        {"\xE2\x82\xAC" "ok\x80", "\u20AC" "ok\uFFFD"},
        {"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},
        {std::string("\0\x01\x1F\x7F\"\\/\b\f\n\r\t", 12),
         std::string("\0\x01\x1F\x7F\"\\/\b\f\n\r\t", 12)},
        {"\U0001F600 \u010D", "\U0001F600 \u010D"},
    };
    Sequence sequence;
    for (const auto &c : cases) {
        Step step;
        // Step names carry the cases, so a single line of the log holds all of them.
        step.name = c.written;
        sequence.steps.push_back(step);
    }
    startLog(sequence, madeUpContext());
    const std::vector<std::string> lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    // The parser rejects bytes that are not UTF-8, so the replacing must have been done when the
    // line was written.
    const json run = json::parse(lines[0]);
    ASSERT_EQ(replayed(lines), "");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Both readers must agree on the text, the replay as well as the separate parser.
        EXPECT_EQ(run["steps"][i]["name"].get<std::string>(), cases[i].read) << i;
        EXPECT_EQ(told.sequence.steps.at(i).name, cases[i].read) << i;
    }
}

} // namespace
