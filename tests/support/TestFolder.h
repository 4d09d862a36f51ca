#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// A new, empty folder for the test that is running, named after it, under
// GoogleTest's temporary folder: what one test leaves there is never seen
// by another.
inline std::filesystem::path freshTestFolder()
{
    const auto *test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "tests"
                                         / (std::string(test->test_suite_name()) + "."
                                            + test->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}
