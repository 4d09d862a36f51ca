/*
 * Collects the files the run reads or writes and has sameFileAs compare the database's file with
 * them.
 */
#include "ResultsFileClash.h"

#include "ReportOutputs.h"
#include "SameFiles.h"

std::string resultsFileClash(const ResultsTarget &target,
                             const std::vector<std::string> &reportNames,
                             const std::string &sequence, const std::string &library)
{
    if (target.kind != ResultsTarget::Kind::SqliteFile)
        return {};
    std::vector<NamedFile> others{{"the sequence file", sequence, true},
                                  {"the device library", library, true}};
    const std::span<const ReportKind> kinds = reportKinds();
    // Names and kinds are matched by index, so reportNames needs an entry for each kind; "-" is
    // standard output, not a file.
    for (std::size_t i = 0; i < kinds.size(); ++i)
        if (!reportNames[i].empty() && reportNames[i] != "-")
            others.push_back({kinds[i].option, reportNames[i]});
    return sameFileAs({"--results", target.text}, others);
}
