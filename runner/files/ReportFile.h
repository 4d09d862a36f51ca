#pragma once

#include "ReportErrors.h"

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

// Where a report's text goes, with every write and the close checked. The
// first that fails is told once, naming the file and the system's reason;
// nothing more is written to it, and the run goes on.
class ReportFile
{
public:
    struct Opened
    {
        std::unique_ptr<ReportFile> file;
        std::string failure;   // names the file and the system's reason
    };
    // A file written line by line as the run goes (PATH in UTF-8), appended
    // to as AppendFile appends, this run its only writer. It is opened
    // without being emptied, so that a run refused afterwards leaves it as it
    // was, and emptied by start(). Each write is whole lines; a write that
    // fails part way is cut back, so the file holds only whole lines.
    static Opened openAsItGoes(const std::string &path, std::string what, ReportErrors &errors);
    // A file written whole at the end: into a new file beside it, renamed
    // over it by close() when every write went in, so that a reader finds
    // the old report until the new one is complete. For a link, "it" is the
    // file the link names (finalPath). A device (/dev/null) is written in
    // place.
    static Opened openWhole(const std::string &path, std::string what, ReportErrors &errors);
    // Standard output, as OUT; its lines end in LF alone on Windows too.
    static std::unique_ptr<ReportFile> standardOutput(std::ostream &out, std::string what,
                                                      ReportErrors &errors);

    virtual ~ReportFile() = default;
    ReportFile(const ReportFile &) = delete;
    ReportFile &operator=(const ReportFile &) = delete;

    // Once every output is open, before the first call. Empty when done;
    // otherwise why the report cannot be kept.
    virtual std::string start() { return {}; }
    void write(std::string_view bytes);
    // After the last write.
    void close();
    // Gives the file up before the run: removes what this run created,
    // never a file that was there before, nor a link.
    virtual void discard() = 0;
    virtual bool isStandardOutput() const { return false; }

protected:
    ReportFile(std::string what, ReportErrors &errors) : m_what(std::move(what)), m_errors(errors)
    {
    }

    // Empty when the bytes were written; otherwise the system's reason.
    virtual std::string put(std::string_view bytes) = 0;
    // Ends the file, COMPLETE or not. Empty when done; otherwise the reason.
    virtual std::string finish(bool complete) = 0;

private:
    void fail(const std::string &reason);

    std::string m_what;   // "the JUnit report \"report.xml\""
    ReportErrors &m_errors;
    bool m_failed = false;
    bool m_closed = false;
};
