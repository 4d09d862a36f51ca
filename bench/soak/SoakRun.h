#pragma once

// The soak: the window repeating for a long time against the device library,
// watched for growth of its resident memory.

#include <chrono>

class TForm1;

struct SoakSettings
{
    std::chrono::milliseconds length{};
    std::chrono::milliseconds warmUp{5'000};
    std::chrono::milliseconds sampleEvery{60'000};
};

// Lets the repeating window warm up, then runs it for the set length,
// printing a sample every so often and, at the end, the growth beside its goal.
// Tells whether the growth stayed within the goal.
bool runSoak(TForm1 &form, const SoakSettings &settings);
