/*
 * Tests of the password entry table against a real table file, where each record holds an account,
 * password and purpose in stored (transformed) form under DES or RC4, plus the method name as
 * plain text. The EntryTableFiles base supplies the engine, the entries table over it, the folder
 * and table path, and helpers such as appendAll, walkAll and stored. Most tests work through units
 * from entries.beginUnit(); some drive the engine directly to build records the table's own
 * methods would refuse. Parameterised suites repeat cases per algorithm, per method text that
 * names no algorithm, and for a missing file versus a wrong password.
 */
#include "EntryTableFixture.h"
#include "TableFileTampering.h"

#include "platform/GbkCodec.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using passwords::EntryField;
using passwords::PasswordEntry;
using passwords::SearchOutcome;
using passwords::WalkEnd;
using platform::CipherAlgorithm;

class EntryTableTest : public testing::Test, protected testing_support::EntryTableFiles {
protected:
    // A record written field by field, whatever its method says.
    void appendRawRecord(const TextArray &values)
    {
        // The unit is held while the engine is driven directly, so these raw writes fall inside
        // one unit like the table's own changes. values[i] goes to the i-th field of
        // entryFieldNames(), which the tests use as account, password, purpose, method.
        auto unit = entries.beginUnit();
        engine.appendRecord();
        for (size_t i = 0; i < values.size(); ++i)
            engine.writeField(passwords::entryFieldNames()[i], values[i]);
    }

    // Reads the raw bytes of one field, with no decryption, at a 1-based record position:
    // firstRecord lands on record 1 and each nextRecord moves one on, so position 3 takes two
    // steps.
    Text storedField(int recordPosition, EntryField field)
    {
        auto unit = entries.beginUnit();
        unit.firstRecord();
        for (int i = 1; i < recordPosition; ++i)
            engine.nextRecord();
        return engine.readField(passwords::fieldName(field)).bytes;
    }

    const PasswordEntry alice{gbkText("我的账号 alice"), "s3cret", "http://example.org", "DES"};
    const PasswordEntry bob{"bob", "hunter2", gbkText("邮箱"), "RC4"};
};

class EntryTableAlgorithmTest : public EntryTableTest, public testing::WithParamInterface<CipherAlgorithm> {
protected:
    // Gives the exact upper-case spelling; EntryTableMethodTest shows that lower- or mixed-case
    // forms name no algorithm.
    Text method() const { return GetParam() == CipherAlgorithm::Des ? "DES" : "RC4"; }
};

std::string algorithmName(const testing::TestParamInfo<CipherAlgorithm> &info)
{
    // Names each instance by its algorithm so that test names end in /Des or /Rc4.
    return info.param == CipherAlgorithm::Des ? "Des" : "Rc4";
}

TEST_P(EntryTableAlgorithmTest, emptyTextsRoundTripAndListAsThreeEmptyCells)
{
    // The empty text must round-trip through its stored form before the table is involved; the
    // entry is then listed with three empty texts rather than dropped.
    EXPECT_EQ(entries.cipher().decryptEntryText(stored("", GetParam()), GetParam()), "");
    appendAll({{"", "", "", method()}});
    EXPECT_EQ(walkAll(), (std::vector<PasswordEntry>{{"", "", "", method()}}));
}

TEST_P(EntryTableAlgorithmTest, storedFieldsHoldTheStoredFormsAndTheMethodPlain)
{
    const PasswordEntry entry{alice.account, alice.password, alice.purpose, method()};
    appendAll({entry});
    EXPECT_EQ(storedField(1, EntryField::Account), stored(entry.account, GetParam()));
    EXPECT_EQ(storedField(1, EntryField::Password), stored(entry.password, GetParam()));
    EXPECT_EQ(storedField(1, EntryField::Purpose), stored(entry.purpose, GetParam()));
    EXPECT_EQ(storedField(1, EntryField::Method), method());
    EXPECT_EQ(walkAll(), std::vector<PasswordEntry>{entry});
}

// Two accounts whose stored forms share their first bytes, a zero byte among
// them: a comparison that stopped at the zero byte could not tell them apart.
TEST_P(EntryTableAlgorithmTest, storedFormWithAZeroByteSurvivesAndIsToldApart)
{
    Text first;
    Text second;
    // A fixed seed gives the same byte sequence on every run, so the prefix found, and hence the
    // test, is repeatable.
    std::mt19937 bytes(20240101);
    // Tries up to 10000 random 8-byte prefixes and keeps the first whose stored form has a zero
    // byte within its first 8 bytes.
    for (int i = 0; i < 10000 && first.empty(); ++i) {
        Text prefix;
        for (int k = 0; k < 8; ++k)
            prefix.push_back(static_cast<char>(bytes() & 0xFF));
        if (stored(prefix + "-first", GetParam()).substr(0, 8).find('\0') != Text::npos) {
            first = prefix + "-first";
            second = prefix + "-second";
        }
    }
    ASSERT_FALSE(first.empty()) << "no stored form with a zero byte found";
    const Text storedFirst = stored(first, GetParam());
    // The test relies on both accounts sharing their first 8 stored bytes, so this is checked
    // rather than assumed.
    ASSERT_EQ(storedFirst.substr(0, 8), stored(second, GetParam()).substr(0, 8));

    // Second is appended first: a comparison cut short at the zero byte would match record 1 when
    // searching for first, so landing on record 2 shows the whole stored form was compared.
    appendAll({{second, "2", "", method()}, {first, "1", "", method()}});
    EXPECT_EQ(walkAll(), (std::vector<PasswordEntry>{{second, "2", "", method()}, {first, "1", "", method()}}));
    auto unit = entries.beginUnit();
    ASSERT_EQ(unit.locate(storedFirst), SearchOutcome::Found);
    EXPECT_EQ(engine.recordPosition(), 2);
}

TEST_P(EntryTableAlgorithmTest, locateFindsTheFirstOfTwoEqualAccounts)
{
    appendAll({{"carol", "first", "", method()}, {"carol", "second", "", method()}});
    {
        auto unit = entries.beginUnit();
        ASSERT_EQ(unit.locate(stored("carol", GetParam())), SearchOutcome::Found);
        // Two records before the delete and one left after; walkAll then shows that record 1,
        // "first", was the one removed, so locate stops at its first match.
        EXPECT_EQ(unit.deleteAndPurge(), 1);
    }
    EXPECT_EQ(walkAll(), (std::vector<PasswordEntry>{{"carol", "second", "", method()}}));
}

INSTANTIATE_TEST_SUITE_P(Entries, EntryTableAlgorithmTest, testing::Values(CipherAlgorithm::Des, CipherAlgorithm::Rc4),
                         algorithmName);

TEST_F(EntryTableTest, storedFormIsDeterministicAndDiffersBetweenDesAndRc4)
{
    // Search works by comparing stored forms, which only works if the same text under the same
    // algorithm always gives the same bytes.
    EXPECT_EQ(stored(alice.account, CipherAlgorithm::Des), stored(alice.account, CipherAlgorithm::Des));
    EXPECT_NE(stored(alice.account, CipherAlgorithm::Des), stored(alice.account, CipherAlgorithm::Rc4));
}

TEST_F(EntryTableTest, searchFindsOnlyTheAlgorithmItsStoredFormWasMadeWith)
{
    appendAll({alice});
    auto unit = entries.beginUnit();
    EXPECT_EQ(unit.locate(stored(alice.account, CipherAlgorithm::Des)), SearchOutcome::Found);
    // The table holds Alice only under DES, so her RC4 stored form matches no record.
    EXPECT_EQ(unit.locate(stored(alice.account, CipherAlgorithm::Rc4)), SearchOutcome::NotFound);
}

class EntryTableMethodTest : public EntryTableTest, public testing::WithParamInterface<const char *> {};

TEST_P(EntryTableMethodTest, recordWhoseMethodNamesNoAlgorithmIsNeverListed)
{
    const Text method = GetParam();
    appendAll({alice});
    // The raw record lies between Alice and Bob, so the walk must skip it and still reach Bob.
    appendRawRecord({stored("x", CipherAlgorithm::Des), stored("y", CipherAlgorithm::Des), "", method});
    appendAll({bob});
    EXPECT_EQ(walkAll(), (std::vector<PasswordEntry>{alice, bob})) << "the records after it are still listed";

    auto unit = entries.beginUnit();
    // An entry whose method names no algorithm is refused; the count stays at 3: Alice, the raw
    // record and Bob.
    EXPECT_FALSE(unit.append({"new", "new", "new", method}));
    EXPECT_EQ(unit.recordCount(), 3);
    ASSERT_EQ(unit.locate(stored(alice.account, CipherAlgorithm::Des)), SearchOutcome::Found);
    EXPECT_FALSE(unit.rewrite({"new", "new", "new", method}));
}

INSTANTIATE_TEST_SUITE_P(Entries, EntryTableMethodTest, testing::Values("des", "Des", "rc4", "DES ", " DES", "", "AES"),
                         [](const auto &info) {
                             std::string name;
                             for (const char *c = info.param; *c; ++c)
                                 name += *c == ' ' ? std::string("_") : std::string(1, *c);
                             return "Method_" + name + "_" + std::to_string(info.index);
                         });

TEST_F(EntryTableTest, searchComparesTheAccountAlone)
{
    const Text storedBob = stored("bob", CipherAlgorithm::Des);
    // Bob's stored form in every field but the account, then Bob's account
    // in a record whose method names no algorithm.
    appendRawRecord({stored("alice", CipherAlgorithm::Des), storedBob, storedBob, "DES"});
    // Record 1 holds Bob's stored form in password and purpose but not in account; record 2 holds
    // it as account under "des". Landing on record 2 shows locate compares the account alone and,
    // unlike walk, does not pass over a record whose method names no algorithm.
    appendRawRecord({storedBob, "", "", "des"});
    auto unit = entries.beginUnit();
    ASSERT_EQ(unit.locate(storedBob), SearchOutcome::Found);
    EXPECT_EQ(engine.recordPosition(), 2);
}

TEST_F(EntryTableTest, walkListsRecordsWithAnAlgorithmInTableOrder)
{
    appendAll({alice});
    appendRawRecord({stored("x", CipherAlgorithm::Des), "", "", "xyz"});
    appendAll({bob});
    std::vector<PasswordEntry> listed;
    WalkEnd end = entries.beginUnit().walk([&](const PasswordEntry &entry) { listed.push_back(entry); });
    // Skipping a record is not an early end: the walk still reports AllRecords.
    EXPECT_EQ(end, WalkEnd::AllRecords);
    EXPECT_EQ(listed, (std::vector<PasswordEntry>{alice, bob}));
}

TEST_F(EntryTableTest, modifyingOnlyPositionThreeChangesThePurposeAlone)
{
    appendAll({alice, bob});
    {
        auto unit = entries.beginUnit();
        ASSERT_EQ(unit.locate(stored(alice.account, CipherAlgorithm::Des)), SearchOutcome::Found);
        // One optional per field in field order: nullopt leaves a field as it is, so only the
        // purpose changes. The new value uses DES because Alice's record does.
        engine.modifyRecord({std::nullopt, std::nullopt, stored("http://new.example.org", CipherAlgorithm::Des)});
    }
    PasswordEntry changed = alice;
    changed.purpose = "http://new.example.org";
    EXPECT_EQ(walkAll(), (std::vector<PasswordEntry>{changed, bob}));
}

TEST_F(EntryTableTest, rewriteStoresTheEntryUnderItsNewMethod)
{
    appendAll({alice, bob});
    const PasswordEntry changed{"alice2", "new password", "", "RC4"};
    {
        auto unit = entries.beginUnit();
        ASSERT_EQ(unit.locate(stored(alice.account, CipherAlgorithm::Des)), SearchOutcome::Found);
        ASSERT_TRUE(unit.rewrite(changed));
    }
    EXPECT_EQ(walkAll(), (std::vector<PasswordEntry>{changed, bob}));
    auto unit = entries.beginUnit();
    // After the rewrite the record holds alice2 under RC4, so Alice's old DES stored form no
    // longer matches anything.
    EXPECT_EQ(unit.locate(stored(alice.account, CipherAlgorithm::Des)), SearchOutcome::NotFound);
    EXPECT_EQ(unit.locate(stored("alice2", CipherAlgorithm::Rc4)), SearchOutcome::Found);
}

// One address used for several sites: the entry is found by all four of its
// fields, whichever record holds the account first.
TEST_P(EntryTableAlgorithmTest, locateEntryFindsTheEntryMeantAmongEqualAccounts)
{
    const PasswordEntry first{"shared", "pw-1", "http://one.example.org", method()};
    const PasswordEntry second{"shared", "pw-2", "http://two.example.org", method()};
    // Third shares account and password with first, and its purpose begins with first's purpose,
    // so only an exact purpose comparison tells them apart.
    const PasswordEntry third{"shared", "pw-1", "http://one.example.org/x", method()};
    appendAll({first, second, third});
    auto unit = entries.beginUnit();
    ASSERT_EQ(unit.locateEntry(second), SearchOutcome::Found);
    EXPECT_EQ(engine.recordPosition(), 2);
    ASSERT_EQ(unit.locateEntry(third), SearchOutcome::Found);
    EXPECT_EQ(engine.recordPosition(), 3);
    // Finding first after third means moving back to record 1, so each locateEntry starts from the
    // top rather than from the current record.
    ASSERT_EQ(unit.locateEntry(first), SearchOutcome::Found);
    EXPECT_EQ(engine.recordPosition(), 1);
    EXPECT_EQ(unit.locateEntry({"shared", "pw-3", "http://one.example.org", method()}), SearchOutcome::NotFound);
}

TEST_P(EntryTableAlgorithmTest, locateEntryCountsWhollyEqualEntriesInTableOrder)
{
    const PasswordEntry twin{"twin", "pw", "", method()};
    appendAll({twin, {"other", "", "", method()}, twin});
    auto unit = entries.beginUnit();
    // The second argument counts wholly equal entries from 1 in table order: the twins sit at
    // records 1 and 3; counts 0 and 3 find nothing.
    ASSERT_EQ(unit.locateEntry(twin, 1), SearchOutcome::Found);
    EXPECT_EQ(engine.recordPosition(), 1);
    ASSERT_EQ(unit.locateEntry(twin, 2), SearchOutcome::Found);
    EXPECT_EQ(engine.recordPosition(), 3);
    EXPECT_EQ(unit.locateEntry(twin, 3), SearchOutcome::NotFound);
    EXPECT_EQ(unit.locateEntry(twin, 0), SearchOutcome::NotFound);
    // True for the twin stored twice, false for "other", stored once.
    EXPECT_TRUE(unit.mayHoldEntryTwice(twin));
    EXPECT_FALSE(unit.mayHoldEntryTwice({"other", "", "", method()}));
}

TEST_F(EntryTableTest, locateEntryComparesUnderTheEntrysOwnMethod)
{
    const PasswordEntry asRc4{alice.account, alice.password, alice.purpose, "RC4"};
    appendAll({alice, asRc4});
    // DES stored forms under a method that names no algorithm.
    appendRawRecord({stored("x", CipherAlgorithm::Des), stored("y", CipherAlgorithm::Des), "", "des"});
    auto unit = entries.beginUnit();
    // Alice and asRc4 hold the same texts; locateEntry stores them under the entry's own method,
    // so only the RC4 record, position 2, matches.
    ASSERT_EQ(unit.locateEntry(asRc4), SearchOutcome::Found);
    EXPECT_EQ(engine.recordPosition(), 2);
    // "des" names no algorithm, so the entry has no stored form to compare, even though record 3
    // holds the DES forms of x and y.
    EXPECT_EQ(unit.locateEntry({"x", "y", "", "des"}), SearchOutcome::NotFound);
}

TEST_F(EntryTableTest, aWalkAskedToStopEndsBeforeTheNextRecord)
{
    appendAll({alice, bob, {"carol", "", "", "DES"}});
    std::vector<PasswordEntry> listed;
    const WalkEnd end = entries.beginUnit().walk([&](const PasswordEntry &entry) { listed.push_back(entry); },
                                                 [&] { return listed.size() == 2; });
    EXPECT_EQ(end, WalkEnd::Stopped);
    EXPECT_EQ(listed, (std::vector<PasswordEntry>{alice, bob}));
}

TEST_F(EntryTableTest, deleteAndPurgeRemovesTheLocatedRecordAndCountsTheRest)
{
    appendAll({alice, bob, {"carol", "", "", "DES"}});
    {
        auto unit = entries.beginUnit();
        ASSERT_EQ(unit.locate(stored("bob", CipherAlgorithm::Rc4)), SearchOutcome::Found);
        // Bob is record 2 of 3, leaving two records.
        EXPECT_EQ(unit.deleteAndPurge(), 2);
    }
    EXPECT_EQ(walkAll(), (std::vector<PasswordEntry>{alice, {"carol", "", "", "DES"}}));
}

TEST_F(EntryTableTest, deletingTheOnlyRecordLeavesNone)
{
    appendAll({bob});
    auto unit = entries.beginUnit();
    ASSERT_EQ(unit.locate(stored("bob", CipherAlgorithm::Rc4)), SearchOutcome::Found);
    // Zero records left is a confirmed delete; a change that was not confirmed gives nullopt
    // instead.
    EXPECT_EQ(unit.deleteAndPurge(), 0);
}

// Another instance of the program removed the located record meanwhile.
TEST_F(EntryTableTest, changesToARecordRemovedElsewhereAreNotConfirmed)
{
    appendAll({alice, bob});
    auto unit = entries.beginUnit();
    ASSERT_EQ(unit.locate(stored(alice.account, CipherAlgorithm::Des)), SearchOutcome::Found);

    // A second engine opened on the same path stands in for another running instance, with its own
    // unit and record position.
    platform::SqlCipherTable otherEngine;
    passwords::EntryTable otherInstance{otherEngine, entries.cipher()};
    {
        auto otherUnit = otherInstance.beginUnit();
        otherUnit.open(path, tablePassword);
        ASSERT_EQ(otherUnit.locate(stored(alice.account, CipherAlgorithm::Des)), SearchOutcome::Found);
        ASSERT_EQ(otherUnit.deleteAndPurge(), 1);
    }
    // The first unit still has Alice located, but her record is gone, so neither change may be
    // confirmed.
    EXPECT_FALSE(unit.rewrite({"alice2", "", "", "DES"}));
    EXPECT_EQ(unit.deleteAndPurge(), std::nullopt);
}

TEST_F(EntryTableTest, recordUnderAnotherKeyListsOtherBytesAndIsNeverFound)
{
    appendAll({alice});
    // Same engine and file, another entry key: the record is still listed, because its method is
    // plain "DES", but its texts come back as other bytes.
    passwords::EntryTable otherKey{engine,
                                   passwords::EntryCipher(testing_support::cipherService(), gbkText("春眠不觉晓"))};
    std::vector<PasswordEntry> listed;
    otherKey.beginUnit().walk([&](const PasswordEntry &entry) { listed.push_back(entry); });
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_NE(listed[0].account, alice.account);
    EXPECT_NE(listed[0].password, alice.password);
    EXPECT_EQ(listed[0].method, "DES");
    // The stored form of Alice's account under the other key differs from the one in the file, so
    // nothing is found.
    EXPECT_EQ(otherKey.beginUnit().locate(otherKey.cipher().encryptEntryText(alice.account, CipherAlgorithm::Des)),
              SearchOutcome::NotFound);
}

// A search that reaches such a record ends there, and says so: it is not a
// search that found nothing.
TEST_F(EntryTableTest, accountThatIsNotTextEndsTheSearchWithATypeError)
{
    appendAll({alice, {"numbered", "", "", "DES"}, bob});
    // Replaces the account of record 2 with an integer in the file itself; the unit is opened
    // again so it reads the changed file.
    testing_support::storeForeignValue(path, tablePassword, 2, 1, std::int64_t{987654321});
    auto unit = entries.beginUnit();
    unit.open(path, tablePassword);

    testing::internal::CaptureStderr();
    // Bob lies past record 2 and "nobody" is nowhere, yet both searches stop at the bad record
    // with TypeError, not NotFound.
    EXPECT_EQ(unit.locate(stored("bob", CipherAlgorithm::Rc4)), SearchOutcome::TypeError)
        << "bob comes after the bad record";
    EXPECT_EQ(unit.locate(stored("nobody", CipherAlgorithm::Des)), SearchOutcome::TypeError);
    EXPECT_EQ(unit.locateEntry(bob), SearchOutcome::TypeError) << "nor does a search for the whole entry pass it";
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("record 2"), std::string::npos) << report;
    EXPECT_EQ(report.find("987654321"), std::string::npos) << "field contents are never reported";
    EXPECT_EQ(unit.locate(stored(alice.account, CipherAlgorithm::Des)), SearchOutcome::Found)
        << "records before it are found";
    // Alice is record 1, before the bad record, so both kinds of search still find her.
    EXPECT_EQ(unit.locateEntry(alice), SearchOutcome::Found);
    EXPECT_TRUE(unit.mayHoldEntryTwice(alice)) << "the rest of the table is unknown";
}

TEST_F(EntryTableTest, methodThatIsNotTextEndsTheWalkKeepingEarlierRows)
{
    appendAll({alice, {"numbered", "", "", "DES"}, bob});
    // Puts a floating-point value in the method field of record 2.
    testing_support::storeForeignValue(path, tablePassword, 2, 4, 3.25);
    entries.beginUnit().open(path, tablePassword);

    std::vector<PasswordEntry> listed;
    testing::internal::CaptureStderr();
    const WalkEnd end = entries.beginUnit().walk([&](const PasswordEntry &entry) { listed.push_back(entry); });
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_EQ(end, WalkEnd::TypeError);
    // Alice comes before the bad record and is kept; Bob after it is never listed.
    EXPECT_EQ(listed, std::vector<PasswordEntry>{alice});
    EXPECT_NE(report.find("record 2"), std::string::npos) << report;
    EXPECT_EQ(report.find("3.25"), std::string::npos) << "field contents are never reported";
}

// A table file that did not open: the password keeper shows an empty list,
// and nothing the user then does creates or changes a file.
class EntryTableUnopenedTest : public EntryTableTest, public testing::WithParamInterface<bool> {};

TEST_P(EntryTableUnopenedTest, everyWayOfUseIsEmptyAndCreatesNothing)
{
    // True opens a path that does not exist; false opens the existing table with a wrong password.
    const bool fileMissing = GetParam();
    appendAll({alice});
    // File names and table bytes are taken before the failed open, and must be unchanged after
    // every call below.
    const std::set<std::string> filesBefore = folder.fileNames();
    const ByteSet tableBefore = testing_support::readFileBytes(folder.path() / "配置库.edb");

    auto unit = entries.beginUnit();
    EXPECT_FALSE(unit.open(fileMissing ? folder.gbkPath("missing.edb") : path,
                           fileMissing ? tablePassword : "wrongpasswordabc"));
    // The callback fails the test if any row arrives; with no rows the walk still reports
    // AllRecords.
    EXPECT_EQ(unit.walk([](const PasswordEntry &) { ADD_FAILURE() << "a row from an unopened table"; }),
              WalkEnd::AllRecords);
    EXPECT_EQ(unit.locate(stored(alice.account, CipherAlgorithm::Des)), SearchOutcome::NotFound);
    EXPECT_FALSE(unit.append(bob)) << "an add that stored nothing must not be confirmed";
    EXPECT_FALSE(unit.rewrite(bob));
    EXPECT_EQ(unit.deleteAndPurge(), std::nullopt);
    // The file holds Alice, but an unopened table counts no records.
    EXPECT_EQ(unit.recordCount(), 0);

    EXPECT_EQ(folder.fileNames(), filesBefore);
    EXPECT_EQ(testing_support::readFileBytes(folder.path() / "配置库.edb"), tableBefore);
}

INSTANTIATE_TEST_SUITE_P(Entries, EntryTableUnopenedTest, testing::Bool(),
                         [](const auto &info) { return info.param ? "MissingFile" : "WrongPassword"; });

// The build puts an empty table beside the program.
TEST(SuppliedEntryTableTest, liesBesideTheProgramAndOpensOnlyWithTheTablePassword)
{
    // The run directory comes as UTF-8 and is turned into GBK, the encoding of the other table
    // paths here.
    const Text suppliedTable = gbk::fromUtf8(VOICENOTE_PROGRAM_RUN_DIRECTORY) + gbkText("/配置库.edb");
    platform::SqlCipherTable engine;
    // The supplied table must refuse a wrong password before the table password is tried.
    EXPECT_FALSE(engine.openTable(suppliedTable, "notthetablepassword"));
    EXPECT_TRUE(engine.openTable(suppliedTable, platform::defaultSettingText(platform::kTablePasswordSetting)));
}

} // namespace
