/*
 * Checks the start-up memo reminder on a fake platform. Each test sets the fake clock, may place a
 * GBK memo ini file in the fake file system, runs checkMemoReminder and reads status bar part 2
 * back as UTF-8. The parameterised cases vary only the stored date text. The other tests cover a
 * file over the size limit, a missing file, and a memo saved through the memo window after the
 * check has run.
 */
#include "FakePlatform.h"

#include "memo/MemoFile.h"
#include "memo/MemoReminder.h"
#include "memo/MemoWindow.h"
#include "platform/GbkCodec.h"

using ::testing::IsEmpty;

namespace {

// The exact text expected in part 2 when the stored date is today.
const std::string kAnnouncement = "您今天有一份备忘录噢^_^";

class MemoReminderTest : public FakePlatformTest {
protected:
    void storeDate(const std::string &utf8Date)
    {
        // Whole file in GBK: an empty memo and the given date under the reminder key.
        system.files[memoIniPath()] = gbkText("[备忘录]\n备忘录=\n提示日期=" + utf8Date + "\n");
    }
    // Part 2 holds the reminder; it is stored as GBK and converted for comparison.
    std::string reminderPart() const { return gbk::toUtf8(gui.statusBarControl.parts[2]); }
};

// One stored date, the fake time and whether the reminder must appear; name becomes the test
// suffix.
struct ReminderCase {
    const char *name;
    platform::DateTime clock;
    const char *storedDate;
    bool announced;
};

class StoredDateTest : public MemoReminderTest, public ::testing::WithParamInterface<ReminderCase> {};

TEST_P(StoredDateTest, AnnouncesOnlyOnTheStoredDay)
{
    const ReminderCase &c = GetParam();
    // Clock and file are set before the check because it reads them only when it runs.
    system.clock = c.clock;
    storeDate(c.storedDate);
    checkMemoReminder();
    EXPECT_EQ(reminderPart(), c.announced ? kAnnouncement : "");
}

// The memo text plays no part: every case stores an empty one.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredDateTest,
    ::testing::Values(ReminderCase{"today", {2026, 12, 14, 9, 30, 0}, "2026年12月14日", true},
                      ReminderCase{"yesterday", {2026, 12, 14, 9, 30, 0}, "2026年12月13日", false},
                      ReminderCase{"tomorrow", {2026, 12, 14, 9, 30, 0}, "2026年12月15日", false},
                      ReminderCase{"sameDayLastYear", {2026, 12, 14, 9, 30, 0}, "2025年12月14日", false},
                      ReminderCase{"storedWithTimeOfDay", {2026, 12, 14, 0, 0, 1}, "2026年12月14日23时59分59秒", true},
                      ReminderCase{"atMidnight", {2026, 12, 14, 0, 0, 0}, "2026年12月14日", true},
                      // Without leading zeros, "1月11" and "11月1" must still differ.
                      ReminderCase{"monthAndDayDigits", {2026, 11, 1, 12, 0, 0}, "2026年1月11日", false},
                      ReminderCase{"emptyDate", {2026, 12, 14, 9, 30, 0}, "", false},
                      ReminderCase{"notADate", {2026, 12, 14, 9, 30, 0}, "明天", false}),
    [](const auto &info) { return std::string(info.param.name); });

// No memo is that long: the file is not read, and holds no date.
TEST_F(MemoReminderTest, AFileBeyondTheLimitIsNotRead)
{
    system.clock = {2026, 12, 14, 9, 30, 0};
    storeDate("2026年12月14日");
    // Padding with newlines makes the file one byte over the limit without changing its date line.
    system.files[memoIniPath()].resize(platform::IniFileService::kMaxFileBytes + 1, '\n');
    // Whatever the check writes to stderr is captured and dropped.
    testing::internal::CaptureStderr();
    checkMemoReminder();
    testing::internal::GetCapturedStderr();

    EXPECT_EQ(reminderPart(), "");
}

TEST_F(MemoReminderTest, NoFileShowsNothingAndMakesNone)
{
    system.clock = {2026, 12, 14, 9, 30, 0};
    checkMemoReminder();

    EXPECT_EQ(reminderPart(), "");
    // The check must not create a memo file when there is none.
    EXPECT_TRUE(system.files.empty());
    EXPECT_THAT(log.matching("writeFile"), IsEmpty());
}

// The check runs once, at start-up: a memo saved for today waits for the
// next start.
TEST_F(MemoReminderTest, MemoSavedForTodayIsAnnouncedAtTheNextStart)
{
    system.clock = {2026, 12, 14, 9, 30, 0};
    checkMemoReminder();
    fake::FormWindow memo(log);
    memo.dates["memoDateBox"].date = {2026, 12, 14};
    gui.formTemplates.emplace(platform::WindowId::Memo, memo);
    gui.whileOpen(platform::WindowId::Memo, [&](fake::FormWindow &) {
        // The answer is queued before the click so the confirmation message after saving is
        // answered with OK.
        gui.scriptedAnswers.push_back(platform::MessageAnswer::Ok);
        gui.clickButton("okButton");
    });
    // Opening from the menu runs the script, which saves today's date.
    onMemoMenu();
    EXPECT_EQ(reminderPart(), "");

    // A second check stands for the next start.
    checkMemoReminder();
    EXPECT_EQ(reminderPart(), kAnnouncement);
}

} // namespace
