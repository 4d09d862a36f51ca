#pragma once

#include "OdbcApi.h"

#include <stdexcept>
#include <string>

// An ODBC call that failed: what was being done, and the driver's reasons
// from every diagnostic record of the handle, each with its SQLSTATE:
// "cannot connect: [08001] could not connect to server".
class OdbcError : public std::runtime_error
{
public:
    OdbcError(const std::string &doing, SQLSMALLINT handleType, SQLHANDLE handle);

    // The first record's SQLSTATE; empty where the driver gave none.
    const std::string &sqlState() const { return m_sqlState; }

private:
    OdbcError(const std::string &doing, std::pair<std::string, std::string> stateAndReasons);

    std::string m_sqlState;
};

// Throws OdbcError for RETURNED unless it is a success, with or without
// information.
void checkOdbc(SQLRETURN returned, const std::string &doing, SQLSMALLINT handleType,
               SQLHANDLE handle);

// A new handle of TYPE under PARENT (of PARENT_TYPE; none for an
// environment), WHAT for a person: "an ODBC statement".
SQLHANDLE allocateOdbc(SQLSMALLINT type, SQLHANDLE parent, SQLSMALLINT parentType,
                       const char *what);
