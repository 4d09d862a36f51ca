#pragma once

// What else the machine is doing, printed beside timings that depend on it.

#include <string>

// The load average over the last minute and the number of cores, as text.
std::string machineLoadText();
