#pragma once

#include <span>
#include <string>

// A file the run reads or writes, by the name the command line gave it.
struct NamedFile
{
    // An output's option ("--jsonl"); for an input, what messages call it
    // ("the sequence file").
    std::string label;
    std::string path;
    bool input = false;
};

// Why the output OUTPUT must not be written: it is one of OTHERS, the run's
// inputs and its other outputs, however the names are spelt (FileIdentity):
// "--junit "r.xml" is the sequence file "r.xml"", "--jsonl "a" and --junit
// "./a" name one file". Empty when it is none of them; a name that reaches
// no file is none.
std::string sameFileAs(const NamedFile &output, std::span<const NamedFile> others);
