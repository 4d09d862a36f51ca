#pragma once

#include <string>

// The process switched to a locale that writes a decimal comma (Czech, or
// German), as on the operators' machines, for as long as the object lives;
// then back to "C". Where no such locale is installed, active() is false.
class CommaLocale
{
public:
    CommaLocale();
    ~CommaLocale();
    CommaLocale(const CommaLocale &) = delete;
    CommaLocale &operator=(const CommaLocale &) = delete;

    bool active() const { return !m_name.empty(); }
    const std::string &name() const { return m_name; }

private:
    std::string m_name;
};
