#pragma once

// What a step's named measurements cost the runner: the time per exchange
// of a send step with them against the same step with its checks alone,
// and the peak memory of long runs with them, logged to JSON Lines.

#include <filesystem>

// ROUNDS rounds of four runs of EXCHANGES sends each, the checks alone and
// with the measurements, without outputs and with JSON Lines, taken in
// turn so that each pair meets the machine in the same state.
void measurementsCost(int exchanges, int rounds, const std::filesystem::path &folder);

// The peak memory of a run of a night's 36,000 sends and of one of
// EXCHANGES, both with the measurements and their JSON Lines log.
void measurementsMemory(int exchanges, const std::filesystem::path &folder);
