#pragma once

#include "LineFigures.h"

#include <chrono>
#include <string>
#include <vector>

// What the page says of itself beside its figures.
struct LinePageContext
{
    std::string database;                           // as the page names it, without a password
    std::vector<std::pair<std::string, std::string>> choice;   // "since", "2027-01-02 ..."
    std::string zone;                               // "CET, UTC+01:00"
    std::chrono::system_clock::time_point writtenAt;
};

// The whole page, in UTF-8, every text from the database escaped.
std::string linePage(const LineFigures &figures, const LinePageContext &context);
