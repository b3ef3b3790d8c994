// The entry table when the file refuses one of the calls a change is made
// of: the change must not be confirmed, or the user would believe an entry
// saved, changed or removed that the file does not hold that way.

#include "EntryTableFixture.h"
#include "ScriptedTableFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using fake::ScriptedTableFile;
using passwords::PasswordEntry;
using passwords::SearchOutcome;
using platform::CipherAlgorithm;
using Operation = ScriptedTableFile::Operation;

enum class Change { Append, Rewrite, DeleteAndPurge };

struct RefusalCase {
    std::string name;
    Change change;
    Operation refused;
    int nth;
};

void PrintTo(const RefusalCase &test, std::ostream *out) { *out << test.name; }

std::vector<RefusalCase> refusalCases()
{
    const char *const ordinals[] = {"First", "Second", "Third", "Fourth"};
    std::vector<RefusalCase> cases{
        {"AppendRecordRefused", Change::Append, Operation::AppendRecord, 1},
        {"DeleteRefused", Change::DeleteAndPurge, Operation::DeleteRecord, 1},
        {"PurgeRefused", Change::DeleteAndPurge, Operation::PurgeDeletedRecords, 1},
    };
    // The unit around each change: the file may refuse to begin or to commit it.
    for (const auto &[name, change] : {std::pair{"Append", Change::Append}, std::pair{"Rewrite", Change::Rewrite},
                                       std::pair{"DeleteAndPurge", Change::DeleteAndPurge}}) {
        cases.push_back({std::string(name) + "BeginRefused", change, Operation::BeginChanges, 1});
        cases.push_back({std::string(name) + "CommitRefused", change, Operation::CommitChanges, 1});
    }
    // One call per field: whichever of the four is refused, the entry is not whole.
    for (int nth = 1; nth <= 4; ++nth) {
        cases.push_back(
            {std::string("Append") + ordinals[nth - 1] + "FieldRefused", Change::Append, Operation::WriteField, nth});
        cases.push_back({std::string("Rewrite") + ordinals[nth - 1] + "FieldRefused", Change::Rewrite,
                         Operation::ModifyRecord, nth});
    }
    return cases;
}

class EntryTableRefusalFixture : public testing::Test {
protected:
    void SetUp() override
    {
        auto unit = entries.beginUnit();
        ASSERT_TRUE(unit.append(alice));
        ASSERT_TRUE(unit.append(bob));
    }

    Text stored(const Text &text, CipherAlgorithm algorithm) const
    {
        return entries.cipher().encryptEntryText(text, algorithm);
    }

    std::vector<PasswordEntry> walkAll()
    {
        std::vector<PasswordEntry> listed;
        entries.beginUnit().walk([&](const PasswordEntry &entry) { listed.push_back(entry); });
        return listed;
    }

    const PasswordEntry alice{gbkText("我的账号 alice"), "s3cret", "http://example.org", "DES"};
    const PasswordEntry bob{"bob", "hunter2", gbkText("邮箱"), "RC4"};
    ScriptedTableFile table{passwords::entryFieldNames()};
    passwords::EntryTable entries{table,
                                  passwords::EntryCipher(testing_support::cipherService(),
                                                         platform::defaultSettingText(platform::kEntryKeySetting))};
};

// Without refusals the fake is a table like the real one, so a change the
// refusal cases see unconfirmed fails because of the refusal alone.
TEST_F(EntryTableRefusalFixture, unrefusedChangesAreConfirmedAndStored)
{
    const PasswordEntry carol{"carol", "", "", "DES"};
    const PasswordEntry changed{"alice2", "new password", "", "RC4"};
    {
        auto unit = entries.beginUnit();
        EXPECT_TRUE(unit.append(carol));
        ASSERT_EQ(unit.locate(stored(alice.account, CipherAlgorithm::Des)), SearchOutcome::Found);
        EXPECT_TRUE(unit.rewrite(changed));
        ASSERT_EQ(unit.locate(stored(bob.account, CipherAlgorithm::Rc4)), SearchOutcome::Found);
        EXPECT_EQ(unit.deleteAndPurge(), 2);
    }
    EXPECT_EQ(walkAll(), (std::vector<PasswordEntry>{changed, carol}));
}

class EntryTableRefusalTest : public EntryTableRefusalFixture, public testing::WithParamInterface<RefusalCase> {};

TEST_P(EntryTableRefusalTest, changeIsNotConfirmedAndSparesOtherRecords)
{
    const RefusalCase &test = GetParam();
    const std::vector<ScriptedTableFile::Record> before = table.records();
    table.refuse(test.refused, test.nth);

    auto unit = entries.beginUnit();
    // Alice's record is current when the change starts: an append that went
    // on after its new record was refused would write over her fields.
    ASSERT_EQ(unit.locate(stored(alice.account, CipherAlgorithm::Des)), SearchOutcome::Found);
    bool confirmed = false;
    switch (test.change) {
    case Change::Append: confirmed = unit.append({"carol", "pw", "", "RC4"}); break;
    case Change::Rewrite: confirmed = unit.rewrite({"alice2", "new password", "", "RC4"}); break;
    case Change::DeleteAndPurge: confirmed = unit.deleteAndPurge().has_value(); break;
    }

    EXPECT_FALSE(confirmed);
    EXPECT_TRUE(table.refused()) << "the change never made the refused call";
    // The change is one unit: refused anywhere, none of it stays.
    EXPECT_EQ(table.records(), before);
}

INSTANTIATE_TEST_SUITE_P(Entries, EntryTableRefusalTest, testing::ValuesIn(refusalCases()),
                         [](const auto &info) { return info.param.name; });

} // namespace
