#pragma once

#include <cstdint>
#include <string>

// "<code> - <the library's text for it>" in UTF-8: asks the library for the
// text of the code (into CodeText) and joins it to the code's unsigned
// decimal text. Serves return codes and receive statuses alike.
std::string resultLine(uint32_t code);
