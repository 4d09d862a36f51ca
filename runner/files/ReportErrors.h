#pragma once

#include <ostream>
#include <string>

// The reports that could not be written whole: each is told once on
// standard error as it fails, and the run's exit code says so at its end.
class ReportErrors
{
public:
    explicit ReportErrors(std::ostream &errors) : m_errors(errors) {}

    void failed(const std::string &message)
    {
        m_errors << "morv2744-run: " << message << std::endl;
        m_any = true;
    }
    bool any() const { return m_any; }

private:
    std::ostream &m_errors;
    bool m_any = false;
};
