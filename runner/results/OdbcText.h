#pragma once

#include "OdbcApi.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Texts between the runner's UTF-8 and the driver manager. unixODBC hands
// the narrow functions' bytes to the drivers as they are, and Debian's
// drivers take them as UTF-8; Windows' driver manager would read them in
// the ANSI code page, so there the wide functions take UTF-16. Every
// function here is one of those pairs, chosen by system.

#ifdef _WIN32
using OdbcChar = SQLWCHAR;
#else
using OdbcChar = SQLCHAR;
#endif

// A text bound as a parameter: its code units, kept alive until the
// statement has run, and the C and SQL types it is bound with.
struct OdbcText
{
    std::basic_string<OdbcChar> units;
    SQLSMALLINT cType;
    SQLSMALLINT sqlType;

    // Its length in bytes, as SQLBindParameter's indicator counts it.
    SQLLEN bytes() const { return SQLLEN(units.size() * sizeof(OdbcChar)); }
};

OdbcText odbcText(std::string_view utf8);

// The C type a text column is read in, and its code units as UTF-8.
extern const SQLSMALLINT OdbcTextCType;
std::string utf8FromOdbc(const OdbcChar *units, std::size_t count);

SQLRETURN odbcDriverConnect(SQLHDBC connection, std::string_view connectionString);
SQLRETURN odbcPrepare(SQLHSTMT statement, std::string_view sql);
SQLRETURN odbcExecDirect(SQLHSTMT statement, std::string_view sql);
// Lists the tables of that name (SQLTables), of any catalog and schema.
SQLRETURN odbcTables(SQLHSTMT statement, std::string_view name);

// One diagnostic record (from 1) of HANDLE: its SQLSTATE and message in
// UTF-8; none after the last.
struct OdbcDiagnostic
{
    std::string sqlState;
    std::string message;
};
std::optional<OdbcDiagnostic> odbcDiagnostic(SQLSMALLINT handleType, SQLHANDLE handle,
                                             SQLSMALLINT record);

// The next driver the driver manager knows (SQLDrivers), by its name in
// UTF-8; none after the last.
std::optional<std::string> odbcNextDriver(SQLHENV environment, SQLUSMALLINT direction);
