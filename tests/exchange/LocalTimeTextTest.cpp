/*
 * Checks local times that carry their own offset from UTC: how they are taken from a moment,
 * written as ISO 8601 text and read back. Text and offset together determine the moment, so a time
 * can be shown again without knowing the computer's zone. The zone test changes the TZ variable of
 * the whole process and puts it back before it checks anything.
 */
#include "LocalTimeText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <regex>

namespace {

using namespace std::chrono;

// The offset is the signed total in minutes, positive east of UTC, so 60 is +01:00.
LocalTime at(int y, unsigned mo, unsigned d, int h, int mi, int s, int ms, int offsetMinutes)
{
    return {year{y} / mo / d, hh_mm_ss{hours{h} + minutes{mi} + seconds{s} + milliseconds{ms}},
            minutes{offsetMinutes}};
}

TEST(Iso8601Text, WritesMillisecondsAndTheOffset)
{
    EXPECT_EQ(iso8601Text(at(2026, 12, 15, 14, 40, 1, 123, 60)), "2026-12-15T14:40:01.123+01:00");
    EXPECT_EQ(iso8601Text(at(2026, 7, 1, 0, 0, 0, 0, 120)), "2026-07-01T00:00:00.000+02:00");
    EXPECT_EQ(iso8601Text(at(2026, 1, 2, 23, 59, 59, 999, 0)), "2026-01-02T23:59:59.999+00:00");
    // -210 minutes are 3 hours and 30 minutes behind UTC; the one sign covers both parts.
    EXPECT_EQ(iso8601Text(at(2026, 3, 4, 5, 6, 7, 8, -210)), "2026-03-04T05:06:07.008-03:30");
    EXPECT_EQ(iso8601Text(at(2026, 3, 4, 5, 6, 7, 8, 345)), "2026-03-04T05:06:07.008+05:45");
}

TEST(LocalTime, GivesTheWallClockAndItsOffsetForTheSameMoment)
{
    // Read once, so that both sides of the comparison concern the same moment.
    const auto now = system_clock::now();
    const LocalTime local = localTime(now);
    const sys_time<milliseconds> wallAsUtc =
        sys_days{local.date} + local.time.to_duration();
    // Wall clock less offset gives UTC. The clock may tick finer than a millisecond, so now is
    // rounded down to what LocalTime holds.
    EXPECT_EQ(wallAsUtc - local.offsetFromUtc, floor<milliseconds>(now));
    EXPECT_TRUE(std::regex_match(iso8601Text(local),
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}[+-]\d\d:\d\d)")));
}

// A report made later, elsewhere, reads the times back from a run's log and
// shows them as the run's own computer showed them.
TEST(Iso8601Text, ReadsBackWhatItWroteAndNothingElse)
{
    // The samples include an offset behind UTC that is not a whole hour, and a leap day.
    for (const LocalTime &written : {at(2026, 12, 15, 14, 40, 1, 123, 60),
                                     at(2026, 3, 4, 5, 6, 7, 8, -210), at(2024, 2, 29, 23, 59, 59, 999, 0)}) {
        const std::string text = iso8601Text(written);
        const auto read = parsedIso8601(text);
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(iso8601Text(*read), text);
        // Goes through the moment and back with the offset that was read, so the zone of the
        // computer running the test has no part in it.
        EXPECT_EQ(iso8601Text(localTimeAt(momentOf(*read), read->offsetFromUtc)), text);
    }
    // 14:40 at +01:00 is 13:40 UTC, and 1123 ms are the second and its 123 milliseconds.
    EXPECT_EQ(momentOf(*parsedIso8601("2026-12-15T14:40:01.123+01:00")),
              sys_days{2026y / 12 / 15} + 13h + 40min + 1123ms);
    // Each text breaks one rule, such as a missing offset, a day that February lacks, hour 24,
    // offset minute 60, a sign among the milliseconds or a character left over.
    for (const char *text : {"", "2026-12-15T14:40:01.123", "2026-12-15 14:40:01.123+01:00",
                             "2026-02-30T14:40:01.123+01:00", "2026-12-15T24:40:01.123+01:00",
                             "2026-12-15T14:40:01.1a3+01:00", "2026-12-15T14:40:01.123+01:60",
                             "2026-12-15T14:40:01.-12+01:00", "2026-12-15T14:40:01.123+01:00x"})
        EXPECT_FALSE(parsedIso8601(text)) << text;
}

#ifndef _WIN32
// The system's rules decide the offset, summer time included.
TEST(LocalTime, FollowsTheTimeZonesRules)
{
    const char *const original = std::getenv("TZ");
    // Copied because setenv may invalidate the pointer getenv returned.
    const std::string saved = original ? original : "";
    // A POSIX rule counts west of UTC as positive, so CET-1 is one hour ahead. Summer time runs
    // from the last Sunday of March to the last Sunday of October. Spelling the rule out needs no
    // installed zone data.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    const LocalTime winter = localTime(sys_days{2026y / 12 / 15} + 13h + 40min + 1123ms);
    const LocalTime summer = localTime(sys_days{2026y / 7 / 1} + 22h + 30min);
    if (original)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    // Restored before the checks; the two results carry their offsets with them.
    tzset();
    EXPECT_EQ(iso8601Text(winter), "2026-12-15T14:40:01.123+01:00");
    // 22:30 UTC plus two hours falls on the next day.
    EXPECT_EQ(iso8601Text(summer), "2026-07-02T00:30:00.000+02:00");
}
#endif

} // namespace
