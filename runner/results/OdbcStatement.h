#pragma once

#include "OdbcHandle.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

// A value bound to a statement's parameter: a whole number, a number or a
// UTF-8 text, each of which may be NULL and still says which it is, since a
// server types a NULL parameter too.
using SqlValue = std::variant<std::optional<int64_t>, std::optional<double>,
                              std::optional<std::string>>;

// A statement prepared once, run with each row's values bound to its
// parameters ("?"): no value is ever written into its SQL.
class OdbcStatement
{
public:
    OdbcStatement(SQLHDBC connection, std::string_view sql);

    // Binds VALUES, the statement's parameters in their order, and runs it.
    void execute(std::span<const SqlValue> values);
    // The next row of a query's result; false after the last, when the
    // statement can run again.
    bool fetch();
    // A column (from 1) of the row fetched, as a whole number.
    std::optional<int64_t> integer(SQLUSMALLINT column);
    // The same as a number, and as a text in UTF-8.
    std::optional<double> number(SQLUSMALLINT column);
    std::optional<std::string> text(SQLUSMALLINT column);

private:
    OdbcHandle<SQL_HANDLE_STMT> m_handle;
    std::string m_doing;   // "cannot run INSERT INTO runs ...", for its errors
};
