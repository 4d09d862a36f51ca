/*
 * Turns a choice of runs into SQL conditions. The constructor decides once, by the DBMS, whether
 * values are read from a temporary table or bound, and add() follows that for each condition.
 * Queries must run on the same connection, since the table belongs to it.
 */
#include "LineChoiceSql.h"

#include <utility>

// Starts with AND, as add()'s conditions do, so the caller's WHERE needs a condition before it.
// Both bounds are included.
std::string startTaken(const std::string &run)
{
    return " AND " + run + ".started_utc_ms BETWEEN " + std::to_string(EarliestStartUtcMs)
           + " AND " + std::to_string(LatestStartUtcMs);
}

ChoiceValues::ChoiceValues(OdbcConnection &connection, const LineChoice &choice)
    : m_choice(choice)
    , m_inTable(connection.dbmsName() == "SQLite")
{
    if (!m_inTable)
        return;
    connection.execute("CREATE TEMP TABLE line_choice (since_ms BIGINT, until_ms BIGINT, "
                       "sequence_name VARCHAR(200), station VARCHAR(200))");
    // One row holds all four values, set or not; filterOf() refers only to the columns of those
    // that are set.
    OdbcStatement insert = connection.prepare("INSERT INTO temp.line_choice VALUES (?, ?, ?, ?)");
    const SqlValue values[] = {choice.sinceUtcMs, choice.untilUtcMs, choice.sequence,
                               choice.station};
    insert.execute(values);
}

RunFilter ChoiceValues::filterOf(const std::string &table, Starts starts) const
{
    RunFilter filter;
    if (starts == Starts::Taken)
        filter.sql = startTaken(table);
    if (m_choice.sinceUtcMs)
        add(filter, table + ".started_utc_ms >= ", "since_ms", *m_choice.sinceUtcMs);
    if (m_choice.untilUtcMs)
        add(filter, table + ".started_utc_ms <= ", "until_ms", *m_choice.untilUtcMs);
    if (m_choice.sequence)
        add(filter, table + ".sequence_name = ", "sequence_name", *m_choice.sequence);
    if (m_choice.station)
        add(filter, table + ".station = ", "station", *m_choice.station);
    return filter;
}

// Leaves out the earliest start, sequence, station and startTaken(), so runs from before the
// choice remain.
RunFilter ChoiceValues::untilFilter(const std::string &run) const
{
    RunFilter filter;
    if (m_choice.untilUtcMs)
        add(filter, run + ".started_utc_ms <= ", "until_ms", *m_choice.untilUtcMs);
    return filter;
}

// A since of 1000 on table r gives " AND r.started_utc_ms >= (SELECT since_ms FROM
// temp.line_choice)" on SQLite; elsewhere it ends in "?" and 1000 joins the values, in the order
// of the marks.
template<typename Value>
void ChoiceValues::add(RunFilter &filter, const std::string &condition, const char *column,
                       const Value &value) const
{
    if (m_inTable) {
        filter.sql += " AND " + condition + "(SELECT " + column + " FROM temp.line_choice)";
    } else {
        filter.sql += " AND " + condition + "?";
        filter.values.emplace_back(std::in_place_type<std::optional<Value>>, value);
    }
}
