#pragma once

#include <string>

// The runner works in one of four modes: it runs a sequence, makes the HTML
// report from an earlier run's log (--from), sends the spooled runs
// (--send-spooled) or makes a line's report (--line-report). Each option is
// one row of OptionsByMode.cpp's table, saying which modes take it, which
// need it and why the others refuse it.

// What the table asks of the command line's parser, whose header would
// bring a copy of its every validator to each file that includes it.
class ParsedOptions
{
public:
    // Whether OPTION ("--results", "SEQUENCE") was given.
    virtual bool given(const std::string &option) const = 0;
    // What --help calls OPTION's value: "TARGET".
    virtual std::string valueName(const std::string &option) const = 0;

protected:
    ~ParsedOptions() = default;
};

// The first misuse of the options PARSED, as the runner says it: "--unit
// cannot be used with --from: the log names the run's"; empty when the mode
// takes every option given and has every one it needs.
std::string misusedOptions(const ParsedOptions &parsed);
