#include "CheckedStreamReport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <streambuf>
#include <string>

namespace {

// An output that takes ROOM bytes and then fails every write as a closed
// pipe does, with the system's reason in errno.
class ClosingOutput final : public std::streambuf
{
public:
    explicit ClosingOutput(std::size_t room) : m_room(room) {}
    std::string taken;

private:
    int_type overflow(int_type byte) override
    {
        if (taken.size() >= m_room) {
            errno = EPIPE;
            return traits_type::eof();
        }
        taken += traits_type::to_char_type(byte);
        return byte;
    }

    std::size_t m_room;
};

// A report that writes a line for each step, and counts the steps it was
// told of.
class LineReport final : public EmptyRunReport
{
public:
    explicit LineReport(std::ostream &out) : m_out(out) {}
    void stepDone(const StepResult &) override
    {
        ++told;
        m_out << "PASS step\n" << std::flush;
    }
    int told = 0;

private:
    std::ostream &m_out;
};

} // namespace

TEST(CheckedStreamReportTest, AStreamThatStopsTakingLinesIsToldOnceWithItsReason)
{
    ClosingOutput output(25);
    std::ostream out(&output);
    std::ostringstream messages;
    ReportErrors errors(messages);
    LineReport lines(out);
    CheckedStreamReport checked(lines, out, "standard output", errors);

    for (int step = 0; step < 5; ++step)
        checked.stepDone({});

    EXPECT_EQ(output.taken, "PASS step\nPASS step\nPASS ");
    EXPECT_EQ(lines.told, 3);   // none after the failure
    EXPECT_TRUE(errors.any());
    EXPECT_EQ(messages.str(), "morv2744-run: writing the terminal's lines to standard output "
                              "failed: " + std::string(std::strerror(EPIPE))
                                  + "; the run went on without them\n");
}

TEST(CheckedStreamReportTest, AStreamThatTakesEveryLineIsNoFailure)
{
    std::ostringstream out;
    std::ostringstream messages;
    ReportErrors errors(messages);
    LineReport lines(out);
    CheckedStreamReport checked(lines, out, "standard output", errors);

    checked.stepDone({});
    checked.runDone({});

    EXPECT_EQ(out.str(), "PASS step\n");
    EXPECT_FALSE(errors.any());
    EXPECT_EQ(messages.str(), "");
}
