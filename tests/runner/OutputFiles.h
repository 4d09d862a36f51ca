#pragma once

#include "Occurrences.h"
#include "RunnerFixture.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

// What the tests of the runner's output files share: a short run, the files a
// folder holds and how often a message says a thing.

inline constexpr const char *TwoSteps = "name = \"two\"\n[[step]]\ncall = \"init\"\n[[step]]\n"
                                 "call = \"send\"\nmessage = [1, 2, 3, 4, 5, 6, 7, 8]\ncount = 3\n"
                                 "interval = 0\n";

// The files of the test's folder, by name.
inline std::vector<std::string> filesIn(const std::filesystem::path &folder)
{
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
