#include "SequenceReader.h"

#include "NumberField.h"

#include "TomlLibrary.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <span>
#include <limits>
#include <string>
#include <tuple>

namespace {

using Keys = std::span<const std::string_view>;

// The keys each table takes.
constexpr std::string_view SequenceKeys[] = {"name", "step"};
constexpr std::string_view StepKeys[] = {"name", "call", "expect", "stop_on_failure"};
constexpr std::string_view SetConfigKeys[] = {"baud", "timeout", "repetitions"};
constexpr std::string_view SendKeys[] = {"message", "count", "interval"};
constexpr std::string_view WaitKeys[] = {"name", "call", "ms"};
constexpr std::string_view CallExpectKeys[] = {"code", "max_ms"};
constexpr std::string_view VersionExpectKeys[] = {"version"};
constexpr std::string_view InitExpectKeys[] = {"handle"};
constexpr std::string_view GetConfigExpectKeys[] = {"baud", "timeout", "repetitions"};
constexpr std::string_view SendExpectKeys[] = {"rx_status", "status", "d1", "d2", "d3", "d4",
                                               "real", "string", "dword", "max_failed"};
constexpr std::string_view LimitKeys[] = {"min", "max"};
constexpr std::string_view StatusKeys[] = {"mask", "equals"};
constexpr int64_t LongestPauseMs = 24LL * 60 * 60 * 1000;
constexpr uint64_t MostCells = std::numeric_limits<uint32_t>::max();

struct Problem
{
    toml::source_position where;
    std::string text;
};

// Every problem takes one line, also where it quotes a text of the file or
// the parser quotes the character it saw: a line break or another control
// character is written as its escape.
std::string oneLine(std::string_view text)
{
    constexpr std::string_view Digits = "0123456789ABCDEF";
    std::string line;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n')
            line += "\\n";
        else if (c == '\r')
            line += "\\r";
        else if (byte < 0x20 || byte == 0x7F)
            line += std::string("\\x") + Digits[byte >> 4] + Digits[byte & 0xF];
        else
            line += c;
    }
    return line;
}

// "a send step", "an init step".
std::string stepOf(Call call)
{
    return std::string(call == Call::Init ? "an " : "a ") + callName(call) + " step";
}

std::string quoted(std::string_view text)
{
    std::string quoted(1, '"');
    quoted += oneLine(text);
    return quoted + '"';
}

std::string typeName(const toml::node &node)
{
    switch (node.type()) {
    case toml::node_type::table: return "a table";
    case toml::node_type::array: return "an array";
    case toml::node_type::string: return "a string";
    case toml::node_type::integer: return "an integer";
    case toml::node_type::floating_point: return "a float";
    case toml::node_type::boolean: return "a boolean";
    default: return "a date or time";
    }
}

// Reads a whole sequence, noting every problem with the place it is at.
class Reader
{
public:
    ReadSequence read(std::string_view text, std::string_view fileName);

private:
    void problem(const toml::source_region &where, std::string text)
    {
        m_problems.push_back({where.begin, std::move(text)});
    }

    void checkKeys(const toml::table &table, std::string_view what,
                   std::initializer_list<Keys> allowed);
    std::optional<uint32_t> cell(const toml::node &node, std::string_view what);
    std::optional<uint64_t> count(const toml::node &node, std::string_view what, int64_t min,
                                  int64_t max);
    std::optional<double> number(const toml::node &node, std::string_view what);
    std::optional<std::string> text(const toml::node &node, std::string_view what);
    template<typename ReadEnd>
    std::optional<Limit> limit(const toml::node &node, std::string_view what, ReadEnd readEnd);
    std::optional<Limit> cellLimit(const toml::node &node, std::string_view what);
    std::optional<Limit> numberLimit(const toml::node &node, std::string_view what);
    std::optional<StatusLimit> statusLimit(const toml::node &node);

    std::optional<Step> step(const toml::node &node);
    std::optional<Call> call(const toml::table &table);
    void callValues(const toml::table &table, Step &step);
    void expectations(const toml::table &table, Step &step);
    Keys expectKeys(Call call) const;

    std::vector<Problem> m_problems;
};

void Reader::checkKeys(const toml::table &table, std::string_view what,
                       std::initializer_list<Keys> allowed)
{
    std::vector<std::string_view> all;
    for (Keys keys : allowed)
        all.insert(all.end(), keys.begin(), keys.end());
    for (auto &&[key, node] : table) {
        if (std::find(all.begin(), all.end(), key.str()) == all.end()) {
            std::string list;
            for (std::string_view known : all)
                list += (list.empty() ? "" : ", ") + std::string(known);
            problem(key.source(), "unknown key " + quoted(key.str()) + " in " + std::string(what)
                                      + "; it takes " + list);
        }
    }
}

// A cell the library is given or gives back: a TOML integer within 32 bits
// (a negative one as its 32-bit pattern, as the window sends it), or a text
// read by the window's number-field rule.
std::optional<uint32_t> Reader::cell(const toml::node &node, std::string_view what)
{
    if (const auto *integer = node.as_integer()) {
        const int64_t value = integer->get();
        if (value >= std::numeric_limits<int32_t>::min() && value <= int64_t(MostCells))
            return static_cast<uint32_t>(value);
        problem(node.source(), std::string(what) + " " + std::to_string(value)
                                   + " is out of range: a cell holds -2147483648 to 4294967295");
        return std::nullopt;
    }
    if (const auto *string = node.as_string()) {
        if (const auto value = readNumberField(std::string_view(string->get())))
            return value;
        problem(node.source(), std::string(what) + " " + quoted(string->get())
                                   + " is not a number: decimal, or hexadecimal after $, x or 0x");
        return std::nullopt;
    }
    problem(node.source(),
            std::string(what) + " must be an integer or a number text, not " + typeName(node));
    return std::nullopt;
}

std::optional<uint64_t> Reader::count(const toml::node &node, std::string_view what, int64_t min,
                                      int64_t max)
{
    int64_t value = 0;
    if (const auto *integer = node.as_integer()) {
        value = integer->get();
    } else if (node.is_string()) {
        const auto read = cell(node, what);
        if (!read)
            return std::nullopt;
        value = *read;
    } else {
        problem(node.source(), std::string(what) + " must be an integer, not " + typeName(node));
        return std::nullopt;
    }
    if (value >= min && value <= max)
        return static_cast<uint64_t>(value);
    problem(node.source(), std::string(what) + " " + std::to_string(value) + " is out of range: "
                               + std::to_string(min) + " to " + std::to_string(max));
    return std::nullopt;
}

std::optional<double> Reader::number(const toml::node &node, std::string_view what)
{
    if (const auto *integer = node.as_integer())
        return static_cast<double>(integer->get());
    if (const auto *floating = node.as_floating_point()) {
        if (std::isfinite(floating->get()))
            return floating->get();
        problem(node.source(), std::string(what) + " must be a finite number");
        return std::nullopt;
    }
    problem(node.source(), std::string(what) + " must be a number, not " + typeName(node));
    return std::nullopt;
}

std::optional<std::string> Reader::text(const toml::node &node, std::string_view what)
{
    if (const auto *string = node.as_string())
        return string->get();
    problem(node.source(), std::string(what) + " must be a string, not " + typeName(node));
    return std::nullopt;
}

// An exact value, or a table of a min, a max or both.
template<typename ReadEnd>
std::optional<Limit> Reader::limit(const toml::node &node, std::string_view what, ReadEnd readEnd)
{
    const auto *table = node.as_table();
    if (!table) {
        const auto value = readEnd(node, what);
        return value ? std::optional<Limit>(Limit{double(*value), {}, {}}) : std::nullopt;
    }
    const std::string name(what);
    checkKeys(*table, name, {LimitKeys});
    Limit limit;
    bool readable = true;
    for (auto [key, end] : {std::tuple{"min", &limit.min}, std::tuple{"max", &limit.max}}) {
        if (const toml::node *given = table->get(key)) {
            const auto value = readEnd(*given, name + " " + key);
            readable = readable && value;
            if (value)
                *end = double(*value);
        }
    }
    if (!readable)
        return std::nullopt;
    if (!limit.min && !limit.max) {
        problem(node.source(), name + " needs a min, a max or both");
        return std::nullopt;
    }
    if (limit.min && limit.max && *limit.min > *limit.max) {
        problem(node.source(), name + " has its min above its max");
        return std::nullopt;
    }
    return limit;
}

std::optional<Limit> Reader::cellLimit(const toml::node &node, std::string_view what)
{
    return limit(node, what, [this](const toml::node &n, std::string_view w) { return cell(n, w); });
}

std::optional<Limit> Reader::numberLimit(const toml::node &node, std::string_view what)
{
    return limit(node, what, [this](const toml::node &n, std::string_view w) { return number(n, w); });
}

std::optional<StatusLimit> Reader::statusLimit(const toml::node &node)
{
    const auto *table = node.as_table();
    if (!table) {
        const auto value = cell(node, "status");
        return value ? std::optional<StatusLimit>(StatusLimit{0xFFFFFFFF, *value}) : std::nullopt;
    }
    checkKeys(*table, "status", {StatusKeys});
    StatusLimit limit;
    const toml::node *equals = table->get("equals");
    if (!equals) {
        problem(node.source(), "status needs equals, and may have a mask");
        return std::nullopt;
    }
    const auto bits = cell(*equals, "status equals");
    std::optional<uint32_t> mask = limit.mask;
    if (const toml::node *given = table->get("mask"))
        mask = cell(*given, "status mask");
    if (!bits || !mask)
        return std::nullopt;
    return StatusLimit{*mask, *bits};
}

std::optional<Call> Reader::call(const toml::table &table)
{
    const toml::node *node = table.get("call");
    if (!node) {
        problem(table.source(), "a step needs a call: one of version, init, setconfig, getconfig, "
                                "send, wait, done");
        return std::nullopt;
    }
    const auto name = text(*node, "call");
    if (!name)
        return std::nullopt;
    for (Call call : {Call::Version, Call::Init, Call::SetConfig, Call::GetConfig, Call::Send,
                      Call::Wait, Call::Done})
        if (*name == callName(call))
            return call;
    problem(node->source(), "unknown call " + quoted(*name)
                                + "; calls are version, init, setconfig, getconfig, send, wait, done");
    return std::nullopt;
}

Keys Reader::expectKeys(Call call) const
{
    switch (call) {
    case Call::Version: return VersionExpectKeys;
    case Call::Init: return InitExpectKeys;
    case Call::GetConfig: return GetConfigExpectKeys;
    case Call::Send: return SendExpectKeys;
    default: return {};
    }
}

// The values a call passes, each required where the call needs it.
void Reader::callValues(const toml::table &table, Step &step)
{
    auto required = [&](std::string_view key) -> const toml::node * {
        const toml::node *node = table.get(key);
        if (!node)
            problem(table.source(), stepOf(step.call) + " needs " + std::string(key));
        return node;
    };
    switch (step.call) {
    case Call::SetConfig:
        for (auto [key, value] : {std::tuple{"baud", &step.parameters.baud},
                                  std::tuple{"timeout", &step.parameters.timeout},
                                  std::tuple{"repetitions", &step.parameters.repetitions}})
            if (const toml::node *node = required(key))
                *value = cell(*node, key).value_or(0);
        break;
    case Call::Send:
        if (const toml::node *node = required("message")) {
            const auto *array = node->as_array();
            if (!array || array->size() != step.message.size()) {
                problem(node->source(), "message must be an array of 8 numbers (Adresa, Funkce, "
                                        "Perif., Příkaz, D1 to D4), not "
                                            + (array ? std::to_string(array->size()) + " numbers"
                                                     : typeName(*node)));
                break;
            }
            for (std::size_t i = 0; i < step.message.size(); ++i)
                step.message[i] =
                    cell(*array->get(i), "message cell " + std::to_string(i + 1)).value_or(0);
        }
        if (const toml::node *node = table.get("count"))
            step.count = count(*node, "count", 1, MostCells).value_or(1);
        if (const toml::node *node = table.get("interval"))
            step.interval = std::chrono::milliseconds(
                count(*node, "interval", 0, LongestPauseMs).value_or(0));
        break;
    case Call::Wait:
        if (const toml::node *node = required("ms"))
            step.wait = std::chrono::milliseconds(count(*node, "ms", 0, LongestPauseMs).value_or(0));
        break;
    default: break;
    }
}

void Reader::expectations(const toml::table &table, Step &step)
{
    const toml::node *node = table.get("expect");
    if (!node)
        return;
    const auto *expect = node->as_table();
    if (!expect) {
        problem(node->source(), "expect must be a table, not " + typeName(*node));
        return;
    }
    checkKeys(*expect, "the expect of " + stepOf(step.call),
              {CallExpectKeys, expectKeys(step.call)});
    Expectations &e = step.expect;
    for (auto &&[key, value] : *expect) {
        const std::string_view name = key.str();
        if (name == "code")
            e.code = cellLimit(value, "code").value_or(e.code);
        else if (name == "max_ms")
            e.maxMs = number(value, "max_ms");
        else if (name == "max_failed")
            e.maxFailed = count(value, "max_failed", 0, MostCells).value_or(0);
        else if (name == "version" || name == "real")
            (name == "version" ? e.version : e.real) = numberLimit(value, name);
        else if (name == "status")
            e.status = statusLimit(value);
        else if (name == "string" || name == "dword")
            (name == "string" ? e.characters : e.dword) = text(value, name);
        else if (name.size() == 2 && name[0] == 'd' && name[1] >= '1' && name[1] <= '4')
            e.data[std::size_t(name[1] - '1')] = cellLimit(value, name);
        else if (name == "handle")
            e.handle = cellLimit(value, name);
        else if (name == "baud")
            e.baud = cellLimit(value, name);
        else if (name == "timeout")
            e.timeout = cellLimit(value, name);
        else if (name == "repetitions")
            e.repetitions = cellLimit(value, name);
        else if (name == "rx_status")
            e.rxStatus = cellLimit(value, name);
    }
}

std::optional<Step> Reader::step(const toml::node &node)
{
    const auto *table = node.as_table();
    if (!table) {
        problem(node.source(), "a step must be a table, not " + typeName(node));
        return std::nullopt;
    }
    const auto called = call(*table);
    if (!called)
        return std::nullopt;
    Step step;
    step.call = *called;
    const std::string what = stepOf(step.call);
    switch (step.call) {
    case Call::SetConfig: checkKeys(*table, what, {StepKeys, SetConfigKeys}); break;
    case Call::Send: checkKeys(*table, what, {StepKeys, SendKeys}); break;
    case Call::Wait: checkKeys(*table, what, {WaitKeys}); break;
    default: checkKeys(*table, what, {StepKeys}); break;
    }
    if (const toml::node *name = table->get("name"))
        step.name = text(*name, "name").value_or("");
    if (const toml::node *stop = table->get("stop_on_failure")) {
        if (const auto *flag = stop->as_boolean())
            step.stopOnFailure = flag->get();
        else
            problem(stop->source(), "stop_on_failure must be true or false, not " + typeName(*stop));
    }
    callValues(*table, step);
    expectations(*table, step);
    return step;
}

ReadSequence Reader::read(std::string_view text, std::string_view fileName)
{
    Sequence sequence;
    try {
        const toml::table document = toml::parse(text, fileName);
        checkKeys(document, "the sequence", {SequenceKeys});
        if (const toml::node *name = document.get("name"))
            sequence.name = this->text(*name, "name").value_or("");
        const toml::node *steps = document.get("step");
        const toml::array *array = steps ? steps->as_array() : nullptr;
        if (steps && !steps->is_array_of_tables())
            problem(steps->source(), "step must be an array of tables, written [[step]]");
        else if (!array || array->empty())
            problem(document.source(), "the sequence has no [[step]]");
        for (std::size_t i = 0; array && steps->is_array_of_tables() && i < array->size(); ++i)
            if (auto read = step(*array->get(i)))
                sequence.steps.push_back(std::move(*read));
    } catch (const toml::parse_error &error) {
        m_problems.push_back({error.source().begin, oneLine(error.description())});
    }
    std::stable_sort(m_problems.begin(), m_problems.end(), [](const Problem &a, const Problem &b) {
        return std::tie(a.where.line, a.where.column) < std::tie(b.where.line, b.where.column);
    });
    ReadSequence result;
    for (const Problem &p : m_problems)
        result.problems.push_back(std::string(fileName) + ":" + std::to_string(p.where.line) + ":"
                                  + std::to_string(p.where.column) + ": " + p.text);
    if (result.problems.empty())
        result.sequence = std::move(sequence);
    return result;
}

} // namespace

ReadSequence readSequence(std::string_view text, std::string_view fileName)
{
    return Reader().read(text, fileName);
}
