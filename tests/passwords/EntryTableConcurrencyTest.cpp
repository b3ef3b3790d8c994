#include "EntryTableFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

using passwords::PasswordEntry;
using platform::CipherAlgorithm;

constexpr int kInitialEntries = 40;
constexpr int kChangePairs = 25;

Text initialAccount(int i) { return "initial-" + std::to_string(i); }
Text addedAccount(int i) { return "added-" + std::to_string(i); }

// The accounts in table order once `changes` changes have been made: change
// 2k appends added-k, change 2k+1 deletes initial-k.
std::vector<Text> accountsAfter(int changes)
{
    std::vector<Text> accounts;
    for (int i = changes / 2; i < kInitialEntries; ++i)
        accounts.push_back(initialAccount(i));
    for (int i = 0; i < (changes + 1) / 2; ++i)
        accounts.push_back(addedAccount(i));
    return accounts;
}

struct Walk {
    std::vector<Text> accounts;
    // How many changes had been made, as seen at each listed row.
    std::vector<int> changesSeen;
};

class EntryTableConcurrencyTest : public testing::Test, protected testing_support::EntryTableFiles {};

// The loading walk on one thread against adds and deletes on another, as the
// worker and the GUI thread use the table: each walk sees the table as it
// was between two changes, with nothing lost and nothing listed twice.
TEST_F(EntryTableConcurrencyTest, walkAgainstAppendsAndDeletesSeesWholeChangesOnly)
{
    std::vector<PasswordEntry> initial;
    for (int i = 0; i < kInitialEntries; ++i)
        initial.push_back({initialAccount(i), "pw", "", i % 2 ? "RC4" : "DES"});
    appendAll(initial);

    std::atomic<int> changesMade{0};
    std::atomic<bool> changing{true};
    std::thread changer([&] {
        for (int i = 0; i < kChangePairs; ++i) {
            {
                auto unit = entries.beginUnit();
                unit.append({addedAccount(i), "pw", "", "DES"});
                changesMade.fetch_add(1);
            }
            auto unit = entries.beginUnit();
            const CipherAlgorithm algorithm = i % 2 ? CipherAlgorithm::Rc4 : CipherAlgorithm::Des;
            if (unit.locate(stored(initialAccount(i), algorithm)) == passwords::SearchOutcome::Found)
                unit.deleteAndPurge();
            changesMade.fetch_add(1);
        }
        changing = false;
    });

    std::vector<Walk> walks;
    do {
        Walk walk;
        entries.beginUnit().walk([&](const PasswordEntry &entry) {
            walk.accounts.push_back(entry.account);
            walk.changesSeen.push_back(changesMade.load());
        });
        walks.push_back(std::move(walk));
    } while (changing);
    changer.join();
    walks.push_back({});
    entries.beginUnit().walk([&](const PasswordEntry &entry) {
        walks.back().accounts.push_back(entry.account);
        walks.back().changesSeen.push_back(changesMade.load());
    });

    for (const Walk &walk : walks) {
        ASSERT_FALSE(walk.changesSeen.empty());
        const int changes = walk.changesSeen.front();
        EXPECT_EQ(walk.changesSeen, std::vector<int>(walk.changesSeen.size(), changes)) << "a change during a walk";
        EXPECT_EQ(walk.accounts, accountsAfter(changes));
    }
    EXPECT_EQ(walks.back().accounts, accountsAfter(2 * kChangePairs));
}

} // namespace
