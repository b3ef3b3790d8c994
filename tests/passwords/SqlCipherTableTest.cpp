/*
 * Tests SqlCipherTable against an encrypted table file that each test creates afresh in a
 * temporary folder, under a GBK-encoded name, with four GBK field names. The fixture creates the
 * file and opens it. Its helpers append a record and fill its fields in order, read one field of
 * the current record, and collect one field of every record by walking from the first record.
 * reopenFromTheFile swaps in a new connection, so that what is read next comes from disk.
 * Parameterized suites take their cases from tables covering modify, change units, lock waits,
 * open failures, foreign value types and unopened tables. Another program instance is stood in for
 * by a second SqlCipherTable, or by the raw SQLCipher connections from TableFileTampering.
 */
#include "ChildProcess.h"
#include "Printers.h"
#include "TableFileTampering.h"
#include "TestFolder.h"

#include "platform/GbkCodec.h"
#include "platform/table/SqlCipherTable.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

namespace {

using platform::FieldType;
using platform::RecordVerdict;
using platform::SqlCipherTable;
using platform::TableCreation;
using testing_support::TestFolder;

// Every connection in these tests keys with this password, and the open-failure suite checks that
// it never appears in what is reported.
const Text kPassword = "brivetonalmuskez";

// The names are GBK bytes made from UTF-8, so the table must handle non-ASCII field names. The
// array is built once, and its order fixes the field positions used by read, column and the values
// given to modifyRecord.
const TextArray &fieldNames()
{
    static const TextArray names{gbk::fromUtf8("账号"), gbk::fromUtf8("密码"), gbk::fromUtf8("用处"),
                                 gbk::fromUtf8("加密方式")};
    return names;
}

class SqlCipherTableTest : public testing::Test {
protected:
    // An ASSERT failing in SetUp ends the test, so every test body starts with an empty, open
    // table.
    void SetUp() override
    {
        ASSERT_EQ(SqlCipherTable::createTableFile(path, kPassword, fieldNames()), TableCreation::Created);
        ASSERT_TRUE(table().openTable(path, kPassword));
    }

    // appendRecord leaves the new blank record current, which is why the writes land on it. Fewer
    // values than fields leave the rest blank: for example, {"one"} fills only the first field.
    void appendRecord(const TextArray &values)
    {
        table().appendRecord();
        for (size_t i = 0; i < values.size(); ++i)
            table().writeField(fieldNames()[i], values[i]);
    }

    // Only the bytes are kept and the field type is dropped; readsWithItsOwnType checks the type
    // separately.
    Text read(size_t field) { return table().readField(fieldNames()[field]).bytes; }

    // One field of every record, in table order.
    TextArray column(size_t field)
    {
        TextArray values;
        table().firstRecord();
        // recordCount is taken once, so exactly that many values are read. The last nextRecord
        // moves past the final record, which leaves nothing current afterwards.
        for (int i = table().recordCount(); i > 0; --i, table().nextRecord())
            values.push_back(read(field));
        return values;
    }

    // Tests go through this accessor rather than the pointer, because reopenFromTheFile replaces
    // the object it points to.
    SqlCipherTable &table() { return *connection; }

    // Opens the file again through a connection of its own, so that what is
    // read next comes from the file and not from the old connection's copy.
    void reopenFromTheFile()
    {
        // The assignment destroys the old connection before the new one opens the file.
        connection = std::make_unique<SqlCipherTable>();
        ASSERT_TRUE(table().openTable(path, kPassword));
    }

    // folder is declared before path and connection, so it exists when path is built from it. The
    // connection starts unopened, and SetUp opens it.
    TestFolder folder;
    const Text path = folder.gbkPath("配置库.edb");
    std::unique_ptr<SqlCipherTable> connection = std::make_unique<SqlCipherTable>();
};

TEST_F(SqlCipherTableTest, newTableFileHoldsNoRecords)
{
    // Position 0 means no record is current.
    EXPECT_EQ(table().recordCount(), 0);
    EXPECT_EQ(table().recordPosition(), 0);
    // Creating and opening the table leaves no file in the folder besides the table itself.
    EXPECT_EQ(folder.fileNames(), std::set<std::string>{"配置库.edb"});
}

TEST_F(SqlCipherTableTest, fileIsUnreadableWithoutThePassword)
{
    appendRecord({"needle-in-the-file"});
    const ByteSet onDisk = testing_support::readFileBytes(folder.path() / "配置库.edb");
    ASSERT_GT(onDisk.size(), 16u);
    // The first 16 bytes are compared with the header an unencrypted SQLite file begins with,
    // including its trailing NUL byte.
    EXPECT_NE(onDisk.substr(0, 16), ByteSet("SQLite format 3", 16)) << "an open SQLite file";
    EXPECT_EQ(onDisk.find("needle-in-the-file"), ByteSet::npos);
    // Neither a stored value nor a field name may appear as plain bytes anywhere in the file.
    EXPECT_EQ(onDisk.find(fieldNames()[0]), ByteSet::npos);
}

TEST_F(SqlCipherTableTest, creatingNeverReplacesAnExistingFile)
{
    appendRecord({"kept"});
    const ByteSet before = testing_support::readFileBytes(folder.path() / "配置库.edb");
    // The second create must report AlreadyExists and leave every byte of the file as it was,
    // including the record appended before.
    EXPECT_EQ(SqlCipherTable::createTableFile(path, kPassword, fieldNames()), TableCreation::AlreadyExists);
    EXPECT_EQ(testing_support::readFileBytes(folder.path() / "配置库.edb"), before);
}

TEST_F(SqlCipherTableTest, everyByteSurvivesStorage)
{
    // Two rounds of 0 to 255 give 512 bytes covering every byte value. Embedded NULs and the empty
    // text are checked separately, all after a reopen so the values come from disk.
    ByteSet allBytes;
    for (int round = 0; round < 2; ++round) {
        for (int byte = 0; byte < 256; ++byte)
            allBytes.push_back(static_cast<char>(byte));
    }
    const ByteSet zeroBytes("\0\0a\0", 4);
    appendRecord({allBytes, zeroBytes, ""});
    reopenFromTheFile();
    EXPECT_EQ(read(0), allBytes);
    EXPECT_EQ(read(1), zeroBytes);
    EXPECT_EQ(read(2), "");
}

TEST_F(SqlCipherTableTest, appendedRecordIsBlankCurrentAndLast)
{
    appendRecord({"a1", "a2", "a3", "a4"});
    appendRecord({"b1", "b2", "b3", "b4"});
    // The first record is made current before appending, to show that the append does not depend
    // on where the cursor stands.
    table().firstRecord();
    table().appendRecord();
    // Positions count from 1, so 3 is the last of three records.
    EXPECT_EQ(table().recordPosition(), 3);
    for (size_t field = 0; field < fieldNames().size(); ++field) {
        const platform::FieldValue value = table().readField(fieldNames()[field]);
        EXPECT_EQ(value.type, FieldType::Text);
        EXPECT_EQ(value.bytes, "");
    }
    // The two earlier records are unchanged and the blank one is last.
    EXPECT_EQ(column(0), (TextArray{"a1", "b1", ""}));
}

TEST_F(SqlCipherTableTest, recordsKeepAppendOrderAfterPurges)
{
    for (const char *name : {"one", "two", "three", "four"})
        appendRecord({name});
    // firstRecord and nextRecord make "two" current, and it is removed before "five" is added; the
    // new record still goes after "four".
    table().firstRecord();
    table().nextRecord();
    table().deleteRecord();
    table().purgeDeletedRecords();
    appendRecord({"five"});
    EXPECT_EQ(column(0), (TextArray{"one", "three", "four", "five"}));
}

TEST_F(SqlCipherTableTest, pastTheLastRecordNothingIsCurrent)
{
    appendRecord({"only", "x", "y", "z"});
    table().firstRecord();
    table().nextRecord();
    // The only record was position 1, so moving on leaves position 0.
    EXPECT_EQ(table().recordPosition(), 0);
    EXPECT_EQ(read(0), "");
    EXPECT_FALSE(table().writeField(fieldNames()[0], "written nowhere"));
    EXPECT_FALSE(table().modifyRecord({Text("written nowhere")}));
    EXPECT_FALSE(table().deleteRecord());
    // Purging when nothing is marked deleted succeeds, whereas the other changes are refused for
    // lack of a current record.
    EXPECT_TRUE(table().purgeDeletedRecords()) << "purging nothing is no failure";
    EXPECT_EQ(column(0), TextArray{"only"});
}

TEST_F(SqlCipherTableTest, unknownFieldNamesReadEmptyAndWriteNothing)
{
    appendRecord({"a", "b", "c", "d"});
    EXPECT_FALSE(table().writeField("no such field", "x"));
    EXPECT_EQ(table().readField("no such field").bytes, "");
    EXPECT_EQ(column(0), TextArray{"a"});
}

// values is indexed by field position, and nullopt keeps that field's value. expected always lists
// all four fields after the change.
struct ModifyCase {
    const char *name;
    std::vector<std::optional<Text>> values;
    TextArray expected;
};

// Gives gtest the case name for failure messages instead of a byte dump of the struct.
void PrintTo(const ModifyCase &test, std::ostream *out) { *out << test.name; }

// Tracing EmptyTextIsAValue: field 1 gets "", field 2 is nullopt and keeps "pw", and fields 3 and
// 4 are not given, so they keep "purpose" and "DES". In BeyondTheLastFieldIgnored, the fifth value
// has no field to go to.
const ModifyCase kModifyCases[] = {
    {"OnlyPositionThree", {std::nullopt, std::nullopt, Text("new purpose")}, {"acct", "pw", "new purpose", "DES"}},
    {"PositionsOneAndThree", {Text("A"), std::nullopt, Text("C")}, {"A", "pw", "C", "DES"}},
    {"AllFour", {Text("A"), Text("B"), Text("C"), Text("RC4")}, {"A", "B", "C", "RC4"}},
    {"EmptyTextIsAValue", {Text(""), std::nullopt}, {"", "pw", "purpose", "DES"}},
    {"NothingGiven", {}, {"acct", "pw", "purpose", "DES"}},
    {"BeyondTheLastFieldIgnored",
     {std::nullopt, std::nullopt, std::nullopt, std::nullopt, Text("x")},
     {"acct", "pw", "purpose", "DES"}},
};

class SqlCipherModifyTest : public SqlCipherTableTest, public testing::WithParamInterface<ModifyCase> {};

TEST_P(SqlCipherModifyTest, givenPositionsChangeAndOmittedOnesKeepTheirValues)
{
    appendRecord({"other", "other", "other", "other"});
    // The second append leaves "acct" current, so modifyRecord changes the second record while the
    // first ("other") stays untouched.
    appendRecord({"acct", "pw", "purpose", "DES"});
    table().modifyRecord(GetParam().values);
    reopenFromTheFile();
    // After an open the first record is current, so one nextRecord returns to the modified record.
    table().nextRecord();
    for (size_t field = 0; field < fieldNames().size(); ++field)
        EXPECT_EQ(read(field), GetParam().expected[field]) << "field " << field + 1;
    table().firstRecord();
    EXPECT_EQ(read(0), "other") << "only the current record changes";
}

// The lambda makes each case's name the suffix of the generated test name.
INSTANTIATE_TEST_SUITE_P(Table, SqlCipherModifyTest, testing::ValuesIn(kModifyCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SqlCipherTableTest, findStartsAtTheCurrentRecordAndLeavesTheMatchCurrent)
{
    // Records are x=1, same=2, y=3, same=4.
    for (const char *name : {"x", "same", "y", "same"})
        appendRecord({name});
    auto isSame = [&] { return read(0) == "same" ? RecordVerdict::Match : RecordVerdict::NoMatch; };
    table().firstRecord();
    ASSERT_TRUE(table().findRecord(isSame));
    EXPECT_EQ(table().recordPosition(), 2);
    // Searching again without moving finds record 2 once more, because findRecord tests the
    // current record before advancing.
    ASSERT_TRUE(table().findRecord(isSame)) << "the current record is examined first";
    EXPECT_EQ(table().recordPosition(), 2);
    table().nextRecord();
    ASSERT_TRUE(table().findRecord(isSame));
    EXPECT_EQ(table().recordPosition(), 4);
    // Moving past record 4 leaves nothing current, so the search finds nothing.
    table().nextRecord();
    EXPECT_FALSE(table().findRecord(isSame));
}

TEST_F(SqlCipherTableTest, abandonedSearchEndsAtThatRecordWithoutAMatch)
{
    for (const char *name : {"x", "stop", "wanted"})
        appendRecord({name});
    int examined = 0;
    table().firstRecord();
    // Abandon ends the search as a failure at once, even though a later record would match.
    EXPECT_FALSE(table().findRecord([&] {
        ++examined;
        const Text value = read(0);
        return value == "stop"     ? RecordVerdict::Abandon
               : value == "wanted" ? RecordVerdict::Match
                                   : RecordVerdict::NoMatch;
    }));
    // Only "x" and "stop" were examined; "wanted" at position 3 was never reached.
    EXPECT_EQ(examined, 2);
    // The abandoned record, "stop" at position 2, stays current.
    EXPECT_EQ(table().recordPosition(), 2);
}

TEST_F(SqlCipherTableTest, deletedRecordStaysUntilPurged)
{
    for (const char *name : {"one", "two", "three"})
        appendRecord({name});
    table().firstRecord();
    table().nextRecord();
    table().deleteRecord();
    // deleteRecord only marks the record, so all three still show until a purge.
    EXPECT_EQ(column(0), (TextArray{"one", "two", "three"}));
    table().firstRecord();
    table().nextRecord();
    // "two" is current again when the purge runs, so the test can check what becomes current after
    // it.
    table().purgeDeletedRecords();
    EXPECT_EQ(read(0), "three") << "the next record takes the purged one's place";
    reopenFromTheFile();
    // The reopen confirms that the purge reached the file.
    EXPECT_EQ(column(0), (TextArray{"one", "three"}));
}

// A unit of changes reaches the file whole or not at all. Each case starts
// with the records "one" and "two", the second current, and makes its
// changes within one unit.
struct UnitCase {
    const char *name;
    std::function<void(SqlCipherTable &)> changes;
    // commits chooses between calling commitChanges and rollbackChanges. committed is both the
    // expected result of the commit and whether the changes should be in the file afterwards.
    bool commits;
    bool committed;
    TextArray columnAfterwards;
};

void PrintTo(const UnitCase &test, std::ostream *out) { *out << test.name; }

// Within one unit, this adds "new" as a third record and then renames the first record to "ONE"
// through modifyRecord.
void appendNewAndRenameFirst(SqlCipherTable &table)
{
    EXPECT_TRUE(table.appendRecord());
    EXPECT_TRUE(table.writeField(fieldNames()[0], "new"));
    table.firstRecord();
    EXPECT_TRUE(table.modifyRecord({Text("ONE")}));
}

// In RefusedChangeDoomsTheUnit, the write to an unknown field fails, and from then on even a valid
// write is refused. The commit then returns false and the file still holds only "one" and "two".
const UnitCase kUnitCases[] = {
    {"CommittedUnitIsKeptWhole", appendNewAndRenameFirst, true, true, {"ONE", "two", "new"}},
    {"RolledBackUnitLeavesNothing", appendNewAndRenameFirst, false, false, {"one", "two"}},
    {"RolledBackPurgeLeavesTheRecord",
     [](SqlCipherTable &table) {
         EXPECT_TRUE(table.deleteRecord());
         EXPECT_TRUE(table.purgeDeletedRecords());
     },
     false,
     false,
     {"one", "two"}},
    {"RefusedChangeDoomsTheUnit",
     [](SqlCipherTable &table) {
         EXPECT_TRUE(table.appendRecord());
         EXPECT_FALSE(table.writeField("no such field", "x"));
         EXPECT_FALSE(table.writeField(fieldNames()[0], "new")) << "a doomed unit takes no more changes";
     },
     true,
     false,
     {"one", "two"}},
};

class SqlCipherUnitTest : public SqlCipherTableTest, public testing::WithParamInterface<UnitCase> {};

TEST_P(SqlCipherUnitTest, fileHoldsTheWholeUnitOrNoneOfIt)
{
    const UnitCase &test = GetParam();
    appendRecord({"one"});
    appendRecord({"two"});
    table().firstRecord();
    table().nextRecord();

    // Only one unit may be open at a time, so a second beginChanges is refused while the first is
    // still running.
    ASSERT_TRUE(table().beginChanges());
    EXPECT_FALSE(table().beginChanges()) << "units do not nest";
    test.changes(table());
    if (test.commits)
        EXPECT_EQ(table().commitChanges(), test.committed);
    else
        table().rollbackChanges();

    // After a rollback or a failed commit, the record that was current at beginChanges is current
    // again.
    if (!test.committed) {
        EXPECT_EQ(table().recordPosition(), 2) << "the record current at the beginning is current again";
        EXPECT_EQ(read(0), "two");
    }
    EXPECT_EQ(column(0), test.columnAfterwards) << "as this connection sees it";
    // Once the unit has ended, by commit or rollback, there is nothing left to commit.
    EXPECT_FALSE(table().commitChanges()) << "the unit has ended";
    reopenFromTheFile();
    EXPECT_EQ(column(0), test.columnAfterwards) << "as the file holds it";
}

INSTANTIATE_TEST_SUITE_P(Table, SqlCipherUnitTest, testing::ValuesIn(kUnitCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Another instance of the program neither sees a unit's changes before the
// commit nor changes the file in the middle of it: it waits its turn.
TEST_F(SqlCipherTableTest, otherConnectionsWaitForTheUnitToEnd)
{
    using namespace std::chrono_literals;
    SqlCipherTable other;
    ASSERT_TRUE(other.openTable(path, kPassword));
    ASSERT_TRUE(table().beginChanges());
    ASSERT_TRUE(table().appendRecord());
    ASSERT_TRUE(table().writeField(fieldNames()[0], "mine"));
    // The other connection does not see the uncommitted record.
    EXPECT_EQ(other.recordCount(), 0);

    // The commit comes about 200 ms later. Meanwhile the other connection's append must block
    // rather than fail, and the 100 ms bound below leaves room for scheduling.
    std::thread committer([&] {
        std::this_thread::sleep_for(200ms);
        EXPECT_TRUE(table().commitChanges());
    });
    const auto started = std::chrono::steady_clock::now();
    const bool appended = other.appendRecord() && other.writeField(fieldNames()[0], "theirs");
    const auto waited = std::chrono::steady_clock::now() - started;
    committer.join();

    EXPECT_TRUE(appended);
    EXPECT_GE(waited, 100ms);
    reopenFromTheFile();
    // "mine" comes first, which shows that the other append took effect only after the commit.
    EXPECT_EQ(column(0), (TextArray{"mine", "theirs"}));
}

// Opening a file derives its key, which takes long on purpose: the same file
// opened again keeps its connection, yet reads what another instance
// changed, and a file that is not the one opened before is opened afresh.
TEST_F(SqlCipherTableTest, openingTheSameFileAgainReadsWhatOthersChanged)
{
    appendRecord({"one"});
    SqlCipherTable other;
    ASSERT_TRUE(other.openTable(path, kPassword));
    ASSERT_TRUE(other.appendRecord() && other.writeField(fieldNames()[0], "two"));
    // The cursor is moved past the end before the second open, so the next check shows that an
    // open puts the first record back as current.
    table().nextRecord();
    table().nextRecord();
    ASSERT_TRUE(table().openTable(path, kPassword));
    EXPECT_EQ(table().recordPosition(), 1) << "the first record is current after an open";
    // The same connection, opened again on the same path, now sees the record the other connection
    // added.
    EXPECT_EQ(column(0), (TextArray{"one", "two"}));
}

TEST_F(SqlCipherTableTest, aFileReplacedSinceTheOpenIsOpenedAfresh)
{
    appendRecord({"old"});
    const Text otherPath = folder.gbkPath("other.edb");
    ASSERT_EQ(SqlCipherTable::createTableFile(otherPath, kPassword, fieldNames()), TableCreation::Created);
    {
        SqlCipherTable maker;
        ASSERT_TRUE(maker.openTable(otherPath, kPassword));
        ASSERT_TRUE(maker.appendRecord() && maker.writeField(fieldNames()[0], "new"));
    }
    // The rename replaces the open file with a different one, so the open that follows must read
    // "new" and not the cached "old".
    std::filesystem::rename(folder.path() / "other.edb", folder.path() / "配置库.edb");
    ASSERT_TRUE(table().openTable(path, kPassword));
    EXPECT_EQ(column(0), TextArray{"new"});
}

// A file that may not be written opens for reading only. Opened again once
// its mode has changed, it takes changes exactly when a first open would: a
// file made writable again takes them without a restart of the program, one
// made read-only takes none.
TEST_F(SqlCipherTableTest, aFileWhoseModeChangedIsOpenedAfresh)
{
    const std::filesystem::path file = folder.path() / "配置库.edb";
    // The lambda's return value comes back as the text "exit N". Changing identity there leaves
    // the test process's own user and group unchanged.
    const std::string result = testing_support::runBounded([&] {
        // The superuser may write any file, so the child opens it as nobody.
        if (::geteuid() == 0) {
            constexpr uid_t kNobody = 65534;
            // Both the folder and the file pass to the new owner. setgid has to come before
            // setuid, because after setuid the process may no longer change its group. Any failure
            // here returns 10, which stands apart from the result codes below.
            if (::chown(folder.path().c_str(), kNobody, kNobody) != 0 || ::chown(file.c_str(), kNobody, kNobody) != 0
                || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
                return 10;
        }
        SqlCipherTable engine;
        // Each call sets the file's mode and then opens it again on the same engine, so the three
        // steps check that a repeated open notices the change of mode.
        const auto opensTakingChanges = [&](std::filesystem::perms mode) {
            std::filesystem::permissions(file, mode);
            return engine.openTable(path, kPassword) && engine.appendRecord();
        };
        using std::filesystem::perms;
        if (opensTakingChanges(perms::owner_read))
            return 1;
        if (!opensTakingChanges(perms::owner_read | perms::owner_write))
            return 2;
        if (opensTakingChanges(perms::owner_read))
            return 3;
        return 0;
    });
    EXPECT_EQ(result, "exit 0") << "1: a read-only file took a change; 2: a file made writable again took none; "
                                   "3: a file made read-only again took one";
}

TEST_F(SqlCipherTableTest, aFileRemovedOrAnotherPasswordLeavesNoTableOpen)
{
    appendRecord({"one"});
    // A failed open also closes the table that was open before it.
    EXPECT_FALSE(table().openTable(path, "notthetablepassword"));
    EXPECT_FALSE(table().isOpen());
    ASSERT_TRUE(table().openTable(path, kPassword));
    std::filesystem::remove(folder.path() / "配置库.edb");
    // Once the file is removed, opening the same path again fails instead of keeping the old
    // connection.
    EXPECT_FALSE(table().openTable(path, kPassword));
    EXPECT_FALSE(table().isOpen());
}

// Another instance of the program may change the file while this one has it
// open; each pass over the table starts from what the file holds.
TEST_F(SqlCipherTableTest, changesThroughAnotherConnectionShowAtTheNextPass)
{
    appendRecord({"one"});
    appendRecord({"two"});
    SqlCipherTable other;
    ASSERT_TRUE(other.openTable(path, kPassword));
    // The other connection adds "three", renames the first record to "ONE", and then deletes and
    // purges it, leaving "two" and "three".
    other.appendRecord();
    other.writeField(fieldNames()[0], "three");
    other.firstRecord();
    other.modifyRecord({Text("ONE")});
    other.deleteRecord();
    other.purgeDeletedRecords();

    EXPECT_EQ(column(0), (TextArray{"two", "three"}));
    // This connection's count now reflects the other connection's changes too.
    EXPECT_EQ(table().recordCount(), 2);

    table().firstRecord();
    other.firstRecord();
    // The other connection removes "two", which is this connection's current record.
    EXPECT_TRUE(other.deleteRecord());
    EXPECT_TRUE(other.purgeDeletedRecords());
    // This connection's write and delete then find no record to act on.
    EXPECT_FALSE(table().writeField(fieldNames()[0], "gone")) << "the record was removed meanwhile";
    EXPECT_FALSE(table().deleteRecord());
}

// Another instance of the program holds the file's lock for the moment of
// one change of its own, which adds a record; this one waits its turn
// instead of failing with "database is locked".
struct LockedFileCase {
    const char *name;
    // IMMEDIATE keeps other writers out, EXCLUSIVE readers too.
    const char *otherBegins;
    // appendsWhileLocked says whether this connection appends before reading. columnAfterwards
    // begins with the other connection's blank record, which committed first.
    bool appendsWhileLocked;
    TextArray columnAfterwards;
};

void PrintTo(const LockedFileCase &test, std::ostream *out) { *out << test.name; }

const LockedFileCase kLockedFileCases[] = {
    {"AppendWaitsForTheOtherWriter", "BEGIN IMMEDIATE", true, {"", "mine"}},
    {"ReadWaitsForTheOtherWriter", "BEGIN EXCLUSIVE", false, {""}},
};

class SqlCipherLockedFileTest : public SqlCipherTableTest, public testing::WithParamInterface<LockedFileCase> {};

TEST_P(SqlCipherLockedFileTest, operationWaitsUntilTheOtherConnectionCommits)
{
    using namespace std::chrono_literals;
    ASSERT_EQ(table().recordCount(), 0);
    // HeldTableLock begins its transaction on construction and adds a blank record under the lock.
    testing_support::HeldTableLock other(path, kPassword, GetParam().otherBegins);
    other.appendRecord();
    bool committed = false;
    // committed is set only if the commit succeeded, and it is read only after the join.
    std::thread releaser([&] {
        std::this_thread::sleep_for(100ms);
        try {
            other.commit();
            committed = true;
        } catch (const std::exception &) {}
    });

    const auto started = std::chrono::steady_clock::now();
    // Under IMMEDIATE, the append must wait for the other writer. Under EXCLUSIVE, even the read
    // done by column(0) must wait.
    if (GetParam().appendsWhileLocked) {
        EXPECT_TRUE(table().appendRecord());
        EXPECT_TRUE(table().writeField(fieldNames()[0], "mine"));
    }
    const TextArray seen = column(0);
    const auto waited = std::chrono::steady_clock::now() - started;
    releaser.join();

    EXPECT_TRUE(committed);
    // The lower bound of 50 ms is half of the release delay, which leaves room for scheduling.
    EXPECT_GE(waited, 50ms) << "the other connection held no lock, so nothing was shown";
    EXPECT_EQ(seen, GetParam().columnAfterwards);
}

INSTANTIATE_TEST_SUITE_P(Table, SqlCipherLockedFileTest, testing::ValuesIn(kLockedFileCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Another instance holding the file for a while, longer than one change
// takes: the open waits for it as a change does, instead of giving up.
TEST_F(SqlCipherTableTest, openWaitsSecondsForAnotherInstancesLock)
{
    using namespace std::chrono_literals;
    appendRecord({"kept"});
    SqlCipherTable other;
    // The lock is held in an optional, so the thread can end it with reset; the destructor rolls
    // the transaction back.
    std::optional<testing_support::HeldTableLock> held(std::in_place, path, kPassword, "BEGIN EXCLUSIVE");
    std::thread releaser([&] {
        // Three seconds is longer than the two-second busy timeout RawDatabase sets for a single
        // statement.
        std::this_thread::sleep_for(3s);
        held.reset();
    });
    const bool opened = other.openTable(path, kPassword);
    releaser.join();
    ASSERT_TRUE(opened);
    other.firstRecord();
    // The held transaction changed nothing, so the record appended before is still read.
    EXPECT_EQ(other.readField(fieldNames()[0]).bytes, "kept");
}

// Another instance holding the file past the wait: opening it again fails
// after one wait, as the first open does, rather than waiting several times
// over and going on with the records read before.
TEST_F(SqlCipherTableTest, aFileHeldPastTheWaitDoesNotOpenAgain)
{
    using namespace std::chrono_literals;
    appendRecord({"kept"});
    // This lock is never released while openTable runs.
    testing_support::HeldTableLock other(path, kPassword, "BEGIN EXCLUSIVE");
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(table().openTable(path, kPassword));
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_FALSE(table().isOpen());
    // Eight seconds bounds a single wait for the lock, so a failed open cannot have waited several
    // times over.
    EXPECT_LT(waited, 8s) << "more than one wait for the lock";
}

// A table that does not open tells why on standard error, never with the
// password.
struct OpenFailureCase {
    const char *name;
    const char *fileName;
    Text password;
    // reason is a substring that the report on standard error must contain.
    const char *reason;
};

void PrintTo(const OpenFailureCase &test, std::ostream *out) { *out << test.name; }

const OpenFailureCase kOpenFailureCases[] = {
    {"MissingFile", "missing.edb", kPassword, "unable to open"},
    {"WrongPassword", "配置库.edb", "wrongpasswordabc", "not a database"},
    {"EmptyPassword", "配置库.edb", "", "no password"},
    {"ForeignDatabase", "foreign.db", kPassword, "not a password table"},
    {"NotADatabase", "notes.txt", kPassword, "not a database"},
};

class SqlCipherOpenFailureTest : public SqlCipherTableTest, public testing::WithParamInterface<OpenFailureCase> {};

TEST_P(SqlCipherOpenFailureTest, isReportedWithItsReason)
{
    const OpenFailureCase &test = GetParam();
    // foreign.db is a keyed database without the table's layout. notes.txt is plain text long
    // enough to be mistaken for a header.
    testing_support::makeForeignDatabase(folder.gbkPath("foreign.db"), kPassword);
    std::ofstream(folder.path() / "notes.txt") << "plain notes, long enough to fill an SQLite header: 0123456789";
    const Text file = folder.gbkPath(test.fileName);

    // Uses gtest's internal capture to collect what openTable writes to standard error.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(table().openTable(file, test.password));
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("cannot open " + gbk::toUtf8(file)), std::string::npos) << report;
    EXPECT_NE(report.find(test.reason), std::string::npos) << report;
    // Searching for the empty password would always match, so that case skips the check.
    if (!test.password.empty()) {
        EXPECT_EQ(report.find(test.password), std::string::npos) << "the password was shown";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SqlCipherOpenFailureTest, testing::ValuesIn(kOpenFailureCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct ForeignValueCase {
    const char *name;
    testing_support::ForeignValue value;
    FieldType type;
    const char *bytes;
};

void PrintTo(const ForeignValueCase &test, std::ostream *out) { *out << test.name; }

const ForeignValueCase kForeignValues[] = {
    {"Integer", std::int64_t{42}, FieldType::Integer, "42"},
    {"Real", 2.5, FieldType::Real, "2.5"},
    {"NullIsTheEmptyText", nullptr, FieldType::Text, ""},
};

class SqlCipherForeignValueTest : public SqlCipherTableTest, public testing::WithParamInterface<ForeignValueCase> {};

TEST_P(SqlCipherForeignValueTest, readsWithItsOwnType)
{
    appendRecord({"a", "b", "c", "d"});
    // The raw SQL writes the other type straight into record 1, field 4, bypassing SqlCipherTable.
    // The reopen then reads it from disk.
    testing_support::storeForeignValue(path, kPassword, 1, 4, GetParam().value);
    reopenFromTheFile();
    const platform::FieldValue value = table().readField(fieldNames()[3]);
    EXPECT_EQ(value.type, GetParam().type);
    EXPECT_EQ(value.bytes, GetParam().bytes);
    // The other fields of the record keep their text values.
    EXPECT_EQ(read(0), "a");
}

INSTANTIATE_TEST_SUITE_P(Table, SqlCipherForeignValueTest, testing::ValuesIn(kForeignValues),
                         [](const auto &info) { return std::string(info.param.name); });

// A table that did not open: whatever is asked of it, nothing is created or
// changed on disk and every answer is empty.
struct UnopenedCase {
    const char *name;
    const char *fileName;
    Text password;
};

void PrintTo(const UnopenedCase &test, std::ostream *out) { *out << test.name; }

const UnopenedCase kUnopenedCases[] = {
    {"MissingFile", "missing.edb", kPassword},
    {"WrongPassword", "配置库.edb", "wrongpasswordabc"},
    {"EmptyPassword", "配置库.edb", ""},
    {"ForeignDatabase", "foreign.db", kPassword},
};

class SqlCipherUnopenedTest : public SqlCipherTableTest, public testing::WithParamInterface<UnopenedCase> {};

TEST_P(SqlCipherUnopenedTest, everyOperationIsHarmlessAndEmpty)
{
    // A record is stored before the failed open, so the test can show it survives every operation.
    appendRecord({"a", "b", "c", "DES"});
    testing_support::makeForeignDatabase(folder.gbkPath("foreign.db"), kPassword);
    const std::set<std::string> filesBefore = folder.fileNames();
    const ByteSet tableBefore = testing_support::readFileBytes(folder.path() / "配置库.edb");

    // The open fails while the fixture's table is still open, so the later isOpen check covers
    // closing it.
    EXPECT_FALSE(table().openTable(folder.gbkPath(GetParam().fileName), GetParam().password));
    EXPECT_FALSE(table().isOpen()) << "the table open before is closed too";
    EXPECT_EQ(table().recordCount(), 0);
    table().firstRecord();
    EXPECT_EQ(table().recordPosition(), 0);
    EXPECT_EQ(read(0), "");
    EXPECT_FALSE(table().appendRecord());
    EXPECT_FALSE(table().writeField(fieldNames()[0], "x"));
    EXPECT_FALSE(table().modifyRecord({Text("x"), Text("y")}));
    bool conditionRan = false;
    // The condition must not run at all when no table is open.
    EXPECT_FALSE(table().findRecord([&] { return conditionRan = true, RecordVerdict::Match; }));
    EXPECT_FALSE(conditionRan);
    EXPECT_FALSE(table().deleteRecord());
    EXPECT_FALSE(table().purgeDeletedRecords());
    EXPECT_FALSE(table().beginChanges());
    EXPECT_FALSE(table().commitChanges());
    table().rollbackChanges();
    table().nextRecord();

    // No file is created, and the table file's bytes are unchanged.
    EXPECT_EQ(folder.fileNames(), filesBefore);
    EXPECT_EQ(testing_support::readFileBytes(folder.path() / "配置库.edb"), tableBefore);
    reopenFromTheFile();
    // Opened properly again, the table still holds the record added at the start.
    EXPECT_EQ(column(0), TextArray{"a"});
}

INSTANTIATE_TEST_SUITE_P(Table, SqlCipherUnopenedTest, testing::ValuesIn(kUnopenedCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
