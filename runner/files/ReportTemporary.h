#pragma once

#include <string>

// Where a report written whole is written before it is renamed over TARGET
// (UTF-8): beside it, named by this runner's process ("run.xml.new-4242"),
// so that runners at once never share one and a run killed part way leaves
// a name no later run needs.
std::string reportTemporary(const std::string &target);

// Removes the temporaries beside TARGET that runs which are gone left
// (killed before they could remove their own): those named by a process
// that no longer runs, and one named by this runner's, which it has not
// made yet. A regular file only, never a link or a folder.
void removeLeftTemporaries(const std::string &target);
