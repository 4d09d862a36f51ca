#include "OdbcError.h"

#include "OdbcText.h"

namespace {

// So many records are told at most: a driver may keep one per row.
constexpr SQLSMALLINT ToldRecords = 8;

std::pair<std::string, std::string> diagnostics(SQLSMALLINT handleType, SQLHANDLE handle)
{
    std::string state;
    std::string reasons;
    for (SQLSMALLINT record = 1; record <= ToldRecords; ++record) {
        const std::optional<OdbcDiagnostic> diagnostic = odbcDiagnostic(handleType, handle, record);
        if (!diagnostic)
            break;
        if (record == 1)
            state = diagnostic->sqlState;
        // A driver's message may run over lines (PostgreSQL's hints do):
        // each break and the spaces around it become one space, so that
        // the reason stays on the one line it is told in.
        std::string message;
        bool broken = false;
        for (const char c : diagnostic->message) {
            if (c == '\n' || c == '\r') {
                broken = true;
            } else if (broken && (c == ' ' || c == '\t')) {
            } else {
                if (broken) {
                    while (!message.empty() && (message.back() == ' ' || message.back() == '\t'))
                        message.pop_back();
                    message += ' ';
                    broken = false;
                }
                message += c;
            }
        }
        reasons += (reasons.empty() ? "[" : "; [") + diagnostic->sqlState + "] " + message;
    }
    if (reasons.empty())
        reasons = "the driver gave no reason";
    return {state, reasons};
}

} // namespace

OdbcError::OdbcError(const std::string &doing, SQLSMALLINT handleType, SQLHANDLE handle)
    : OdbcError(doing, diagnostics(handleType, handle))
{
}

OdbcError::OdbcError(const std::string &doing, std::pair<std::string, std::string> stateAndReasons)
    : std::runtime_error(doing + ": " + stateAndReasons.second),
      m_sqlState(std::move(stateAndReasons.first))
{
}

void checkOdbc(SQLRETURN returned, const std::string &doing, SQLSMALLINT handleType,
               SQLHANDLE handle)
{
    if (!SQL_SUCCEEDED(returned))
        throw OdbcError(doing, handleType, handle);
}

SQLHANDLE allocateOdbc(SQLSMALLINT type, SQLHANDLE parent, SQLSMALLINT parentType,
                       const char *what)
{
    SQLHANDLE handle = nullptr;
    if (SQL_SUCCEEDED(SQLAllocHandle(type, parent, &handle)))
        return handle;
    if (parent)
        throw OdbcError(std::string("cannot make ") + what, parentType, parent);
    // Without an environment there is no handle to ask why.
    throw std::runtime_error(std::string("cannot make ") + what
                             + ": the ODBC driver manager refused");
}
