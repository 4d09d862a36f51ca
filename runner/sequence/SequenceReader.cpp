#include "SequenceReader.h"

#include "MeasuredValue.h"
#include "TomlPreScan.h"
#include "TomlValues.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

namespace {

// The keys of the file's top; those of a step and of its expect are the
// call kind's.
constexpr std::string_view SequenceKeys[] = {"name", "parameters", "messages", "setup", "step",
                                             "cleanup"};
constexpr int64_t LongestPauseMs = 24LL * 60 * 60 * 1000;

// "FILE:LINE:COLUMN: TEXT", as a compiler places its messages.
std::string placed(std::string_view fileName, const toml::source_position &where,
                   const std::string &text)
{
    return std::string(fileName) + ":" + std::to_string(where.line) + ":"
           + std::to_string(where.column) + ": " + text;
}

// Which steps call the library outside a session, step by step: a
// sequence may do so on purpose (a negative test expects the code of a
// call without a session), so it is warned of, not refused.
class SessionWarnings
{
public:
    // What is worth a warning about STEP, numbered INDEX; empty for nothing.
    std::string after(std::size_t index, const Step &step)
    {
        const Call call = step.call;
        const bool outside = !m_open && call != Call::Init && call != Call::Version
                             && call != Call::Wait;
        std::string warning;
        if (outside)
            warning = numberedStep(index, step) + " " + std::string(callName(call))
                      + (m_doneBy ? " comes after the done of " + *m_doneBy
                                  : std::string(" comes before any init"))
                      + ", outside a session";
        if (call == Call::Init)
            m_open = true;
        if (call == Call::Done) {
            m_open = false;
            m_doneBy = numberedStep(index, step);
        }
        return warning;
    }

private:
    bool m_open = false;
    std::optional<std::string> m_doneBy;
};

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

using Message = std::array<uint32_t, 8>;

constexpr std::string_view MessageCells = "8 numbers (Adresa, Funkce, Perif., Příkaz, D1 to D4)";

// A parameter's name is written as a TOML bare key: letters, digits, _ and -.
bool isParameterName(std::string_view name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
               || c == '_' || c == '-';
    });
}

// The name a value uses when it is a text of that name in angle brackets
// and nothing else: "<address>". Angle brackets are in no number the number
// fields read, so "$FF" stays a number and "<address>" a parameter.
std::optional<std::string_view> parameterUsed(const toml::node &node)
{
    const auto *string = node.as_string();
    if (!string)
        return std::nullopt;
    const std::string_view text = string->get();
    if (text.size() < 3 || text.front() != '<' || text.back() != '>'
        || !isParameterName(text.substr(1, text.size() - 2)))
        return std::nullopt;
    return text.substr(1, text.size() - 2);
}

// A value from the command line, read as its default is written: a text
// for a text, and for a number an integer or a float where it is one (a
// float for a float), or else a text, so that a number text ("$FF") is read by the number-field
// rule where it is used and anything else is refused there.
Parameter::Value settingValue(const Parameter::Value &byDefault, const std::string &written)
{
    if (std::holds_alternative<std::string>(byDefault))
        return written;
    const char *end = written.data() + written.size();
    int64_t integer = 0;
    if (const auto read = std::from_chars(written.data(), end, integer);
        read.ec == std::errc() && read.ptr == end
        && !std::holds_alternative<double>(byDefault))
        return integer;
    double number = 0;
    if (const auto read = std::from_chars(written.data(), end, number);
        read.ec == std::errc() && read.ptr == end && std::isfinite(number))
        return number;
    return written;
}

// A sequence without a name of its own is called by its file's name,
// without the folder and ".toml": "meter" for "../examples/meter.toml".
std::string unnamedSequenceName(std::string_view fileName)
{
#ifdef _WIN32
    const std::size_t folder = fileName.find_last_of("/\\");
#else
    const std::size_t folder = fileName.find_last_of('/');
#endif
    std::string_view name = folder == std::string_view::npos ? fileName : fileName.substr(folder + 1);
    if (name.ends_with(".toml") && name.size() > 5)
        name.remove_suffix(5);
    return std::string(name);
}

// "address, count": the names of the map's or the list's entries.
template<typename Named, typename NameOf>
std::string namesOf(const Named &named, NameOf nameOf)
{
    std::string names;
    for (const auto &entry : named)
        names += (names.empty() ? "" : ", ") + std::string(nameOf(entry));
    return names;
}

// Reads a whole sequence, noting every problem with the place it is at.
class Reader
{
public:
    explicit Reader(std::span<const std::string> settings) : m_settings(settings) {}
    ReadSequence read(std::string_view text, std::string_view fileName);

private:
    const toml::table *section(const toml::table &document, std::string_view name);
    void parameters(const toml::table &document);
    void set();
    void useParameters(toml::node &node, bool step);
    void messages(const toml::table &document);
    std::optional<Message> message(const toml::node &node, const std::string &what);
    // "address, count": the parameters' names.
    std::string declared() const
    {
        return namesOf(m_parameters, [](const Parameter &p) { return p.name; });
    }
    std::optional<Step> step(const toml::node &node);
    std::optional<Call> call(const toml::table &table);
    void callValues(const toml::table &table, Step &step);
    void expectations(const toml::table &table, Step &step);
    void measurementNames(const toml::table &expect, const Step &step);
    void partSteps(toml::table &document, const PartKind &part, Sequence &sequence,
                   SessionWarnings &session, std::string_view fileName);

    std::span<const std::string> m_settings;
    std::vector<std::string> m_settingProblems;
    // The option each parameter set on the command line was given by.
    std::map<std::string, std::string, std::less<>> m_setBy;
    std::vector<Parameter> m_parameters;
    // Each named message, or none where its cells are refused.
    std::map<std::string, std::optional<Message>, std::less<>> m_messages;
    TomlValues m_values;
};

// The document's table of that name: none where it has none, or where it
// is no table, which is noted.
const toml::table *Reader::section(const toml::table &document, std::string_view name)
{
    const toml::node *node = document.get(name);
    if (!node)
        return nullptr;
    const auto *table = node->as_table();
    if (!table)
        m_values.problem(*node, std::string(name) + " must be a table, written ["
                                    + std::string(name) + "]");
    return table;
}

void Reader::parameters(const toml::table &document)
{
    const toml::table *table = section(document, "parameters");
    if (!table)
        return;
    // In the file's order, as the reports list them.
    std::vector<std::pair<const toml::key *, const toml::node *>> declared;
    for (auto &&[key, value] : *table)
        declared.emplace_back(&key, &value);
    std::sort(declared.begin(), declared.end(), [](const auto &a, const auto &b) {
        const toml::source_position &x = a.first->source().begin;
        const toml::source_position &y = b.first->source().begin;
        return std::tie(x.line, x.column) < std::tie(y.line, y.column);
    });
    for (const auto &[key, node] : declared) {
        const toml::node &value = *node;
        const std::string name(key->str());
        if (!isParameterName(name))
            m_values.problem(key->source(), "parameter name " + quoted(name)
                                               + " must be letters, digits, _ and -");
        // A parameter refused is still declared, so that its uses and its
        // --set are not refused as well.
        Parameter parameter{name, int64_t(0)};
        if (const auto *integer = value.as_integer())
            parameter.value = integer->get();
        else if (const auto *floating = value.as_floating_point(); floating
                 && std::isfinite(floating->get()))
            parameter.value = floating->get();
        else if (value.is_string() && parameterUsed(value))
            m_values.problem(value, "parameter " + name + " cannot take another's value");
        else if (const auto *string = value.as_string())
            parameter.value = string->get();
        else
            m_values.problem(value, "parameter " + name
                                        + " must be an integer, a finite float or a string, not "
                                        + typeName(value));
        m_parameters.push_back(std::move(parameter));
    }
}

// The command line's values over the defaults: each for a parameter the
// sequence declares, and once.
void Reader::set()
{
    std::map<std::string, std::string, std::less<>> given;
    for (const std::string &setting : m_settings) {
        const std::string option = "--set " + setting;
        if (const std::string problem = settingFormProblem(setting); !problem.empty()) {
            m_settingProblems.push_back(option + ": " + problem);
            continue;
        }
        const std::size_t equals = setting.find('=');
        const std::string name = setting.substr(0, equals);
        if (const auto first = given.find(name); first != given.end()) {
            m_settingProblems.push_back(option + ": parameter " + quoted(name)
                                        + " is set twice, first by --set " + first->second);
            continue;
        }
        given.emplace(name, setting);
        m_setBy[name] = option;
        const auto parameter
            = std::find_if(m_parameters.begin(), m_parameters.end(),
                           [&](const Parameter &declared) { return declared.name == name; });
        if (parameter == m_parameters.end()) {
            m_settingProblems.push_back(
                option + ": the sequence declares no parameter " + quoted(name)
                + (m_parameters.empty() ? "; it declares none" : "; it declares " + declared()));
            continue;
        }
        parameter->value = settingValue(parameter->value, setting.substr(equals + 1));
    }
}

// Puts each parameter's value where NODE, a table or an array, uses it, to
// be read as if written there. A step's name and call are its own texts.
void Reader::useParameters(toml::node &node, bool step)
{
    auto valueFor = [&](const toml::node &use) -> const Parameter * {
        const auto name = parameterUsed(use);
        if (!name)
            return nullptr;
        for (const Parameter &parameter : m_parameters)
            if (parameter.name == *name)
                return &parameter;
        m_values.refuse(use, "unknown parameter " + quoted(*name) + "; "
                                 + (m_parameters.empty()
                                        ? "the sequence declares none in [parameters]"
                                        : "the sequence declares " + declared()));
        return nullptr;
    };
    // WHERE is a copy: the use it was read from is gone once the value is put.
    // The kinds are told apart by hand: put from a generic lambda under
    // std::visit, Clang 14 left toml++'s value members undefined at link time.
    auto placed = [&](const Parameter &parameter, toml::source_region where, auto put) {
        const toml::node *value = nullptr;
        if (const auto *integer = std::get_if<int64_t>(&parameter.value))
            value = put(*integer);
        else if (const auto *number = std::get_if<double>(&parameter.value))
            value = put(*number);
        else
            value = put(std::get<std::string>(parameter.value));
        const auto setBy = m_setBy.find(parameter.name);
        m_values.place(*value, where, setBy == m_setBy.end() ? std::string() : setBy->second);
    };
    if (auto *table = node.as_table()) {
        std::vector<std::pair<std::string, const Parameter *>> uses;
        for (auto &&[key, value] : *table) {
            if (step && (key.str() == "name" || key.str() == "call"))
                continue;
            if (value.is_table() || value.is_array())
                useParameters(value, false);
            else if (const Parameter *parameter = valueFor(value))
                uses.emplace_back(std::string(key.str()), parameter);
        }
        for (const auto &[key, parameter] : uses) {
            const toml::source_region where = table->get(key)->source();
            placed(*parameter, where, [&, key = key](const auto &v) -> const toml::node * {
                table->insert_or_assign(key, v);
                return table->get(key);
            });
        }
    } else if (auto *array = node.as_array()) {
        for (std::size_t i = 0; i < array->size(); ++i) {
            toml::node &value = *array->get(i);
            if (value.is_table() || value.is_array())
                useParameters(value, false);
            else if (const Parameter *parameter = valueFor(value))
                placed(*parameter, value.source(), [&](const auto &v) -> const toml::node * {
                    array->replace(array->cbegin() + std::ptrdiff_t(i), v);
                    return array->get(i);
                });
        }
    }
}

// Eight cells, for a send; WHAT names them in the problems.
std::optional<Message> Reader::message(const toml::node &node, const std::string &what)
{
    const auto *array = node.as_array();
    Message cells{};
    if (!array || array->size() != cells.size()) {
        m_values.problem(node, what + " must be an array of " + std::string(MessageCells) + ", not "
                                   + (array ? std::to_string(array->size()) + " numbers"
                                            : typeName(node)));
        return std::nullopt;
    }
    bool readable = true;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const auto cell = m_values.cell(*array->get(i), what + " cell " + std::to_string(i + 1));
        readable = readable && cell;
        cells[i] = cell.value_or(0);
    }
    return readable ? std::optional<Message>(cells) : std::nullopt;
}

void Reader::messages(const toml::table &document)
{
    const toml::table *table = section(document, "messages");
    if (!table)
        return;
    for (auto &&[key, value] : *table)
        m_messages[std::string(key.str())] = message(value, "message " + quoted(key.str()));
}

std::optional<Call> Reader::call(const toml::table &table)
{
    const toml::node *node = table.get("call");
    if (!node) {
        m_values.problem(table, "a step needs a call: one of " + callNames());
        return std::nullopt;
    }
    const auto name = m_values.text(*node, "call");
    if (!name)
        return std::nullopt;
    for (const CallKind &kind : callKinds())
        if (*name == kind.name)
            return kind.call;
    m_values.problem(*node,
                     "unknown call " + quoted(*name) + "; calls are " + callNames());
    return std::nullopt;
}

// The values a call passes, each required where the call needs it.
void Reader::callValues(const toml::table &table, Step &step)
{
    auto required = [&](std::string_view key) -> const toml::node * {
        const toml::node *node = table.get(key);
        if (!node)
            m_values.problem(table, stepOf(step.call) + " needs " + std::string(key));
        return node;
    };
    switch (step.call) {
    case Call::SetConfig:
        for (auto [key, value] : {std::tuple{"baud", &step.parameters.baud},
                                  std::tuple{"timeout", &step.parameters.timeout},
                                  std::tuple{"repetitions", &step.parameters.repetitions}})
            if (const toml::node *node = required(key))
                *value = m_values.cell(*node, key).value_or(0);
        break;
    case Call::Send:
        if (const toml::node *node = required("message")) {
            if (const auto *name = node->as_string()) {
                const auto named = m_messages.find(name->get());
                if (named == m_messages.end())
                    m_values.problem(
                        *node, "unknown message " + quoted(name->get()) + "; "
                                   + (m_messages.empty()
                                          ? "the sequence names none in [messages]"
                                          : "the sequence names "
                                                + namesOf(m_messages, [](const auto &m) {
                                                      return m.first;
                                                  })));
                else if (named->second)
                    step.message = *named->second;
            } else if (node->is_array()) {
                step.message = message(*node, "message").value_or(Message{});
            } else {
                m_values.problem(*node, "message must be an array of " + std::string(MessageCells)
                                            + " or the name of one in [messages], not "
                                            + typeName(*node));
            }
        }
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
    case Call::Version:
    case Call::Init:
    case Call::GetConfig:
    case Call::Done: break; // they pass nothing of the step's
    }
}

void Reader::expectations(const toml::table &table, Step &step)
{
    const toml::node *node = table.get("expect");
    const auto expectKeys = expectKeysOf(step.call);
    // An expect the step does not take is already a problem of the step.
    if (!node || expectKeys.empty())
        return;
    const auto *expect = node->as_table();
    if (!expect) {
        m_values.problem(*node, "expect must be a table, not " + typeName(*node));
        return;
    }
    m_values.checkKeys(*expect, "the expect of " + stepOf(step.call), {expectKeys});
    for (auto &&[name, value] : *expect) {
        // A key the call does not take is refused above, once.
        const auto key = expectationKeyNamed(name.str());
        if (!key || !ExpectationKeys[*key].calls.has(step.call))
            continue;
        Measurement measurement;
        if (auto expected = m_values.expected(ExpectationKeys[*key], value, measurement))
            step.expect.set(*key, std::move(*expected), std::move(measurement));
    }
    measurementNames(*expect, step);
}

// The reports tell a step's measurements apart by their names.
void Reader::measurementNames(const toml::table &expect, const Step &step)
{
    std::map<std::string, std::string_view> named;
    for (std::size_t key = 0; key < ExpectationKeyCount; ++key) {
        const Measurement *measurement = step.expect.measurement(key);
        if (!measurement)
            continue;
        const std::string name = measurementName(ExpectationKeys[key], *measurement);
        const auto [earlier, first] = named.emplace(name, ExpectationKeys[key].name);
        if (!first)
            m_values.problem(*expect.get(ExpectationKeys[key].name),
                             "two measurements of the step are called " + quoted(name) + ": "
                                 + std::string(earlier->second) + " and "
                                 + std::string(ExpectationKeys[key].name));
    }
}

std::optional<Step> Reader::step(const toml::node &node)
{
    const auto *table = node.as_table();
    if (!table) {
        m_values.problem(node, "a step must be a table, not " + typeName(node));
        return std::nullopt;
    }
    const auto called = call(*table);
    if (!called)
        return std::nullopt;
    Step step;
    step.call = *called;
    m_values.checkKeys(*table, stepOf(step.call), {callKind(step.call).stepKeys});
    if (const toml::node *name = table->get("name"))
        step.name = m_values.text(*name, "name").value_or("");
    if (const toml::node *stop = table->get("stop_on_failure")) {
        if (const auto *flag = stop->as_boolean())
            step.stopOnFailure = flag->get();
        else
            m_values.problem(*stop,
                             "stop_on_failure must be true or false, not " + typeName(*stop));
    }
    if (const toml::node *retry = table->get("retry"))
        step.retry = m_values.count(*retry, "retry", 0, MostRetries).value_or(0);
    callValues(*table, step);
    expectations(*table, step);
    return step;
}

// The steps of PART's array of tables, numbered on from those before.
void Reader::partSteps(toml::table &document, const PartKind &part, Sequence &sequence,
                       SessionWarnings &session, std::string_view fileName)
{
    const std::string tableName(part.tableName);
    toml::node *steps = document.get(tableName);
    // Asked once: the answer looks at every step.
    const bool arrayOfTables = steps && steps->is_array_of_tables();
    toml::array *array = arrayOfTables ? steps->as_array() : nullptr;
    if (steps && !arrayOfTables)
        m_values.problem(*steps, tableName + " must be an array of tables, written [["
                                     + tableName + "]]");
    // Setup and cleanup are for the steps that test the unit.
    else if (part.part == Part::Main && (!array || array->empty()))
        m_values.problem(document, "the sequence has no [[step]]");
    for (std::size_t i = 0; array && i < array->size(); ++i) {
        useParameters(*array->get(i), true);
        if (auto read = step(*array->get(i))) {
            read->part = part.part;
            sequence.steps.push_back(std::move(*read));
            if (std::string warning = session.after(sequence.steps.size(), sequence.steps.back());
                !warning.empty())
                sequence.warnings.push_back(
                    placed(fileName, array->get(i)->source().begin, "warning: " + warning));
        }
    }
}

ReadSequence Reader::read(std::string_view text, std::string_view fileName)
{
    Sequence sequence;
    try {
        // What the parser would crash on rather than report is refused as
        // its own errors are.
        if (const auto refused = preScanProblem(text))
            throw toml::parse_error(refused->text.c_str(),
                                    toml::source_position{toml::source_index(refused->line),
                                                          toml::source_index(refused->column)});
        toml::table document = toml::parse(text, fileName);
        m_values.checkKeys(document, "the sequence", {SequenceKeys});
        parameters(document);
        set();
        if (toml::node *named = document.get("messages"))
            useParameters(*named, false);
        messages(document);
        if (const toml::node *name = document.get("name"))
            sequence.name = m_values.text(*name, "name").value_or("");
        if (sequence.name.empty())
            sequence.name = unnamedSequenceName(fileName);
        SessionWarnings session;
        for (const PartKind &part : PartKinds)
            partSteps(document, part, sequence, session, fileName);
        sequence.parameters = m_parameters;
    } catch (const toml::parse_error &error) {
        m_values.problem(error.source(), oneLine(error.description()));
    }
    std::vector<Problem> problems = m_values.problems();
    std::stable_sort(problems.begin(), problems.end(), [](const Problem &a, const Problem &b) {
        return std::tie(a.where.line, a.where.column) < std::tie(b.where.line, b.where.column);
    });
    ReadSequence result;
    result.problems = m_settingProblems;
    for (const Problem &p : problems)
        result.problems.push_back(placed(fileName, p.where, p.text));
    if (result.problems.empty())
        result.sequence = std::move(sequence);
    return result;
}

} // namespace

std::string settingFormProblem(std::string_view setting)
{
    const std::size_t equals = setting.find('=');
    if (equals == std::string_view::npos || equals == 0)
        return "write it NAME=VALUE";
    return {};
}

ReadSequence readSequence(std::string_view text, std::string_view fileName,
                          std::span<const std::string> settings)
{
    return Reader(settings).read(text, fileName);
}
