/*
 * Lays out report lines in padded columns and writes them to stdout through one function that ends
 * and flushes each line.
 */
#include "FigureReport.h"

#include <cstdio>

namespace {

constexpr int NameWidth = 36;
constexpr int ValueWidth = 44;
constexpr int GoalWidth = 28;

void printLine(const std::string &line)
{
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

std::string padded(std::string_view text, int width)
{
    std::string result(text);
    // Text wider than its column is kept whole and pushes the following columns to the right.
    if (static_cast<int>(result.size()) < width)
        result.append(width - result.size(), ' ');
    return result;
}

} // namespace

void printHeading(std::string_view title)
{
    printLine("");
    printLine(std::string(title));
}

void printFigure(std::string_view name, std::string_view value)
{
    printLine("  " + padded(name, NameWidth) + std::string(value));
}

void printFigure(std::string_view name, std::string_view value, const Goal &goal)
{
    printLine("  " + padded(name, NameWidth) + padded(value, ValueWidth)
              + padded(goal.text, GoalWidth) + (goal.met ? "PASS" : "MISS"));
}

std::string fixed(double value, int decimals)
{
    char text[64];
    // snprintf never writes past the buffer; a text of more than 63 characters would be cut short.
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}
