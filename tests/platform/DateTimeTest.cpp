/*
 * Checks that platform::toText writes a DateTime in Chinese date form without leading zeros, with
 * and without a time of day, and that platform::dateOf keeps only the day.
 */
#include "platform/DateTime.h"
#include "platform/GbkCodec.h"

#include <gtest/gtest.h>

namespace {

struct DateTextCase {
    const char *name;
    platform::DateTime value;
    const char *expected;
};

class DateTextTest : public ::testing::TestWithParam<DateTextCase> {};

TEST_P(DateTextTest, ShowsThePartsWithoutLeadingZeros)
{
    const DateTextCase &c = GetParam();
    EXPECT_EQ(platform::toText(c.value), gbkText(c.expected));
}

// Each case is named after its name field, so a failure shows up as, for example,
// Cases/DateTextTest.ShowsThePartsWithoutLeadingZeros/singleDigits.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateTextTest,
    ::testing::Values(DateTextCase{"dateAlone", {2026, 12, 14}, "2026年12月14日"},
                      DateTextCase{"singleDigits", {2026, 1, 5}, "2026年1月5日"},
                      DateTextCase{"timeOfDay", {2026, 12, 14, 14, 5, 9}, "2026年12月14日14时5分9秒"},
                      DateTextCase{"secondsAfterMidnight", {2026, 12, 14, 0, 0, 9}, "2026年12月14日0时0分9秒"},
                      DateTextCase{"fullHour", {2026, 12, 14, 7, 0, 0}, "2026年12月14日7时0分0秒"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DateOf, KeepsTheDayAndDropsTheTime)
{
    // 23:59:59 is the last second of the day, so a dateOf that rounded up would show 15日 rather
    // than 14日.
    const platform::DateTime date = platform::dateOf({2026, 12, 14, 23, 59, 59});
    EXPECT_EQ(platform::toText(date), gbkText("2026年12月14日"));
    EXPECT_EQ(date.hour + date.minute + date.second, 0);
}

} // namespace
