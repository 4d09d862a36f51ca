#pragma once

#include <QString>

#include <cstdint>

// "<code> - <the library's text for it>": asks the library for the text of
// the code (into CodeText) and joins it to the code's unsigned decimal text.
// Serves return codes and receive statuses alike.
QString resultLine(uint32_t code);
