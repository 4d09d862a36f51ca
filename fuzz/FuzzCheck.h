#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// A broken property ends the run the way a crash does, so libFuzzer saves the
// input that broke it and reports it like any other finding.
[[noreturn]] inline void failCheck(std::string_view property, const std::string &detail)
{
    std::fprintf(stderr, "\nCHECK FAILED: %.*s\n  %s\n", static_cast<int>(property.size()),
                 property.data(), detail.c_str());
    std::abort();
}

// The detail describing the input is only built when the check fails, since
// building it on every run would cost more than the code under test.
template <typename DescribeInput>
void check(bool holds, std::string_view property, DescribeInput &&describeInput)
{
    if (!holds)
        failCheck(property, describeInput());
}
