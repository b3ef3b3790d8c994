// The password keeper over real table files in temporary folders, with the
// real cipher: what one opening stores, the next one lists.

#include "KeeperDriver.h"
#include "PausingCipher.h"
#include "Printers.h"
#include "TableFileTampering.h"
#include "TestFolder.h"

#include "EntryTable.h"
#include "QtSystemServices.h"
#include "platform/Configuration.h"
#include "platform/GbkCodec.h"
#include "platform/cipher/OpenSslCipherService.h"
#include "platform/table/SqlCipherTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using passwords::PasswordEntry;
using platform::MessageAnswer;
using platform::WindowId;
using testing::ElementsAre;
using testing::IsEmpty;
using Entries = std::vector<PasswordEntry>;

const platform::OpenSslCipherService &openSsl()
{
    static const platform::OpenSslCipherService cipher;
    return cipher;
}

class PasswordKeeperFileTest : public testing::Test {
protected:
    PasswordKeeperFileTest()
    {
        if (platform::SqlCipherTable::createTableFile(path, tablePassword, passwords::entryFieldNames())
            != platform::TableCreation::Created)
            throw std::runtime_error("cannot make a password table");
    }

    // As another program would store them.
    void storeInFile(const Entries &entries)
    {
        platform::SqlCipherTable otherEngine;
        passwords::EntryTable other{otherEngine, passwords::EntryCipher(openSsl(), entryKey)};
        auto unit = other.beginUnit();
        ASSERT_TRUE(unit.open(path, tablePassword));
        for (const PasswordEntry &entry : entries)
            ASSERT_TRUE(unit.append(entry));
    }

    // What another program would find in the file.
    Entries storedInFile()
    {
        platform::SqlCipherTable engine;
        passwords::EntryTable entries{engine, passwords::EntryCipher(openSsl(), entryKey)};
        auto unit = entries.beginUnit();
        EXPECT_TRUE(unit.open(path, tablePassword));
        Entries listed;
        unit.walk([&](const PasswordEntry &entry) { listed.push_back(entry); });
        return listed;
    }

    // Adds the entries from a keeper window, answering every message.
    void addFromTheKeeper(const Entries &entries)
    {
        driver.withKeeper([&](fake::FormWindow &keeper) {
            for (const PasswordEntry &entry : entries) {
                driver.answer(MessageAnswer::Yes); // to a duplicate question, if one comes
                driver.answer(MessageAnswer::Ok);
                driver.add(keeper, entry);
                driver.gui.scriptedAnswers.clear();
            }
        });
    }

    // Stopped at the next record, with nothing running on, or exit code 1.
    void endTheProgramWhileAWalkRuns()
    {
        qtgui::SystemServices threads;
        driver.runWalksOn(threads);
        cipher.pauseAt(3 * 5 + 1); // at the sixth record's account
        std::thread releaser;
        driver.gui.whileOpen(WindowId::PasswordKeeper, [&](fake::FormWindow &) {
            cipher.waitUntilPaused();
            releaser = std::thread([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                cipher.release();
            });
        });
        // The user ends the program from the tray while the walk waits: the
        // window goes, then the main window and the keeper with it.
        driver.gui.chooseMenuItem("密码保管");
        driver.endKeeper();
        const int decryptions = cipher.decryptions();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        releaser.join();
        std::exit(decryptions == 3 * 6 && cipher.decryptions() == decryptions ? 0 : 1);
    }

    testing_support::TestFolder folder;
    const Text path = folder.gbkPath("配置库.edb");
    const Text tablePassword = platform::defaultSettingText(platform::kTablePasswordSetting);
    const Text entryKey = platform::defaultSettingText(platform::kEntryKeySetting);
    testing_support::PausingCipher cipher{openSsl()};
    platform::SqlCipherTable engine;
    testing_support::KeeperDriver driver{&engine, &cipher, folder.gbkFolder(), tablePassword, entryKey};

    const PasswordEntry alice{gbkText("我的账号 alice"), "s3cret", "http://example.org", "DES"};
    const PasswordEntry bob{"bob", "hunter2", gbkText("邮箱"), "RC4"};
};

// The keeper's table is "配置库.edb" in the run directory: entries another
// program stored there are listed.
TEST_F(PasswordKeeperFileTest, listsTheTableInTheRunDirectory)
{
    storeInFile({alice, bob});
    EXPECT_EQ(driver.listedOnOpening(), (Entries{alice, bob}));
}

TEST_F(PasswordKeeperFileTest, whatOneOpeningAddsTheNextOneLists)
{
    addFromTheKeeper({alice, bob, {"", "", "www.example.org", "DES"}});
    const Entries expected{alice, bob, {"", "", "http://www.example.org", "DES"}};
    EXPECT_EQ(driver.listedOnOpening(), expected);
    EXPECT_EQ(storedInFile(), expected);
}

TEST_F(PasswordKeeperFileTest, modificationsAndDeletionsReachTheFile)
{
    addFromTheKeeper({alice, bob, {"carol", "pw", "", "DES"}});
    const PasswordEntry changed{"alice2", "new password", "http://new.example.org", "RC4"};
    driver.withKeeper([&](fake::FormWindow &keeper) {
        driver.answer(MessageAnswer::Ok);
        EXPECT_FALSE(driver.modify(keeper, 0, changed));
        driver.answer(MessageAnswer::Ok);
        driver.remove(keeper, 1);
    });
    EXPECT_THAT(driver.messages(), testing::IsSupersetOf({"修改成功!", "删除密码成功!您目前收藏了2个密码!"}));
    EXPECT_EQ(driver.listedOnOpening(), (Entries{changed, {"carol", "pw", "", "DES"}}));
    EXPECT_EQ(storedInFile(), (Entries{changed, {"carol", "pw", "", "DES"}}));
}

// One address used for several sites: the entry chosen changes, never the
// first that shares its account.
TEST_F(PasswordKeeperFileTest, ofTwoEntriesWithOneAccountTheSelectedOneChanges)
{
    const PasswordEntry mail{"me@example.org", "pw-mail", "http://mail.example.org", "DES"};
    const PasswordEntry shop{"me@example.org", "pw-shop", "http://shop.example.org", "DES"};
    const PasswordEntry forum{"me@example.org", "pw-forum", "http://forum.example.org", "DES"};
    addFromTheKeeper({mail, shop, forum});
    const PasswordEntry shopChanged{shop.account, "pw-shop-2", shop.purpose, "DES"};
    driver.withKeeper([&](fake::FormWindow &keeper) {
        driver.answer(MessageAnswer::Ok);
        driver.modify(keeper, 1, shopChanged);
        driver.answer(MessageAnswer::Ok);
        driver.remove(keeper, 2);
    });
    EXPECT_EQ(storedInFile(), (Entries{mail, shopChanged}));
}

// The walk of a window closed halfway through never lists into the next
// window, which lists each record once.
TEST_F(PasswordKeeperFileTest, aWindowClosedMidWalkThenOpenedAgainListsEachRecordOnce)
{
    const Entries entries = testing_support::numberedEntries(6, true);
    addFromTheKeeper(entries);

    cipher.pauseAt(3 * 3 + 1); // at the fourth record's account
    std::thread walker;
    fake::FormWindow *first = nullptr;
    driver.withKeeper(
        [&](fake::FormWindow &keeper) {
            first = &keeper;
            walker = std::thread(driver.system.takeStartedThreads());
            cipher.waitUntilPaused();
            while (driver.deliverRows() > 0) {}
            EXPECT_EQ(driver.rows(keeper), Entries(entries.begin(), entries.begin() + 3));
        },
        false);
    cipher.release();
    walker.join();
    EXPECT_EQ(driver.rows(*first).size(), 3u) << "rows for a closed window are dropped";
    EXPECT_EQ(driver.listedOnOpening(), entries);
}

// Another program stored a number as the second record's account: the
// add's duplicate check ends there with the type error, which is reported,
// and nothing is added.
TEST_F(PasswordKeeperFileTest, anAddWhoseCheckMeetsAnAccountThatIsNoTextAddsNothing)
{
    storeInFile({alice, {"numbered", "", "", "DES"}});
    testing_support::storeForeignValue(path, tablePassword, 2, 1, std::int64_t{42});
    const ByteSet tableBefore = testing_support::readFileBytes(folder.path() / "配置库.edb");
    testing::internal::CaptureStderr();
    driver.withKeeper([&](fake::FormWindow &keeper) {
        driver.answer(MessageAnswer::Ok);
        driver.add(keeper, bob);
        EXPECT_EQ(driver.rows(keeper).size(), 2u);
    });
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_THAT(driver.messages(), IsEmpty());
    EXPECT_NE(report.find("record 2"), std::string::npos) << report;
    EXPECT_EQ(testing_support::readFileBytes(folder.path() / "配置库.edb"), tableBefore);
}

// A table file that did not open: nothing is stored or created, and the add
// says so instead of confirming.
class PasswordKeeperUnopenedTest : public PasswordKeeperFileTest, public testing::WithParamInterface<bool> {};

TEST_P(PasswordKeeperUnopenedTest, anAddSaysTheTableDidNotOpenAndCreatesNothing)
{
    const bool fileMissing = GetParam();
    storeInFile({alice});
    const std::set<std::string> filesBefore = folder.fileNames();
    const ByteSet tableBefore = testing_support::readFileBytes(folder.path() / "配置库.edb");
    if (fileMissing)
        driver.configuration.runFolder = folder.gbkPath("elsewhere");
    else
        driver.configuration.set(platform::kTablePasswordSetting, "wrongpasswordabc");
    driver.withKeeper([&](fake::FormWindow &keeper) {
        EXPECT_THAT(driver.rows(keeper), IsEmpty());
        driver.answer(MessageAnswer::Ok);
        driver.add(keeper, bob);
        EXPECT_THAT(driver.rows(keeper), IsEmpty());
        driver.remove(keeper, 0);
    });
    EXPECT_THAT(driver.messages(), ElementsAre("无法打开密码库!"));
    EXPECT_EQ(folder.fileNames(), filesBefore);
    EXPECT_EQ(testing_support::readFileBytes(folder.path() / "配置库.edb"), tableBefore);
}

INSTANTIATE_TEST_SUITE_P(Tables, PasswordKeeperUnopenedTest, testing::Bool(),
                         [](const auto &info) { return info.param ? "MissingFile" : "WrongPassword"; });

// Another instance of the program holds the file past the wait: no change
// is confirmed, the list stays as the file is, the modify window keeps the
// edits, and no entry text reaches standard error. (Each refusal waits the
// whole wait out; the fake table refuses every other way, deletes included.)
TEST_F(PasswordKeeperFileTest, changesTheFileRefusesAreReportedAndLeaveTheListAsTheFileIs)
{
    addFromTheKeeper({alice, bob});
    driver.log.calls.clear();
    const PasswordEntry carol{"carol", "carols-password", "http://carol.example.org", "DES"};
    testing::internal::CaptureStderr();
    driver.withKeeper([&](fake::FormWindow &keeper) {
        testing_support::HeldTableLock otherInstance(path, tablePassword, "BEGIN IMMEDIATE");
        driver.answer(MessageAnswer::Ok);
        driver.add(keeper, carol);
        driver.gui.whileOpen(WindowId::EditEntry, [&](fake::FormWindow &edit) {
            edit.texts["passwordBox"] = "changed-password";
            driver.answer(MessageAnswer::Ok);
            driver.gui.clickButton("modifyButton");
            EXPECT_TRUE(driver.gui.isOpen(WindowId::EditEntry));
            EXPECT_EQ(edit.controlText("passwordBox"), "changed-password");
        });
        driver.select(keeper, 0);
        driver.gui.clickButton("modifyButton");
        EXPECT_EQ(driver.rows(keeper), (Entries{alice, bob}));
    });
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_THAT(driver.messages(), ElementsAre("密码库写入失败!", "密码库写入失败!"));
    EXPECT_EQ(storedInFile(), (Entries{alice, bob}));
    for (const Text &secret : {carol.account, carol.password, carol.purpose, Text("changed-password"), bob.password})
        EXPECT_EQ(errors.find(secret), std::string::npos) << "an entry's text on standard error";
}

// The program ends while a walk runs: the keeper's end, before the
// program's, stops the walk at its next record and waits for its thread, so
// the process tears its libraries down with no thread still in them.
TEST_F(PasswordKeeperFileTest, theProgramEndsCleanlyWhileAWalkRuns)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    addFromTheKeeper(testing_support::numberedEntries(20, false));
    EXPECT_EXIT(endTheProgramWhileAWalkRuns(), testing::ExitedWithCode(0), "");
}

} // namespace
