#pragma once

#include "HtmlReport.h"

#include <chrono>
#include <optional>
#include <span>
#include <string>

// What the HTML report shows, gathered by the report over the run.
struct HtmlPageContent
{
    const Sequence &sequence;
    const RunContext &context;
    const RunSummary &summary;
    std::span<const HtmlReport::StepRecord> steps;
    const std::optional<HtmlReport::LibraryVersion> &libraryVersion;
    std::chrono::system_clock::time_point writtenAt;
};

// The whole page, in UTF-8. Every text from the run (names, library texts,
// the command line) is escaped, so none of it can be markup.
std::string htmlPage(const HtmlPageContent &content);
