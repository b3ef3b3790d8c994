// The keeper's loading walk on its worker thread against the adds and
// deletes the GUI thread makes from the window meanwhile, over a real table
// file: built once plainly and once under ThreadSanitizer.

#include "KeeperDriver.h"
#include "TestFolder.h"

#include "EntryTable.h"
#include "platform/Configuration.h"
#include "platform/GbkCodec.h"
#include "platform/cipher/OpenSslCipherService.h"
#include "platform/table/SqlCipherTable.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>

namespace {

using passwords::PasswordEntry;
using platform::MessageAnswer;
using Entries = std::vector<PasswordEntry>;

constexpr int kInitialEntries = 120;
constexpr int kRounds = 4;

class PasswordKeeperConcurrencyTest : public testing::Test {
protected:
    PasswordKeeperConcurrencyTest()
    {
        if (platform::SqlCipherTable::createTableFile(path, tablePassword, passwords::entryFieldNames())
            != platform::TableCreation::Created)
            throw std::runtime_error("cannot make a password table");
        platform::SqlCipherTable engine;
        passwords::EntryTable entries{engine, passwords::EntryCipher(cipher, entryKey)};
        auto unit = entries.beginUnit();
        unit.open(path, tablePassword);
        for (int i = 0; i < kInitialEntries; ++i) {
            model.push_back({"initial-" + std::to_string(i), "pw", "", i % 2 ? "RC4" : "DES"});
            if (!unit.append(model.back()))
                throw std::runtime_error("cannot store an entry");
        }
    }

    // Opens the window, lets the walk run on its own thread and, while it
    // runs, delivers rows, adds an entry (which waits for the walk) and
    // deletes a row. What the window lists must then be what the file holds.
    void addAndDeleteWhileTheWalkRuns(int round)
    {
        std::thread walker;
        driver.withKeeper(
            [&](fake::FormWindow &keeper) {
                walker = std::thread(driver.system.takeStartedThreads());
                driver.deliverRows();
                const PasswordEntry added{"added-" + std::to_string(round), "pw", "", round % 2 ? "RC4" : "DES"};
                driver.answer(MessageAnswer::Ok);
                driver.add(keeper, added);
                model.push_back(added);
                const int doomed = round * 7 % static_cast<int>(model.size());
                driver.answer(MessageAnswer::Ok);
                driver.remove(keeper, doomed);
                model.erase(model.begin() + doomed);
                EXPECT_EQ(driver.rows(keeper), model) << "round " << round;
                driver.gui.scriptedAnswers.clear();
            },
            false);
        walker.join();
    }

    // A window closed at once, its walk still to run or running, and the
    // next one opened straight after: the old walk races the new open.
    void closeAndOpenAgainAtOnce()
    {
        std::thread walker;
        driver.withKeeper([&](fake::FormWindow &) { walker = std::thread(driver.system.takeStartedThreads()); }, false);
        Entries listed;
        driver.withKeeper([&](fake::FormWindow &keeper) { listed = driver.rows(keeper); });
        walker.join();
        EXPECT_EQ(listed, model);
    }

    testing_support::TestFolder folder{testing_support::memoryFolderOrTemporary()};
    const Text path = folder.gbkPath("配置库.edb");
    const Text tablePassword = platform::defaultSettingText(platform::kTablePasswordSetting);
    const Text entryKey = platform::defaultSettingText(platform::kEntryKeySetting);
    platform::OpenSslCipherService cipher;
    platform::SqlCipherTable engine;
    testing_support::KeeperDriver driver{&engine, &cipher, folder.gbkFolder(), tablePassword, entryKey};
    Entries model;
};

TEST_F(PasswordKeeperConcurrencyTest, theWalkAgainstAddsDeletesAndReopeningsListsEachRecordOnce)
{
    for (int round = 0; round < kRounds; ++round) {
        addAndDeleteWhileTheWalkRuns(round);
        closeAndOpenAgainAtOnce();
    }
    EXPECT_EQ(driver.listedOnOpening(), model);
}

} // namespace
