#pragma once

#include <string>

// A file's bytes, or why they cannot be read: a message naming the file.
struct SequenceText
{
    std::string content;
    std::string failure;
};

// PATH in UTF-8, as the command line gave it.
SequenceText readSequenceFile(const std::string &path);
