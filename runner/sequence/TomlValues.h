#pragma once

#include "CallKinds.h"
#include "ExpectationKeys.h"
#include "QuotedText.h"
#include "Sequence.h"
#include "TomlLibrary.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <set>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The values of a TOML document as a sequence file holds them, each read
// with a note of every problem and the place it is at, so that one reading
// reports every problem of a file.

// The largest value a library cell holds.
inline constexpr int64_t LargestCell = 0xFFFFFFFF;

// A problem of the file, on one line.
struct Problem
{
    toml::source_position where;
    std::string text;
};

// "an integer", "a table": what a value is, in words.
std::string typeName(const toml::node &node);

class TomlValues
{
public:
    void problem(const toml::source_region &where, std::string text)
    {
        m_problems.push_back({where.begin, std::move(text)});
    }
    // A problem of NODE, at the place it is written: for a parameter's
    // value, the place that uses it. None for a node already refused.
    void problem(const toml::node &node, std::string text);
    const std::vector<Problem> &problems() const { return m_problems; }

    // NODE, a parameter's value, is read at WHERE, where the file uses it;
    // a problem of it names SET_BY too, the option that gave the value, if
    // any.
    void place(const toml::node &node, const toml::source_region &where, std::string setBy);
    // NODE's one problem: anything more read from it follows from this one.
    void refuse(const toml::node &node, std::string text);

    // Notes each key of TABLE that is not among the ALLOWED ones; WHAT names
    // the table in the problem.
    void checkKeys(const toml::table &table, std::string_view what,
                   std::initializer_list<Keys> allowed);
    // WHAT names the value in the problems.
    std::optional<uint32_t> cell(const toml::node &node, std::string_view what);
    std::optional<uint64_t> count(const toml::node &node, std::string_view what, int64_t min,
                                  int64_t max);
    std::optional<double> number(const toml::node &node, std::string_view what);
    std::optional<std::string> text(const toml::node &node, std::string_view what);
    std::optional<Limit> cellLimit(const toml::node &node, std::string_view what);
    std::optional<Limit> numberLimit(const toml::node &node, std::string_view what);
    std::optional<StatusLimit> statusLimit(const toml::node &node);
    // What a step's expect says of KEY, read as the key's form is written;
    // for a measured key, also how its table names and scales it.
    std::optional<Expected> expected(const ExpectationKey &key, const toml::node &node,
                                     Measurement &measurement);

private:
    // A TOML integer or a number text within MIN to MAX; RANGE says that
    // range in the problem of a number outside it.
    std::optional<int64_t> whole(const toml::node &node, std::string_view what, int64_t min,
                                 int64_t max, std::string_view range);
    template<typename ReadEnd>
    std::optional<Limit> limit(const toml::node &node, std::string_view what, ReadEnd readEnd,
                               std::initializer_list<Keys> allowed);
    // The name, unit, decimals, scale, offset and sign TABLE gives KEY.
    std::optional<Measurement> measurement(const toml::table &table, const ExpectationKey &key);
    // A measured key's limits, in its unit when it is scaled.
    std::optional<Limit> measuredLimit(const toml::node &node, const ExpectationKey &key,
                                       Measurement &measurement);
    std::optional<double> callTimeMax(const toml::node &node, const ExpectationKey &key,
                                      Measurement &measurement);

    std::vector<Problem> m_problems;
    struct Place
    {
        toml::source_region where;
        std::string setBy;
    };
    std::map<const toml::node *, Place> m_places;
    std::set<const toml::node *> m_refused;
};
