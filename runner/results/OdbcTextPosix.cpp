/*
 * Implements the text functions for systems where ODBC's narrow calls carry UTF-8 unchanged, so
 * nothing is converted in either direction. Texts go in as a pointer with a byte count, and come
 * back through fixed buffers copied into strings. The functions that return an SQLRETURN leave
 * checking it to the caller, whereas those that return an optional turn an unsuccessful call into
 * none.
 */
#include "OdbcText.h"

#include <algorithm>

namespace {

// The view need not end in a zero, so each caller passes its size along.
SQLCHAR *units(std::string_view text)
{
    // The driver manager only reads what it is given; the API predates const.
    return reinterpret_cast<SQLCHAR *>(const_cast<char *>(text.data()));
}

} // namespace

OdbcText odbcText(std::string_view utf8)
{
    return {std::basic_string<SQLCHAR>(utf8.begin(), utf8.end()), SQL_C_CHAR, SQL_VARCHAR};
}

const SQLSMALLINT OdbcTextCType = SQL_C_CHAR;

std::string utf8FromOdbc(const OdbcChar *units, std::size_t count)
{
    // COUNT decides where the text ends, not a terminating zero, so a zero inside a value is kept.
    return std::string(reinterpret_cast<const char *>(units), count);
}

SQLRETURN odbcDriverConnect(SQLHDBC connection, std::string_view connectionString)
{
    SQLSMALLINT length = 0;
    // No completed connection string is asked for, and NOPROMPT makes an incomplete one fail
    // instead of opening a dialog.
    return SQLDriverConnect(connection, nullptr, units(connectionString),
                            SQLSMALLINT(connectionString.size()), nullptr, 0, &length,
                            SQL_DRIVER_NOPROMPT);
}

SQLRETURN odbcPrepare(SQLHSTMT statement, std::string_view sql)
{
    return SQLPrepare(statement, units(sql), SQLINTEGER(sql.size()));
}

SQLRETURN odbcExecDirect(SQLHSTMT statement, std::string_view sql)
{
    return SQLExecDirect(statement, units(sql), SQLINTEGER(sql.size()));
}

SQLRETURN odbcTables(SQLHSTMT statement, std::string_view name)
{
    // Null for catalog, schema and table type sets no restriction on them; the name is taken as a
    // search pattern.
    return SQLTables(statement, nullptr, 0, nullptr, 0, units(name), SQLSMALLINT(name.size()),
                     nullptr, 0);
}

std::optional<OdbcDiagnostic> odbcDiagnostic(SQLSMALLINT handleType, SQLHANDLE handle,
                                             SQLSMALLINT record)
{
    SQLCHAR state[6] = {};
    SQLINTEGER nativeError = 0;
    SQLCHAR message[SQL_MAX_MESSAGE_LENGTH] = {};
    SQLSMALLINT length = 0;
    // LENGTH receives the whole message's length, not that of the part copied: 600 bytes into the
    // 512-byte buffer give 600, of which 511 are kept.
    const SQLRETURN returned = SQLGetDiagRec(handleType, handle, record, state, &nativeError,
                                             message, SQLSMALLINT(sizeof message), &length);
    if (!SQL_SUCCEEDED(returned))
        return std::nullopt;
    // A longer message is cut to the buffer, its end marked by a zero.
    const std::size_t kept = std::min<std::size_t>(SQLSMALLINT(length), sizeof message - 1);
    return OdbcDiagnostic{reinterpret_cast<const char *>(state),
                          std::string(reinterpret_cast<const char *>(message), kept)};
}

std::optional<std::string> odbcNextDriver(SQLHENV environment, SQLUSMALLINT direction)
{
    SQLCHAR name[512] = {};
    SQLSMALLINT nameLength = 0;
    SQLSMALLINT attributesLength = 0;
    const SQLRETURN returned = SQLDrivers(environment, direction, name, SQLSMALLINT(sizeof name),
                                          &nameLength, nullptr, 0, &attributesLength);
    if (!SQL_SUCCEEDED(returned))
        return std::nullopt;
    return std::string(reinterpret_cast<const char *>(name));
}
