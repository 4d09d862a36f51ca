#pragma once

#include <string>

// A new random UUID (version 4, RFC 4122) in lower case:
// "3f2b8c1e-9d4a-4c7b-8e21-5a6f0d9c3b17". A key made by the runner, so that
// a run's rows keep their identity wherever and whenever they are stored.
std::string randomUuid();
