#pragma once

// Figures printed one a line, each beside its goal and whether it met it.
// Every line is flushed at once, so a long run can be watched as it goes.

#include <string>
#include <string_view>

struct Goal
{
    std::string text;
    bool met = false;
};

void printHeading(std::string_view title);
void printFigure(std::string_view name, std::string_view value);
void printFigure(std::string_view name, std::string_view value, const Goal &goal);

// A number with a fixed count of decimals.
std::string fixed(double value, int decimals);
