#pragma once

// How the runner's benchmark runs the whole program on the timed library in
// its own process, and the sequences it runs.

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

using BenchClock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

// A send step's message and its expect table's keys, written as a
// sequence file writes them.
struct SendStep
{
    std::string_view message;
    std::string_view expect;
};

// The step of the runner's cost: a D1 and a status expectation.
inline constexpr SendStep PlainSend{"[2, 200, 0, 0, 0, 0, 0, 0]", "d1 = 0\nstatus = 1"};

// A sequence of init, COUNT sends of STEP at INTERVAL ms, and done.
std::string sendSequence(const SendStep &step, int count, int interval);

// Runs the sequence FILE through the whole program with OPTIONS before it,
// and exits the benchmark when its steps did not all pass.
Seconds runSequence(const std::filesystem::path &file, const std::vector<std::string> &options);

// SECONDS in microseconds, with two decimals and the unit.
std::string microseconds(double seconds);
