/*
 * Wraps the driver manager's environment and connection handles, and raises failures through
 * checkOdbc with the diagnostics of the handle concerned. An environment must outlive its
 * connections, whose handles are allocated under it. m_connected and m_inTransaction tell the
 * destructor what there is to undo. Prepared statements are left to OdbcStatement, while execute()
 * and hasTable() take a statement handle of their own, freed on leaving even by an exception.
 */
#include "OdbcConnection.h"

#include "OdbcError.h"
#include "OdbcText.h"

#include <algorithm>

namespace {

// SQLTables' result set: TABLE_CAT, TABLE_SCHEM, TABLE_NAME, ...
constexpr SQLUSMALLINT TableNameColumn = 3;

// Folds ASCII letters only, whatever the locale. Names of different lengths are unequal, as
// std::equal is given both ends.
bool equalIgnoringCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return (x >= 'A' && x <= 'Z' ? char(x - 'A' + 'a') : x)
               == (y >= 'A' && y <= 'Z' ? char(y - 'A' + 'a') : y);
    });
}

// A column of plain ASCII, such as a table's name, of the row fetched.
std::string columnText(SQLHSTMT statement, SQLUSMALLINT column, const std::string &doing)
{
    SQLCHAR text[256] = {};
    SQLLEN length = 0;
    checkOdbc(SQLGetData(statement, column, SQL_C_CHAR, text, SQLLEN(sizeof text), &length),
              doing, SQL_HANDLE_STMT, statement);
    // A NULL column becomes an empty text, so a caller cannot tell the two apart.
    if (length == SQL_NULL_DATA)
        return {};
    return reinterpret_cast<const char *>(text);
}

} // namespace

OdbcEnvironment::OdbcEnvironment()
    : m_handle(allocateOdbc(SQL_HANDLE_ENV, SQL_NULL_HANDLE, 0, "an ODBC environment"))
{
    // The version must be set before any connection is allocated under the environment, or the
    // driver manager refuses with a sequence error. The number itself travels in the pointer
    // argument.
    checkOdbc(SQLSetEnvAttr(m_handle.get(), SQL_ATTR_ODBC_VERSION,
                            reinterpret_cast<SQLPOINTER>(SQLULEN(SQL_OV_ODBC3)), 0),
              "cannot ask for ODBC 3", SQL_HANDLE_ENV, m_handle.get());
}

std::vector<std::string> OdbcEnvironment::driverNames() const
{
    std::vector<std::string> names;
    // The first call starts the driver manager's list and the later ones move along it, so the
    // list begins anew each time this is called.
    for (SQLUSMALLINT direction = SQL_FETCH_FIRST;; direction = SQL_FETCH_NEXT) {
        std::optional<std::string> name = odbcNextDriver(m_handle.get(), direction);
        if (!name)
            return names;
        names.push_back(std::move(*name));
    }
}

OdbcConnection::OdbcConnection(const OdbcEnvironment &environment,
                               std::string_view connectionString,
                               std::chrono::seconds loginTimeout)
    : m_handle(allocateOdbc(SQL_HANDLE_DBC, environment.get(), SQL_HANDLE_ENV, "an ODBC connection"))
{
    // Has to come before connecting, as it governs the login itself. ODBC takes whole seconds, and
    // 0 means to wait without limit.
    checkOdbc(SQLSetConnectAttr(m_handle.get(), SQL_ATTR_LOGIN_TIMEOUT,
                                reinterpret_cast<SQLPOINTER>(SQLULEN(loginTimeout.count())), 0),
              "cannot set the login timeout", SQL_HANDLE_DBC, m_handle.get());
    checkOdbc(odbcDriverConnect(m_handle.get(), connectionString), "cannot connect",
              SQL_HANDLE_DBC, m_handle.get());
    // Reached only once connected. When a check above throws, the destructor does not run and
    // m_handle alone frees the handle.
    m_connected = true;
}

OdbcConnection::~OdbcConnection()
{
    // The rollback goes first, because SQLDisconnect refuses while a transaction is open. Results
    // are ignored, as a destructor must not throw; m_handle is freed after this body, when the
    // connection is already closed.
    if (m_inTransaction)
        SQLEndTran(SQL_HANDLE_DBC, m_handle.get(), SQL_ROLLBACK);
    if (m_connected)
        SQLDisconnect(m_handle.get());
}

void OdbcConnection::setAutocommit(bool on)
{
    checkOdbc(SQLSetConnectAttr(m_handle.get(), SQL_ATTR_AUTOCOMMIT,
                                reinterpret_cast<SQLPOINTER>(SQLULEN(
                                    on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF)),
                                0),
              on ? "cannot commit each statement alone" : "cannot begin a transaction",
              SQL_HANDLE_DBC, m_handle.get());
    // Changed only after the driver agreed. It stays true after commit() or rollback(), since with
    // autocommit off the next statement opens another transaction.
    m_inTransaction = !on;
}

void OdbcConnection::endTransaction(SQLSMALLINT completion, const char *doing)
{
    checkOdbc(SQLEndTran(SQL_HANDLE_DBC, m_handle.get(), completion), doing, SQL_HANDLE_DBC,
              m_handle.get());
}

void OdbcConnection::commit()
{
    endTransaction(SQL_COMMIT, "cannot commit");
}

void OdbcConnection::rollback()
{
    endTransaction(SQL_ROLLBACK, "cannot roll back");
}

OdbcStatement OdbcConnection::prepare(std::string_view sql)
{
    return OdbcStatement(m_handle.get(), sql);
}

void OdbcConnection::execute(std::string_view sql)
{
    const OdbcHandle<SQL_HANDLE_STMT> statement(
        allocateOdbc(SQL_HANDLE_STMT, m_handle.get(), SQL_HANDLE_DBC, "an ODBC statement"));
    checkOdbc(odbcExecDirect(statement.get(), sql), "cannot run " + std::string(sql),
              SQL_HANDLE_STMT, statement.get());
}

bool OdbcConnection::hasTable(std::string_view name)
{
    const OdbcHandle<SQL_HANDLE_STMT> statement(
        allocateOdbc(SQL_HANDLE_STMT, m_handle.get(), SQL_HANDLE_DBC, "an ODBC statement"));
    const std::string doing = "cannot look for the table " + std::string(name);
    checkOdbc(odbcTables(statement.get(), name), doing, SQL_HANDLE_STMT, statement.get());
    // The name is a search pattern, in which "_" stands for any character:
    // only a table of the very name counts.
    for (;;) {
        const SQLRETURN fetched = SQLFetch(statement.get());
        if (fetched == SQL_NO_DATA)
            return false;
        checkOdbc(fetched, doing, SQL_HANDLE_STMT, statement.get());
        // Case is ignored because servers fold unquoted names their own way: PostgreSQL lists a
        // table created as Runs under "runs".
        if (equalIgnoringCase(columnText(statement.get(), TableNameColumn, doing), name))
            return true;
    }
}

std::string OdbcConnection::dbmsName()
{
    SQLCHAR name[256] = {};
    SQLSMALLINT length = 0;
    checkOdbc(SQLGetInfo(m_handle.get(), SQL_DBMS_NAME, name, SQLSMALLINT(sizeof name), &length),
              "cannot ask the driver which database it is", SQL_HANDLE_DBC, m_handle.get());
    return reinterpret_cast<const char *>(name);
}
