#pragma once

#include "ReportFile.h"

#include <string>
#include <string_view>

// A report's file kept in memory, so that a test reads exactly what the
// report wrote.
class ReportFileInMemory final : public ReportFile
{
public:
    explicit ReportFileInMemory(ReportErrors &errors) : ReportFile("the report", errors) {}

    void discard() override {}

    std::string text;

protected:
    std::string put(std::string_view bytes) override
    {
        text.append(bytes);
        return {};
    }
    std::string finish(bool) override { return {}; }
};
