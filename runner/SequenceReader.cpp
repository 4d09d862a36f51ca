/*
 * Turns TOML text into a Sequence, or into a sorted list of what is wrong with it. Reader::read
 * parses the text and hands each step table to step(), which settles the call first because the
 * allowed keys and the needed values depend on it. Problems from all these levels gather in one
 * TomlValues, so reading goes on past a bad value and one pass can report several. The sequence is
 * given out only when that list ends up empty.
 */
#include "SequenceReader.h"

#include "TomlValues.h"

#include <algorithm>
#include <string>
#include <tuple>

namespace {

// The keys of the file's top; those of a step and of its expect are the
// call kind's.
constexpr std::string_view SequenceKeys[] = {"name", "step"};
// 86,400,000 ms, one day: the upper bound for both a send's interval and a wait's ms.
constexpr int64_t LongestPauseMs = 24LL * 60 * 60 * 1000;

// "a send step", "an init step".
std::string stepOf(Call call)
{
    return std::string(call == Call::Init ? "an " : "a ") + callName(call) + " step";
}

// "version, init, ..., done": every call's name.
std::string callNames()
{
    std::string names;
    for (const CallKind &kind : callKinds())
        names += (names.empty() ? "" : ", ") + std::string(kind.name);
    return names;
}

// Reads a whole sequence, noting every problem with the place it is at.
class Reader
{
public:
    ReadSequence read(std::string_view text, std::string_view fileName);

private:
    std::optional<Step> step(const toml::node &node);
    std::optional<Call> call(const toml::table &table);
    void callValues(const toml::table &table, Step &step);
    void expectations(const toml::table &table, Step &step);

    // Gathers the problems of the whole text and is not emptied between steps, so one Reader
    // serves one text.
    TomlValues m_values;
};

// Gives nothing for a missing, unreadable or unknown call; step() then drops the whole step, since
// no other key can be judged without the call.
std::optional<Call> Reader::call(const toml::table &table)
{
    const toml::node *node = table.get("call");
    if (!node) {
        m_values.problem(table.source(), "a step needs a call: one of " + callNames());
        return std::nullopt;
    }
    const auto name = m_values.text(*node, "call");
    if (!name)
        return std::nullopt;
    for (const CallKind &kind : callKinds())
        if (*name == kind.name)
            return kind.call;
    m_values.problem(node->source(),
                     "unknown call " + quoted(*name) + "; calls are " + callNames());
    return std::nullopt;
}

// The values a call passes, each required where the call needs it.
void Reader::callValues(const toml::table &table, Step &step)
{
    // Notes a missing key at the step's table and returns null, so the caller skips that value and
    // goes on. A step lacking both baud and timeout thus gets two problems in one pass.
    auto required = [&](std::string_view key) -> const toml::node * {
        const toml::node *node = table.get(key);
        if (!node)
            m_values.problem(table.source(), stepOf(step.call) + " needs " + std::string(key));
        return node;
    };
    switch (step.call) {
    case Call::SetConfig:
        // Pairs each key with the field it fills, so the three cells share one rule: required, and
        // 0 in place of a value that cannot be read.
        for (auto [key, value] : {std::tuple{"baud", &step.parameters.baud},
                                  std::tuple{"timeout", &step.parameters.timeout},
                                  std::tuple{"repetitions", &step.parameters.repetitions}})
            if (const toml::node *node = required(key))
                *value = m_values.cell(*node, key).value_or(0);
        break;
    case Call::Send:
        if (const toml::node *node = required("message")) {
            const auto *array = node->as_array();
            // The size must match exactly before the loop below, which indexes the array by the
            // message's own length. The break leaves the whole switch, so count and interval are
            // not looked at until the message has the right shape.
            if (!array || array->size() != step.message.size()) {
                m_values.problem(
                    node->source(),
                    "message must be an array of 8 numbers (Adresa, Funkce, "
                    "Perif., Příkaz, D1 to D4), not "
                        + (array ? std::to_string(array->size()) + " numbers" : typeName(*node)));
                break;
            }
            // Cells are numbered from 1 in the problem text: index 0 is reported as "message cell
            // 1".
            for (std::size_t i = 0; i < step.message.size(); ++i)
                step.message[i]
                    = m_values.cell(*array->get(i), "message cell " + std::to_string(i + 1))
                          .value_or(0);
        }
        // Optional, unlike the message: without the key the step keeps its default. The range
        // starts at 1 because a send step sends its first message unconditionally.
        if (const toml::node *node = table.get("count"))
            step.count = m_values.count(*node, "count", 1, LargestCell).value_or(1);
        if (const toml::node *node = table.get("interval"))
            step.interval = std::chrono::milliseconds(
                m_values.count(*node, "interval", 0, LongestPauseMs).value_or(0));
        break;
    case Call::Wait:
        if (const toml::node *node = required("ms"))
            step.wait = std::chrono::milliseconds(
                m_values.count(*node, "ms", 0, LongestPauseMs).value_or(0));
        break;
    default: break;
    }
}

// Overwrites only the limits whose keys are present; the others keep the defaults of Expectations.
// A key that matches no branch changes nothing here, as checkKeys has already been given the list
// of allowed ones.
void Reader::expectations(const toml::table &table, Step &step)
{
    const toml::node *node = table.get("expect");
    const Keys expectKeys = callKind(step.call).expectKeys;
    // An expect the step does not take is already a problem of the step.
    if (!node || expectKeys.empty())
        return;
    const auto *expect = node->as_table();
    if (!expect) {
        m_values.problem(node->source(), "expect must be a table, not " + typeName(*node));
        return;
    }
    m_values.checkKeys(*expect, "the expect of " + stepOf(step.call), {expectKeys});
    Expectations &e = step.expect;
    for (auto &&[key, value] : *expect) {
        const std::string_view name = key.str();
        // The data keys map to an index by their digit: "d3" gives '3' - '1' = 2, so it fills
        // data[2]. The range test on the digit keeps the index within 0 to 3. An unreadable code
        // leaves the default limit in place.
        if (name == "code")
            e.code = m_values.cellLimit(value, "code").value_or(e.code);
        else if (name == "max_ms")
            e.maxMs = m_values.number(value, "max_ms");
        else if (name == "max_failed")
            e.maxFailed = m_values.count(value, "max_failed", 0, LargestCell).value_or(0);
        else if (name == "version" || name == "real")
            (name == "version" ? e.version : e.real) = m_values.numberLimit(value, name);
        else if (name == "status")
            e.status = m_values.statusLimit(value);
        else if (name == "string" || name == "dword")
            (name == "string" ? e.characters : e.dword) = m_values.text(value, name);
        else if (name.size() == 2 && name[0] == 'd' && name[1] >= '1' && name[1] <= '4')
            e.data[std::size_t(name[1] - '1')] = m_values.cellLimit(value, name);
        else if (name == "handle")
            e.handle = m_values.cellLimit(value, name);
        else if (name == "baud")
            e.baud = m_values.cellLimit(value, name);
        else if (name == "timeout")
            e.timeout = m_values.cellLimit(value, name);
        else if (name == "repetitions")
            e.repetitions = m_values.cellLimit(value, name);
        else if (name == "rx_status")
            e.rxStatus = m_values.cellLimit(value, name);
    }
}

// Returns nothing only when the node is no table or its call is unusable. Any other problem is
// noted and the step is still returned, so its remaining keys are checked too.
std::optional<Step> Reader::step(const toml::node &node)
{
    const auto *table = node.as_table();
    if (!table) {
        m_values.problem(node.source(), "a step must be a table, not " + typeName(node));
        return std::nullopt;
    }
    const auto called = call(*table);
    if (!called)
        return std::nullopt;
    Step step;
    step.call = *called;
    // Needs step.call to be set already, because the allowed keys come from the call's kind.
    m_values.checkKeys(*table, stepOf(step.call), {callKind(step.call).stepKeys});
    if (const toml::node *name = table->get("name"))
        step.name = m_values.text(*name, "name").value_or("");
    // Only a TOML boolean is taken; the quoted text "true" is reported, not converted.
    if (const toml::node *stop = table->get("stop_on_failure")) {
        if (const auto *flag = stop->as_boolean())
            step.stopOnFailure = flag->get();
        else
            m_values.problem(stop->source(),
                             "stop_on_failure must be true or false, not " + typeName(*stop));
    }
    callValues(*table, step);
    expectations(*table, step);
    return step;
}

ReadSequence Reader::read(std::string_view text, std::string_view fileName)
{
    Sequence sequence;
    try {
        // A syntax error throws out of here before any check has run, so it is then the only
        // problem reported.
        const toml::table document = toml::parse(text, fileName);
        m_values.checkKeys(document, "the sequence", {SequenceKeys});
        if (const toml::node *name = document.get("name"))
            sequence.name = m_values.text(*name, "name").value_or("");
        const toml::node *steps = document.get("step");
        const toml::array *array = steps ? steps->as_array() : nullptr;
        if (steps && !steps->is_array_of_tables())
            m_values.problem(steps->source(), "step must be an array of tables, written [[step]]");
        else if (!array || array->empty())
            m_values.problem(document.source(), "the sequence has no [[step]]");
        // The array is tested before steps is used, since a text without step leaves both null. A
        // step that gives nothing is left out and the loop goes on to the next, to find its
        // problems as well.
        for (std::size_t i = 0; array && steps->is_array_of_tables() && i < array->size(); ++i)
            if (auto read = step(*array->get(i)))
                sequence.steps.push_back(std::move(*read));
    } catch (const toml::parse_error &error) {
        m_values.problem(error.source(), oneLine(error.description()));
    }
    std::vector<Problem> problems = m_values.problems();
    std::stable_sort(problems.begin(), problems.end(), [](const Problem &a, const Problem &b) {
        return std::tie(a.where.line, a.where.column) < std::tie(b.where.line, b.where.column);
    });
    ReadSequence result;
    for (const Problem &p : problems)
        result.problems.push_back(std::string(fileName) + ":" + std::to_string(p.where.line) + ":"
                                  + std::to_string(p.where.column) + ": " + p.text);
    // The result holds either problems or a sequence, never both.
    if (result.problems.empty())
        result.sequence = std::move(sequence);
    return result;
}

} // namespace

// A new Reader for each text keeps the problems of one from showing up in the next.
ReadSequence readSequence(std::string_view text, std::string_view fileName)
{
    return Reader().read(text, fileName);
}
