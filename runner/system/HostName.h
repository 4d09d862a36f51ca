#pragma once

#include <string>

// This computer's name on the network, in UTF-8: the station a run took
// place at unless the command line names one. Empty if the system has none.
std::string hostName();
