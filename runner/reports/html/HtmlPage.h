#pragma once

#include "HtmlReport.h"

#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <string_view>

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

// A page of BODY, the markup within <body>, titled TITLE (a plain text, which
// is escaped), in the run report's frame: its style for the screen and for
// A4, then PAGE_STYLE, the rules of this page's own tables (a style sheet),
// and nothing that runs.
std::string htmlDocument(std::string_view title, std::string_view body,
                         std::string_view pageStyle = {});
