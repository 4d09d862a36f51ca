#include "CallTime.h"

#include <string_view>

std::string callTimeText(std::chrono::nanoseconds duration)
{
    const auto microseconds = std::chrono::duration_cast<std::chrono::microseconds>(duration).count();
    std::string text = std::to_string(microseconds / 1000);
    const std::string fraction = std::to_string(1000 + microseconds % 1000);
    text += '.';
    text += std::string_view(fraction).substr(1);
    return text;
}
