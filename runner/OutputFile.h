#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

// A report file, created afresh (or standard output for "-"). Each write is
// handed to the system before it returns, so a killed run leaves every line
// written so far.
class OutputFile
{
public:
    struct Opened
    {
        std::unique_ptr<OutputFile> file;
        std::string failure;   // names the file and the system's reason
    };
    // PATH in UTF-8.
    static Opened open(const std::string &path);

    OutputFile(std::FILE *stream, bool owned) : m_stream(stream), m_owned(owned) {}
    ~OutputFile();
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;

    void write(std::string_view bytes);
    bool isStandardOutput() const { return !m_owned; }

private:
    std::FILE *m_stream;
    bool m_owned;
};
