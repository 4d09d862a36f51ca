#include "OdbcStatement.h"

#include "OdbcError.h"
#include "OdbcText.h"

#include <iterator>
#include <vector>

namespace {

template <class... Handlers>
struct Overloaded : Handlers...
{
    using Handlers::operator()...;
};

// Spelt out: Clang 14, which builds the fuzzers, deduces no aggregate's
// arguments by itself.
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

} // namespace

OdbcStatement::OdbcStatement(SQLHDBC connection, std::string_view sql)
    : m_handle(allocateOdbc(SQL_HANDLE_STMT, connection, SQL_HANDLE_DBC, "an ODBC statement")),
      m_doing("cannot run " + std::string(sql))
{
    checkOdbc(odbcPrepare(m_handle.get(), sql), "cannot prepare " + std::string(sql),
              SQL_HANDLE_STMT, m_handle.get());
}

void OdbcStatement::execute(std::span<const SqlValue> values)
{
    SQLHSTMT statement = m_handle.get();
    // What the driver reads at SQLExecute: each text's code units and
    // every parameter's length or NULL, alive until then. SQLLEN is the
    // driver manager's own length type, 32 bits on 32-bit Windows.
    std::vector<OdbcText> texts;
    texts.reserve(values.size());
    std::vector<SQLLEN> indicators(values.size());
    SQLFreeStmt(statement, SQL_RESET_PARAMS);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const SQLUSMALLINT position = SQLUSMALLINT(i + 1);
        SQLLEN &indicator = indicators[i];
        const SQLRETURN bound = std::visit(
            Overloaded{
                [&](const std::optional<int64_t> &number) {
                    indicator = number ? SQLLEN(sizeof(int64_t)) : SQLLEN(SQL_NULL_DATA);
                    return SQLBindParameter(statement, position, SQL_PARAM_INPUT, SQL_C_SBIGINT,
                                            SQL_BIGINT, 0, 0,
                                            const_cast<int64_t *>(number ? &*number : nullptr),
                                            0, &indicator);
                },
                [&](const std::optional<double> &number) {
                    indicator = number ? SQLLEN(sizeof(double)) : SQLLEN(SQL_NULL_DATA);
                    return SQLBindParameter(statement, position, SQL_PARAM_INPUT, SQL_C_DOUBLE,
                                            SQL_DOUBLE, 0, 0,
                                            const_cast<double *>(number ? &*number : nullptr),
                                            0, &indicator);
                },
                [&](const std::optional<std::string> &text) {
                    const OdbcText &bound = texts.emplace_back(odbcText(text ? *text : ""));
                    indicator = text ? bound.bytes() : SQLLEN(SQL_NULL_DATA);
                    // A column size of zero is no size to some drivers.
                    const SQLULEN size = std::max<SQLULEN>(bound.units.size(), 1);
                    return SQLBindParameter(statement, position, SQL_PARAM_INPUT, bound.cType,
                                            bound.sqlType, size, 0,
                                            const_cast<OdbcChar *>(bound.units.data()),
                                            bound.bytes(), &indicator);
                },
            },
            values[i]);
        checkOdbc(bound, m_doing, SQL_HANDLE_STMT, statement);
    }
    SQLFreeStmt(statement, SQL_CLOSE);
    const SQLRETURN executed = SQLExecute(statement);
    // A statement that changes no row answers NO_DATA.
    if (executed != SQL_NO_DATA)
        checkOdbc(executed, m_doing, SQL_HANDLE_STMT, statement);
}

bool OdbcStatement::fetch()
{
    const SQLRETURN fetched = SQLFetch(m_handle.get());
    if (fetched == SQL_NO_DATA) {
        SQLFreeStmt(m_handle.get(), SQL_CLOSE);
        return false;
    }
    checkOdbc(fetched, m_doing, SQL_HANDLE_STMT, m_handle.get());
    return true;
}

namespace {

// A column of the row fetched as a value of a fixed size, of ODBC's C type
// C_TYPE; none where it is NULL.
template <typename Value>
std::optional<Value> fixedColumn(SQLHSTMT statement, SQLUSMALLINT column, SQLSMALLINT cType,
                                 const std::string &doing)
{
    Value value{};
    SQLLEN indicator = 0;
    checkOdbc(SQLGetData(statement, column, cType, &value, 0, &indicator), doing,
              SQL_HANDLE_STMT, statement);
    if (indicator == SQL_NULL_DATA)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<int64_t> OdbcStatement::integer(SQLUSMALLINT column)
{
    return fixedColumn<int64_t>(m_handle.get(), column, SQL_C_SBIGINT, m_doing);
}

std::optional<double> OdbcStatement::number(SQLUSMALLINT column)
{
    return fixedColumn<double>(m_handle.get(), column, SQL_C_DOUBLE, m_doing);
}

std::optional<std::string> OdbcStatement::text(SQLUSMALLINT column)
{
    // Read in parts until the driver has no more: each part but the last
    // fills the buffer but for its terminating zero.
    OdbcChar part[1024];
    std::basic_string<OdbcChar> units;
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN got = SQLGetData(m_handle.get(), column, OdbcTextCType, part,
                                         SQLLEN(sizeof part), &indicator);
        if (got == SQL_NO_DATA)
            break;
        checkOdbc(got, m_doing, SQL_HANDLE_STMT, m_handle.get());
        if (indicator == SQL_NULL_DATA)
            return std::nullopt;
        const std::size_t room = std::size(part) - 1;
        const bool more = indicator == SQL_NO_TOTAL
                          || std::size_t(indicator) / sizeof(OdbcChar) > room;
        units.append(part, more ? room : std::size_t(indicator) / sizeof(OdbcChar));
        if (!more)
            break;
    }
    return utf8FromOdbc(units.data(), units.size());
}
