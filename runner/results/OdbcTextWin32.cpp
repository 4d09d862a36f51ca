/*
 * Implements the same text functions over ODBC's wide calls, converting UTF-8 to UTF-16 on the way
 * in and back on the way out. Each converted text is a local that lives until its call returns,
 * except a parameter's, which odbcText hands to the caller to keep. Lengths are counted in UTF-16
 * units after the conversion, never from the UTF-8 original.
 */
#include "OdbcText.h"

#include "Utf16Text.h"

#include <algorithm>

namespace {

// wide() and utf8Of() copy one unit to one unit between the two character types, which holds the
// text intact only while both have the same size.
static_assert(sizeof(SQLWCHAR) == sizeof(wchar_t), "ODBC's wide texts are Windows' UTF-16");

std::basic_string<SQLWCHAR> wide(std::string_view utf8)
{
    const std::wstring utf16 = widen(utf8);
    return {utf16.begin(), utf16.end()};
}

std::string utf8Of(const SQLWCHAR *units, std::size_t count)
{
    return narrow(std::wstring(units, units + count));
}

} // namespace

OdbcText odbcText(std::string_view utf8)
{
    return {wide(utf8), SQL_C_WCHAR, SQL_WVARCHAR};
}

const SQLSMALLINT OdbcTextCType = SQL_C_WCHAR;

std::string utf8FromOdbc(const OdbcChar *units, std::size_t count)
{
    return utf8Of(units, count);
}

SQLRETURN odbcDriverConnect(SQLHDBC connection, std::string_view connectionString)
{
    std::basic_string<SQLWCHAR> text = wide(connectionString);
    // Required by the call but not read, as no completed connection string is asked for.
    SQLSMALLINT length = 0;
    return SQLDriverConnectW(connection, nullptr, text.data(), SQLSMALLINT(text.size()), nullptr,
                             0, &length, SQL_DRIVER_NOPROMPT);
}

SQLRETURN odbcPrepare(SQLHSTMT statement, std::string_view sql)
{
    std::basic_string<SQLWCHAR> text = wide(sql);
    // The size is that of the converted text: "é" is two bytes in UTF-8 but one unit here.
    return SQLPrepareW(statement, text.data(), SQLINTEGER(text.size()));
}

SQLRETURN odbcExecDirect(SQLHSTMT statement, std::string_view sql)
{
    std::basic_string<SQLWCHAR> text = wide(sql);
    return SQLExecDirectW(statement, text.data(), SQLINTEGER(text.size()));
}

SQLRETURN odbcTables(SQLHSTMT statement, std::string_view name)
{
    std::basic_string<SQLWCHAR> text = wide(name);
    return SQLTablesW(statement, nullptr, 0, nullptr, 0, text.data(), SQLSMALLINT(text.size()),
                      nullptr, 0);
}

std::optional<OdbcDiagnostic> odbcDiagnostic(SQLSMALLINT handleType, SQLHANDLE handle,
                                             SQLSMALLINT record)
{
    SQLWCHAR state[6] = {};
    SQLINTEGER nativeError = 0;
    SQLWCHAR message[SQL_MAX_MESSAGE_LENGTH] = {};
    SQLSMALLINT length = 0;
    // The wide call counts its buffer in characters, hence std::size: sizeof would claim 1024 for
    // a buffer of 512 and let the driver write past its end.
    const SQLRETURN returned
        = SQLGetDiagRecW(handleType, handle, record, state, &nativeError, message,
                         SQLSMALLINT(std::size(message)), &length);
    if (!SQL_SUCCEEDED(returned))
        return std::nullopt;
    // A longer message is cut to the buffer, its end marked by a zero.
    const std::size_t kept = std::min<std::size_t>(SQLSMALLINT(length), std::size(message) - 1);
    // An SQLSTATE has exactly five characters, so its length needs no search.
    return OdbcDiagnostic{utf8Of(state, 5), utf8Of(message, kept)};
}

std::optional<std::string> odbcNextDriver(SQLHENV environment, SQLUSMALLINT direction)
{
    SQLWCHAR name[512] = {};
    SQLSMALLINT nameLength = 0;
    SQLSMALLINT attributesLength = 0;
    const SQLRETURN returned
        = SQLDriversW(environment, direction, name, SQLSMALLINT(std::size(name)), &nameLength,
                      nullptr, 0, &attributesLength);
    if (!SQL_SUCCEEDED(returned))
        return std::nullopt;
    // Measured up to the terminating zero, because nameLength tells the full length even of a name
    // that was cut to the buffer.
    return utf8Of(name, std::char_traits<SQLWCHAR>::length(name));
}
