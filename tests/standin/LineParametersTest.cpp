/*
 * Checks which baud rates, timeouts and repetition counts a session accepts, and that a refused
 * setting changes nothing. The parameterized test first stores earlierLine, then tries the case's
 * line and reads the result back with currentLine(). The session comes from the OpenSession
 * fixture, whose handle the tests share with its clean-up.
 */
#include "OpenSession.h"

#include <ostream>

using namespace standin;

namespace {

struct Line {
    uint32_t baud;
    uint32_t timeout;
    uint32_t retries;

    bool operator==(const Line &) const = default;
};

// Lets GoogleTest print a mismatch as readable values.
std::ostream &operator<<(std::ostream &out, const Line &line)
{
    return out << line.baud << " Bd, " << line.timeout << " ms, " << line.retries << " repetitions";
}

Line currentLine(uint32_t handle)
{
    // Zero baud and zero timeout are refused settings, so a GetConfig that wrote nothing cannot
    // pass for a stored line.
    Line line{0, 0, 0};
    EXPECT_EQ(MORV2744_GetConfig(handle, &line.baud, &line.timeout, &line.retries), Success);
    return line;
}

uint32_t setLine(uint32_t handle, const Line &line)
{
    return MORV2744_SetConfig(handle, line.baud, line.timeout, line.retries);
}

constexpr Line defaultLine{9600, 15, 2};
// Differs from the defaults in every parameter, so a half-stored change shows.
constexpr Line earlierLine{4800, 250, 7};

constexpr uint32_t largest = 4294967295u;

struct LineCase {
    Line line;
    uint32_t expectedCode;
};

std::ostream &operator<<(std::ostream &out, const LineCase &lineCase)
{
    return out << lineCase.line << " -> code " << lineCase.expectedCode;
}

class LineParameterCheck : public OpenSession, public ::testing::WithParamInterface<LineCase> {};

} // namespace

TEST_F(OpenSession, NewSessionStartsWithDefaultLine)
{
    EXPECT_EQ(currentLine(handle), defaultLine);
    ASSERT_EQ(setLine(handle, earlierLine), Success);
    // Closing and opening again shows that the defaults belong to a new session and the earlier
    // line does not survive. Init writes the new handle into the fixture's member, so TearDown
    // closes the right session.
    ASSERT_EQ(MORV2744_Done(&handle), Success);
    ASSERT_EQ(MORV2744_Init(&handle), Success);
    EXPECT_EQ(currentLine(handle), defaultLine);
}

TEST_P(LineParameterCheck, StoresOnlyAcceptedParameters)
{
    const LineCase &lineCase = GetParam();
    ASSERT_EQ(setLine(handle, earlierLine), Success);

    EXPECT_EQ(setLine(handle, lineCase.line), lineCase.expectedCode);

    // A refused case must leave all three earlier values: after {1200, 0, 16} the line still reads
    // 4800, 250, 7, although 1200 alone would be accepted.
    const Line expected = lineCase.expectedCode == Success ? lineCase.line : earlierLine;
    EXPECT_EQ(currentLine(handle), expected);
}

// Accepted rates form a list, not a range: 1201 and 14400 lie between accepted rates and are
// refused.
INSTANTIATE_TEST_SUITE_P(Baud, LineParameterCheck, ::testing::Values(
    LineCase{{0, 15, 2}, BaudUnsupported},
    LineCase{{1199, 15, 2}, BaudUnsupported},
    LineCase{{1200, 15, 2}, Success},
    LineCase{{1201, 15, 2}, BaudUnsupported},
    LineCase{{2400, 15, 2}, Success},
    LineCase{{4800, 15, 2}, Success},
    LineCase{{9600, 15, 2}, Success},
    LineCase{{14400, 15, 2}, BaudUnsupported},
    LineCase{{19200, 15, 2}, Success},
    LineCase{{38400, 15, 2}, Success},
    LineCase{{57600, 15, 2}, Success},
    LineCase{{115199, 15, 2}, BaudUnsupported},
    LineCase{{115200, 15, 2}, Success},
    LineCase{{115201, 15, 2}, BaudUnsupported},
    LineCase{{largest, 15, 2}, BaudUnsupported}));

// Both edges with their neighbours; 65536 would become 0 if it were cut to 16 bits.
INSTANTIATE_TEST_SUITE_P(Timeout, LineParameterCheck, ::testing::Values(
    LineCase{{9600, 0, 2}, TimeoutOutOfRange},
    LineCase{{9600, 1, 2}, Success},
    LineCase{{9600, 65535, 2}, Success},
    LineCase{{9600, 65536, 2}, TimeoutOutOfRange},
    LineCase{{9600, largest, 2}, TimeoutOutOfRange}));

// Zero is valid here, unlike for the timeout; 15 is the highest count accepted.
INSTANTIATE_TEST_SUITE_P(Repetitions, LineParameterCheck, ::testing::Values(
    LineCase{{9600, 15, 0}, Success},
    LineCase{{9600, 15, 15}, Success},
    LineCase{{9600, 15, 16}, RepetitionsOutOfRange},
    LineCase{{9600, 15, largest}, RepetitionsOutOfRange}));

// With several faults the first one in the order baud, timeout, repetitions
// is reported.
INSTANTIATE_TEST_SUITE_P(SeveralFaults, LineParameterCheck, ::testing::Values(
    LineCase{{1199, 0, 16}, BaudUnsupported},
    LineCase{{1200, 0, 16}, TimeoutOutOfRange},
    LineCase{{largest, largest, largest}, BaudUnsupported}));
