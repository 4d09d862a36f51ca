/*
 * Turns nodes of a parsed TOML document into the limits, numbers and texts an expectation holds.
 * expected() picks a reader by the key's form, and the table readers check the keys and read each
 * field through whole(), cell(), count(), number() or text(). A reader that refuses a value notes
 * a problem and returns nothing. Notes about a node go through problem(), which consults m_places
 * and m_refused, so place() and refuse() affect only what is read after them.
 */
#include "TomlValues.h"

#include "NumberField.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace {

constexpr std::string_view LimitKeys[] = {"min", "max"};
constexpr std::string_view StatusKeys[] = {"mask", "equals"};
// What a measurement's table may say beyond its limits, by what it measures.
constexpr std::string_view MeasurementKeys[] = {"name", "unit", "decimals"};
constexpr std::string_view ScalableKeys[] = {"name", "unit", "decimals", "scale", "offset"};
constexpr std::string_view SignedScalableKeys[] = {"name",  "unit",   "decimals",
                                                   "scale", "offset", "signed"};
// A call time is in ms and has no other unit, and no least time.
constexpr std::string_view CallTimeMaxKeys[] = {"max"};
constexpr std::string_view CallTimeKeys[] = {"name", "decimals"};

// Both checkKeys(), which refuses other keys, and measurement(), which skips them, take their list
// from here. With two lists, a key could be allowed and then silently ignored.
Keys measurementKeysOf(const ExpectationKey &key)
{
    // Tested before the switch, so that a call time gets its own keys whatever its measured says.
    if (key.form == KeyForm::CallTimeMax)
        return CallTimeKeys;
    switch (key.measured) {
    case Measured::SignedScalable: return SignedScalableKeys;
    case Measured::Scalable: return ScalableKeys;
    case Measured::Plain:
    // Grouped with Plain to complete the switch: expected() sends a limit key that measures
    // nothing past measuredLimit().
    case Measured::No: break;
    }
    return MeasurementKeys;
}

} // namespace

// Each answer carries its article, to end a sentence such as "status mask must be a string, not an
// integer".
std::string typeName(const toml::node &node)
{
    switch (node.type()) {
    case toml::node_type::table: return "a table";
    case toml::node_type::array: return "an array";
    case toml::node_type::string: return "a string";
    case toml::node_type::integer: return "an integer";
    case toml::node_type::floating_point: return "a float";
    case toml::node_type::boolean: return "a boolean";
    // Stands for toml++'s separate date, time and date-time nodes.
    default: return "a date or time";
    }
}

void TomlValues::problem(const toml::node &node, std::string text)
{
    // Only the note is dropped. The reader that called still returns nothing, so the value stays
    // refused.
    if (m_refused.contains(&node))
        return;
    const auto placed = m_places.find(&node);
    if (placed == m_places.end())
        return problem(node.source(), std::move(text));
    // With setBy "X" the text ends in " (the value of X)", since the place alone shows the use and
    // not the origin.
    if (!placed->second.setBy.empty())
        text += " (the value of " + placed->second.setBy + ")";
    problem(placed->second.where, std::move(text));
}

void TomlValues::place(const toml::node &node, const toml::source_region &where,
                       std::string setBy)
{
    // The last place wins, so a value used twice is reported at the use placed most recently. The
    // key is the node's address: the document must stay alive and unmoved while its nodes are
    // read.
    m_places[&node] = {where, std::move(setBy)};
}

void TomlValues::refuse(const toml::node &node, std::string text)
{
    // Must come before the insert: once the node is in m_refused, problem() would drop this very
    // note.
    problem(node, std::move(text));
    m_refused.insert(&node);
}

void TomlValues::checkKeys(const toml::table &table, std::string_view what,
                       std::initializer_list<Keys> allowed)
{
    // The lists are joined in the order given, which is also the order the problem shows: "it
    // takes min, max, name, unit, decimals".
    std::vector<std::string_view> all;
    for (Keys keys : allowed)
        all.insert(all.end(), keys.begin(), keys.end());
    for (auto &&[key, node] : table) {
        if (std::find(all.begin(), all.end(), key.str()) == all.end()) {
            std::string list;
            for (std::string_view known : all)
                list += (list.empty() ? "" : ", ") + std::string(known);
            // Noted at the key rather than its value, through the overload that takes a source
            // region, so neither m_places nor m_refused plays a part. The loop goes on, and each
            // unknown key gets its own note.
            problem(key.source(), "unknown key " + quoted(key.str()) + " in " + std::string(what)
                                      + "; it takes " + list);
        }
    }
}

// A whole number as the file writes it: a TOML integer, or a text written
// the number field's way. A text is read at any size, so that "2147483648"
// and 2147483648 are one value, and "0x1FFFFFFFF" is out of range as its
// integer is, where the field itself would call both no number at all.
std::optional<int64_t> TomlValues::whole(const toml::node &node, std::string_view what,
                                         int64_t min, int64_t max, std::string_view range)
{
    // The number as the problem shows it: an integer in decimal, a text quoted as it was written.
    std::string shown;
    std::optional<int64_t> value;
    if (const auto *integer = node.as_integer()) {
        value = integer->get();
        shown = std::to_string(*value);
    } else if (const auto *string = node.as_string()) {
        const auto written = readWrittenNumber(std::string_view(string->get()));
        // Not a number at all, which gets its own message; a number that is merely too large goes
        // on to the range check.
        if (!written) {
            problem(node, std::string(what) + " " + quoted(string->get())
                                       + " is not a number: decimal, or hexadecimal after $, x "
                                         "or 0x");
            return std::nullopt;
        }
        constexpr uint64_t largest = std::numeric_limits<int64_t>::max();
        // A magnitude that is absent or above 9223372036854775807 leaves value empty, and so ends
        // as out of range below. The bound also keeps both the cast and the negation from
        // overflowing.
        if (written->magnitude && *written->magnitude <= largest) {
            const auto magnitude = static_cast<int64_t>(*written->magnitude);
            value = written->negative ? -magnitude : magnitude;
        }
        shown = quoted(string->get());
    }
    // Both bounds are inclusive. For a cell, "0x1FFFFFFFF" is 8589934591, above 4294967295, and is
    // refused.
    if (value && *value >= min && *value <= max)
        return value;
    problem(node,
            std::string(what) + " " + shown + " is out of range: " + std::string(range));
    return std::nullopt;
}

// A cell the library is given or gives back: a number within 32 bits, a
// negative one as its 32-bit pattern, as the window sends it.
std::optional<uint32_t> TomlValues::cell(const toml::node &node, std::string_view what)
{
    // Other types are refused here by name, so that whole() gets only an integer or a string.
    if (!node.is_integer() && !node.is_string()) {
        problem(node,
                std::string(what) + " must be an integer or a number text, not " + typeName(node));
        return std::nullopt;
    }
    // The range joins the signed and the unsigned 32-bit one, so -1 and 4294967295 are both taken.
    const auto value = whole(node, what, std::numeric_limits<int32_t>::min(), LargestCell,
                             "a cell holds -2147483648 to 4294967295");
    // The cast wraps modulo 2^32: -1 becomes 4294967295 and -2147483648 becomes 2147483648.
    return value ? std::optional<uint32_t>(static_cast<uint32_t>(*value)) : std::nullopt;
}

// MIN must not be negative, as the result is cast to unsigned and a negative count would turn
// huge. Both calls here pass 0.
std::optional<uint64_t> TomlValues::count(const toml::node &node, std::string_view what,
                                          int64_t min, int64_t max)
{
    if (!node.is_integer() && !node.is_string()) {
        problem(node, std::string(what) + " must be an integer, not " + typeName(node));
        return std::nullopt;
    }
    const auto value
        = whole(node, what, min, max, std::to_string(min) + " to " + std::to_string(max));
    return value ? std::optional<uint64_t>(static_cast<uint64_t>(*value)) : std::nullopt;
}

std::optional<double> TomlValues::number(const toml::node &node, std::string_view what)
{
    // An integer is taken too, so that 5 and 5.0 mean the same; a number text such as "5" is not.
    if (const auto *integer = node.as_integer())
        return static_cast<double>(integer->get());
    if (const auto *floating = node.as_floating_point()) {
        // TOML can write inf and nan. A nan compares false with everything, and would slip past
        // the check in limit() that the min is not above the max.
        if (std::isfinite(floating->get()))
            return floating->get();
        problem(node, std::string(what) + " must be a finite number");
        return std::nullopt;
    }
    problem(node, std::string(what) + " must be a number, not " + typeName(node));
    return std::nullopt;
}

// An empty string is a valid text here; measurement() refuses one itself where a name must not be
// empty.
std::optional<std::string> TomlValues::text(const toml::node &node, std::string_view what)
{
    if (const auto *string = node.as_string())
        return string->get();
    problem(node, std::string(what) + " must be a string, not " + typeName(node));
    return std::nullopt;
}

// An exact value, or a table of a min, a max or both.
template <typename ReadEnd>
std::optional<Limit> TomlValues::limit(const toml::node &node, std::string_view what,
                                       ReadEnd readEnd, std::initializer_list<Keys> allowed)
{
    const auto *table = node.as_table();
    if (!table) {
        // A value that is no table is the exact value. A cell's 32 bits fit a double without
        // rounding.
        const auto value = readEnd(node, what);
        return value ? std::optional<Limit>(Limit{double(*value), {}, {}}) : std::nullopt;
    }
    const std::string name(what);
    // An unknown key only adds a problem, and the limit may still be returned: a value coming back
    // does not mean that problems() is empty.
    checkKeys(*table, name, allowed);
    Limit limit;
    bool readable = true;
    // Each key is paired with the field it fills. The loop does not stop at an unreadable min, so
    // a bad max is reported in the same pass.
    for (auto [key, end] : {std::tuple{"min", &limit.min}, std::tuple{"max", &limit.max}}) {
        if (const toml::node *given = table->get(key)) {
            const auto value = readEnd(*given, name + " " + key);
            readable = readable && value;
            if (value)
                *end = double(*value);
        }
    }
    // Checked first, as an unreadable end was left unset: a lone max that failed would otherwise
    // also be told that it needs a min, a max or both.
    if (!readable)
        return std::nullopt;
    if (!limit.min && !limit.max) {
        problem(node, name + " needs a min, a max or both");
        return std::nullopt;
    }
    // Equal ends pass, as a range of one value.
    if (limit.min && limit.max && *limit.min > *limit.max) {
        problem(node, name + " has its min above its max");
        return std::nullopt;
    }
    return limit;
}

// The ends are compared as unsigned patterns: a min of -1 is 4294967295, so with a max of 5 it is
// refused as above its max.
std::optional<Limit> TomlValues::cellLimit(const toml::node &node, std::string_view what)
{
    return limit(
        node, what, [this](const toml::node &n, std::string_view w) { return cell(n, w); },
        {LimitKeys});
}

std::optional<Limit> TomlValues::numberLimit(const toml::node &node, std::string_view what)
{
    return limit(
        node, what, [this](const toml::node &n, std::string_view w) { return number(n, w); },
        {LimitKeys});
}

// Reads every field before it answers, so that several bad fields are reported together, and
// returns nothing if one was refused. Unknown keys are left to the caller's checkKeys().
std::optional<Measurement> TomlValues::measurement(const toml::table &table,
                                                   const ExpectationKey &key)
{
    const std::string what(key.name);
    Measurement measurement;
    bool readable = true;
    // A field the key does not take is refused as an unknown key alone,
    // whatever its value.
    const Keys taken = measurementKeysOf(key);
    auto read = [&](const char *field, auto readValue) {
        if (std::find(taken.begin(), taken.end(), field) == taken.end())
            return;
        // An absent field keeps the default of Measurement and counts as readable.
        if (const toml::node *given = table.get(field)) {
            // Kept in a variable of its own so that the reader runs even after an earlier field
            // failed; inside the && it would be skipped.
            const bool valueRead = readValue(*given, what + " " + field);
            readable = readable && valueRead;
        }
    };
    read("name", [&](const toml::node &node, const std::string &name) {
        const auto text = this->text(node, name);
        if (text && text->empty())
            problem(node, name + " must not be empty: without a name, a measurement is called "
                                 "by its key");
        if (text && !text->empty())
            measurement.name = *text;
        return text && !text->empty();
    });
    read("unit", [&](const toml::node &node, const std::string &name) {
        const auto text = this->text(node, name);
        // An empty unit is accepted, unlike an empty name.
        if (text)
            measurement.unit = *text;
        return text.has_value();
    });
    read("decimals", [&](const toml::node &node, const std::string &name) {
        // The range is checked before the value is narrowed to int.
        const auto decimals = count(node, name, 0, MostDecimals);
        if (decimals)
            measurement.decimals = int(*decimals);
        return decimals.has_value();
    });
    read("scale", [&](const toml::node &node, const std::string &name) {
        const auto scale = number(node, name);
        // number() has already noted a value it could not read, so only a zero is reported here.
        if (scale && *scale == 0)
            problem(node, name + " must not be 0, which would make every value the offset");
        if (scale && *scale != 0)
            measurement.scale = scale;
        return scale && *scale != 0;
    });
    read("offset", [&](const toml::node &node, const std::string &name) {
        measurement.offset = number(node, name);
        return measurement.offset.has_value();
    });
    read("signed", [&](const toml::node &node, const std::string &name) {
        const auto *flag = node.as_boolean();
        if (!flag)
            problem(node, name + " must be true or false, not " + typeName(node));
        // A value that is no boolean leaves this false, but makes the whole measurement refused.
        measurement.isSigned = flag && flag->get();
        return flag != nullptr;
    });
    return readable ? std::optional(measurement) : std::nullopt;
}

std::optional<Limit> TomlValues::measuredLimit(const toml::node &node, const ExpectationKey &key,
                                               Measurement &measurement)
{
    const auto *table = node.as_table();
    // Without a table there is nothing to name or scale, and the caller's measurement is left as
    // it was.
    if (!table)
        return key.form == KeyForm::CellLimit ? cellLimit(node, key.name)
                                              : numberLimit(node, key.name);
    const std::optional<Measurement> read = this->measurement(*table, key);
    if (!read)
        return std::nullopt;
    // Must be set before limit() runs: readEnd looks at it to decide how each end is read. It
    // stays set even if the limits are then refused.
    measurement = *read;
    // A scaled value's limits are in its unit, any number; a signed cell's
    // within its 32 bits. A table holds no exact value, so a scaled one is
    // held to a range only: an exact value after a multiplication is one no
    // double may meet.
    const auto readEnd = [&](const toml::node &n, std::string_view w) -> std::optional<double> {
        // Scaling goes before the sign, so a signed value with scale 0.1 may have a min of -12.5,
        // which no cell could hold.
        if (measurement.scaled() || key.form == KeyForm::ShownLimit)
            return number(n, w);
        // A signed end keeps its sign: min -1 with max 5 is a proper range here, where cellLimit()
        // would refuse it.
        if (measurement.isSigned) {
            const auto value = whole(n, w, std::numeric_limits<int32_t>::min(),
                                     std::numeric_limits<int32_t>::max(),
                                     "a signed cell holds -2147483648 to 2147483647");
            return value ? std::optional<double>(double(*value)) : std::nullopt;
        }
        const auto value = cell(n, w);
        return value ? std::optional<double>(double(*value)) : std::nullopt;
    };
    return limit(node, key.name, readEnd, {LimitKeys, measurementKeysOf(key)});
}

// A call time's most, alone or in a table with the measurement's name.
std::optional<double> TomlValues::callTimeMax(const toml::node &node, const ExpectationKey &key,
                                              Measurement &measurement)
{
    const auto *table = node.as_table();
    if (!table)
        return number(node, key.name);
    const std::string what(key.name);
    // A min is refused here as an unknown key.
    checkKeys(*table, what, {CallTimeMaxKeys, measurementKeysOf(key)});
    const std::optional<Measurement> read = this->measurement(*table, key);
    const toml::node *max = table->get("max");
    if (!max) {
        problem(node, what + " needs its max");
        return std::nullopt;
    }
    // Read before the test of the measurement, so that a bad name and a bad max are both reported.
    const auto most = number(*max, what + " max");
    if (!read || !most)
        return std::nullopt;
    measurement = *read;
    return most;
}

std::optional<StatusLimit> TomlValues::statusLimit(const toml::node &node)
{
    const auto *table = node.as_table();
    if (!table) {
        const auto value = cell(node, "status");
        // With a full mask, all 32 bits of the status must equal the value.
        return value ? std::optional<StatusLimit>(StatusLimit{0xFFFFFFFF, *value}) : std::nullopt;
    }
    checkKeys(*table, "status", {StatusKeys});
    StatusLimit limit;
    const toml::node *equals = table->get("equals");
    if (!equals) {
        problem(node, "status needs equals, and may have a mask");
        return std::nullopt;
    }
    const auto bits = cell(*equals, "status equals");
    // Starts as the default mask of StatusLimit. A mask that is given but unreadable replaces it
    // with nothing, so the status is refused rather than checked with the default.
    std::optional<uint32_t> mask = limit.mask;
    if (const toml::node *given = table->get("mask"))
        mask = cell(*given, "status mask");
    if (!bits || !mask)
        return std::nullopt;
    return StatusLimit{*mask, *bits};
}


std::optional<Expected> TomlValues::expected(const ExpectationKey &key, const toml::node &node,
                                             Measurement &measurement)
{
    // Each form's value as the form holds it, or none where it is refused,
    // as it is where no exchange could meet it.
    auto held = [&](const auto &read) -> std::optional<Expected> {
        if (!read)
            return std::nullopt;
        Expected value(*read);
        // The check is optional for a key. Its sentence, when not empty, becomes the problem, and
        // the value is dropped although it was read correctly.
        if (key.unmeetable)
            if (const std::string why = key.unmeetable(value); !why.empty()) {
                problem(node, why);
                return std::nullopt;
            }
        return value;
    };
    switch (key.form) {
    case KeyForm::CellLimit:
    case KeyForm::ShownLimit:
        // A key that measures nothing takes only min and max in its table, so a name or unit there
        // is an unknown key.
        if (key.measured != Measured::No)
            return held(measuredLimit(node, key, measurement));
        return held(key.form == KeyForm::CellLimit ? cellLimit(node, key.name)
                                                   : numberLimit(node, key.name));
    case KeyForm::StatusBits: return held(statusLimit(node));
    case KeyForm::ShownText: return held(text(node, key.name));
    case KeyForm::CallTimeMax: return held(callTimeMax(node, key, measurement));
    case KeyForm::FailedMax: return held(count(node, key.name, 0, LargestCell));
    }
    // Each form returns above; this is reached only by a value outside the enum.
    return std::nullopt;
}
