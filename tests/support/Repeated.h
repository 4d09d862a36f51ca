#pragma once

#include <string>

// TEXT TIMES times over, for a text longer than any line or page.
inline std::string repeated(const std::string &text, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}
