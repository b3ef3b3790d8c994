// Several instances of the program adding entries to one table file at the
// same time: each one waits its turn for the file, however many others keep
// it busy, so none fails to open it or loses an entry.

#include "EntryTableFixture.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kInstances = 6;
constexpr int kEntriesEach = 40;

Text account(int instance, int entry) { return "instance" + std::to_string(instance) + "-" + std::to_string(entry); }

// What an instance's exit status says.
enum InstanceEnd { kAllAdded = 0, kOpenFailed = 3, kAddFailed = 4 };

// One instance: opens the table as the password keeper window does, then adds
// its entries one unit at a time.
[[noreturn]] void runInstance(const Text &path, const Text &tablePassword, int instance)
{
    platform::SqlCipherTable engine;
    passwords::EntryTable entries(engine,
                                  passwords::EntryCipher(testing_support::cipherService(),
                                                         platform::defaultSettingText(platform::kEntryKeySetting)));
    if (!entries.beginUnit().open(path, tablePassword))
        _exit(kOpenFailed);
    for (int i = 0; i < kEntriesEach; ++i) {
        if (!entries.beginUnit().append({account(instance, i), "pw", "", i % 2 ? "RC4" : "DES"}))
            _exit(kAddFailed);
    }
    _exit(kAllAdded);
}

TEST(EntryTableProcessesTest, instancesAddingAtOnceAllOpenTheTableAndKeepEveryEntry)
{
    testing_support::TestFolder folder;
    const Text path = folder.gbkPath("配置库.edb");
    const Text tablePassword = platform::defaultSettingText(platform::kTablePasswordSetting);
    ASSERT_EQ(platform::SqlCipherTable::createTableFile(path, tablePassword, passwords::entryFieldNames()),
              platform::TableCreation::Created);

    std::vector<pid_t> instances;
    for (int instance = 0; instance < kInstances; ++instance) {
        const pid_t child = fork();
        if (child == 0)
            runInstance(path, tablePassword, instance);
        instances.push_back(child);
    }
    for (size_t instance = 0; instance < instances.size(); ++instance) {
        int status = 0;
        waitpid(instances[instance], &status, 0);
        EXPECT_TRUE(WIFEXITED(status)) << "instance " << instance << " died";
        EXPECT_EQ(WEXITSTATUS(status), kAllAdded)
            << "instance " << instance
            << (WEXITSTATUS(status) == kOpenFailed ? " could not open the table" : " lost an entry");
    }

    platform::SqlCipherTable engine;
    passwords::EntryTable entries(engine,
                                  passwords::EntryCipher(testing_support::cipherService(),
                                                         platform::defaultSettingText(platform::kEntryKeySetting)));
    ASSERT_TRUE(entries.beginUnit().open(path, tablePassword));
    std::multiset<Text> listed;
    entries.beginUnit().walk([&](const passwords::PasswordEntry &entry) { listed.insert(entry.account); });
    std::multiset<Text> expected;
    for (int instance = 0; instance < kInstances; ++instance) {
        for (int i = 0; i < kEntriesEach; ++i)
            expected.insert(account(instance, i));
    }
    EXPECT_EQ(listed, expected);
}

} // namespace
