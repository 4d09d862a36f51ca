/*
 * Makes the tables that runs are stored into and tells which version a database holds.
 * prepareResultsSchema() drives the work: makeMissingTables() reads the stored version, looks for
 * each table that resultsTables() lists, and creates the absent ones with the version's row in one
 * transaction. The definitions are built once and shared from then on. cutToColumn() touches no
 * database; it fits a text to the lengths the definitions are written with.
 */
#include "ResultsSchema.h"

#include "OdbcError.h"

#include <vector>

namespace {

using namespace ColumnLength;

std::string varchar(std::size_t length)
{
    return "VARCHAR(" + std::to_string(length) + ")";
}

// Times are ISO 8601 texts with their offset, as the run's computer showed
// them, and UTC milliseconds since 1970 to sort and filter by.
std::vector<ResultsTable> tables()
{
    // One type for the keys and the columns that refer to them: SQL Server refuses a foreign key
    // whose type or length differs from the key's.
    const std::string id = varchar(Id);
    const std::string callTimes = "call_min_ms DOUBLE PRECISION, call_median_ms DOUBLE PRECISION, "
                                  "call_p99_ms DOUBLE PRECISION, call_max_ms DOUBLE PRECISION";
    // A plain CREATE TABLE, without IF NOT EXISTS, fails when another runner was quicker, and
    // prepareResultsSchema() counts on that failure to look again. The column names are those
    // RunRows.cpp lists, so a change here needs the same change there.
    return {
        {"schema_version", "CREATE TABLE schema_version (version BIGINT NOT NULL PRIMARY KEY)"},
        {"runs",
         "CREATE TABLE runs (run_id " + id + " NOT NULL PRIMARY KEY, runner_version " + varchar(Key)
             + ", command_line " + varchar(List) + ", started_at " + varchar(Key)
             + ", started_utc_ms BIGINT, ended_at " + varchar(Key)
             + ", ended_utc_ms BIGINT, sequence_name " + varchar(Name) + ", sequence_file "
             + varchar(Text) + ", sequence_sha256 " + varchar(64) + ", parameters " + varchar(List)
             + ", unit " + varchar(Name) + ", operator_name " + varchar(Name) + ", station "
             + varchar(Name) + ", library " + varchar(Text) + ", verdict " + varchar(Word)
             + ", steps BIGINT, passed BIGINT, failed BIGINT, not_run BIGINT, passed_on_retry "
               "BIGINT, exchanges BIGINT, failed_exchanges BIGINT, failed_on_limits BIGINT, "
               "missed_beats BIGINT, duration_s DOUBLE PRECISION, call_mean_ms DOUBLE PRECISION, "
             + callTimes + ", first_failure " + varchar(Text) + ")"},
        {"steps",
         "CREATE TABLE steps (step_id " + id + " NOT NULL PRIMARY KEY, run_id " + id
             + " NOT NULL REFERENCES runs (run_id), step_number BIGINT, part " + varchar(Word)
             + ", step_name " + varchar(Name) + ", call_kind " + varchar(Word)
             + ", attempt BIGINT, last_attempt SMALLINT, verdict " + varchar(Word)
             + ", exchanges BIGINT, failed BIGINT, not_made BIGINT, more_reasons BIGINT, "
               "missed_beats BIGINT, duration_s DOUBLE PRECISION, waited_s DOUBLE PRECISION, "
             + callTimes + ")"},
        {"measurements",
         "CREATE TABLE measurements (measurement_id " + id + " NOT NULL PRIMARY KEY, step_id " + id
             + " NOT NULL REFERENCES steps (step_id), run_id " + id
             + " NOT NULL REFERENCES runs (run_id), position BIGINT, key_name " + varchar(Key)
             + ", name " + varchar(Name) + ", unit " + varchar(Key)
             + ", decimals BIGINT, value_count BIGINT, min_value DOUBLE PRECISION, mean_value "
               "DOUBLE PRECISION, max_value DOUBLE PRECISION, sd DOUBLE PRECISION, low_limit "
               "DOUBLE PRECISION, high_limit DOUBLE PRECISION, missed BIGINT, cpk DOUBLE "
               "PRECISION)"},
        {"failures",
         "CREATE TABLE failures (failure_id " + id + " NOT NULL PRIMARY KEY, step_id " + id
             + " NOT NULL REFERENCES steps (step_id), run_id " + id
             + " NOT NULL REFERENCES runs (run_id), kind " + varchar(Word) + ", code BIGINT, "
             + "code_text " + varchar(Text) + ", exchanges BIGINT)"},
    };
}

void makeMissingTables(OdbcConnection &connection)
{
    const std::optional<int64_t> version = storedResultsVersion(connection);
    // Checked before the first write, so a newer database is left as it was found.
    if (version && *version > ResultsSchemaVersion)
        throw NewerResultsSchema(*version);
    std::vector<const ResultsTable *> missing;
    for (const ResultsTable &table : resultsTables())
        if (!connection.hasTable(table.name))
            missing.push_back(&table);
    // All tables may be there with no version row; the row is then still written below.
    if (missing.empty() && version)
        return;
    // The tables and the version's row become visible together at the commit. A throw before it
    // leaves autocommit off and the transaction open, for prepareResultsSchema() to undo.
    connection.setAutocommit(false);
    for (const ResultsTable *table : missing)
        connection.execute(table->definition);
    if (!version) {
        const SqlValue ours[] = {std::optional<int64_t>(ResultsSchemaVersion)};
        connection.prepare("INSERT INTO schema_version (version) VALUES (?)").execute(ours);
    }
    connection.commit();
    connection.setAutocommit(true);
}

} // namespace

std::string cutToColumn(const std::string &text, std::size_t length)
{
    // Characters are counted by their UTF-8 lead bytes.
    std::size_t characters = 0;
    // Where the character numbered LENGTH starts, the place of the mark if one more character
    // follows. "abcde" cut to 4 has 3 here when "e" is met, and gives "abc…"; "abcd" is returned
    // whole. LENGTH is at least 1.
    std::size_t keptBytes = 0;
    constexpr std::string_view Mark = "…";
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Bytes of the form 10xxxxxx continue a character, so the cut falls on a first byte and
        // splits none.
        if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
            continue;
        ++characters;
        if (characters == length)
            keptBytes = at;
        if (characters > length)
            return text.substr(0, keptBytes) + std::string(Mark);
    }
    return text;
}

std::optional<int64_t> storedResultsVersion(OdbcConnection &connection)
{
    if (!connection.hasTable("schema_version"))
        return std::nullopt;
    // MAX over an empty table still gives one row, holding NULL.
    OdbcStatement query = connection.prepare("SELECT MAX(version) FROM schema_version");
    query.execute({});
    std::optional<int64_t> version;
    if (query.fetch())
        version = query.integer(1);
    // Read to the end, so that no result is left half fetched when the caller goes on to make
    // tables.
    while (query.fetch()) {
    }
    return version;
}

std::span<const ResultsTable> resultsTables()
{
    // Kept until the program ends, so the span and the pointers makeMissingTables() gathers stay
    // valid.
    static const std::vector<ResultsTable> made = tables();
    return made;
}

NewerResultsSchema::NewerResultsSchema(int64_t version)
    : std::runtime_error("its tables are of schema version " + std::to_string(version)
                         + ", newer than this runner's " + std::to_string(ResultsSchemaVersion)
                         + ": store into it with a newer runner"),
      m_version(version)
{
}

void prepareResultsSchema(OdbcConnection &connection)
{
    connection.setAutocommit(true);
    try {
        // NewerResultsSchema is no OdbcError and goes straight to the caller. An OdbcError gets
        // one more try whatever its cause; a second one is passed on.
        makeMissingTables(connection);
    } catch (const OdbcError &) {
        // Another runner made a table between the look and the making: the
        // transaction is undone, and the tables looked for again.
        connection.rollback();
        // After the rollback, since ODBC commits an open transaction when autocommit is turned on.
        connection.setAutocommit(true);
        makeMissingTables(connection);
    }
}
