// A change of the entry table killed halfway, as a crash or kill -9 would
// end it: a child process runs the change on a real table file and is killed
// before one chosen call to the file. Whatever call that is, the file must
// afterwards hold the whole change or none of it; a record without its
// method, for one, is never listed, yet its account is still found. Since
// every kill comes before the change's last call, none of it may stay.

#include "EntryTableFixture.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using passwords::PasswordEntry;
using platform::CipherAlgorithm;
using platform::FieldValue;
using platform::RecordCondition;
using testing_support::TestFolder;

// The real table, killing its own process right before the chosen call that
// could change the file. Calls are counted from 1; 0 never kills.
class KillingTableFile final : public platform::TableFile {
public:
    explicit KillingTableFile(int killBeforeCall) : killBeforeCall_(killBeforeCall) {}

    int changeCalls() const { return changeCalls_; }

    bool openTable(const Text &path, const Text &password) override { return table_.openTable(path, password); }
    bool isOpen() const override { return table_.isOpen(); }
    int recordCount() override { return table_.recordCount(); }
    void firstRecord() override { table_.firstRecord(); }
    void nextRecord() override { table_.nextRecord(); }
    int recordPosition() override { return table_.recordPosition(); }
    FieldValue readField(const Text &fieldName) override { return table_.readField(fieldName); }
    bool findRecord(const RecordCondition &condition) override { return table_.findRecord(condition); }

    bool appendRecord() override { return beforeChange(), table_.appendRecord(); }
    bool writeField(const Text &fieldName, const Text &value) override
    {
        return beforeChange(), table_.writeField(fieldName, value);
    }
    bool modifyRecord(const std::vector<std::optional<Text>> &valuesByPosition) override
    {
        return beforeChange(), table_.modifyRecord(valuesByPosition);
    }
    bool deleteRecord() override { return beforeChange(), table_.deleteRecord(); }
    bool purgeDeletedRecords() override { return beforeChange(), table_.purgeDeletedRecords(); }
    bool beginChanges() override { return beforeChange(), table_.beginChanges(); }
    bool commitChanges() override { return beforeChange(), table_.commitChanges(); }
    void rollbackChanges() override { beforeChange(), table_.rollbackChanges(); }

private:
    void beforeChange()
    {
        if (++changeCalls_ == killBeforeCall_)
            raise(SIGKILL);
    }

    platform::SqlCipherTable table_;
    const int killBeforeCall_;
    int changeCalls_ = 0;
};

const PasswordEntry kAlice{"alice", "s3cret", "http://example.org", "DES"};
const PasswordEntry kBob{"bob", "hunter2", "mail", "RC4"};

using Change = std::function<void(passwords::EntryTableUnit &, const passwords::EntryCipher &)>;

struct KillCase {
    const char *name;
    Change change;
};

void PrintTo(const KillCase &test, std::ostream *out) { *out << test.name; }

const KillCase kKillCases[] = {
    {"Append",
     [](auto &unit, auto &) {
         unit.append({"carol", "pw", "", "RC4"});
     }},
    {"Rewrite",
     [](auto &unit, auto &cipher) {
         if (unit.locate(cipher.encryptEntryText(kAlice.account, CipherAlgorithm::Des))
             == passwords::SearchOutcome::Found)
             unit.rewrite({"alice2", "new password", "new purpose", "RC4"});
     }},
    {"DeleteAndPurge",
     [](auto &unit, auto &cipher) {
         if (unit.locate(cipher.encryptEntryText(kAlice.account, CipherAlgorithm::Des))
             == passwords::SearchOutcome::Found)
             unit.deleteAndPurge();
     }},
};

class EntryTableKillTest : public testing::TestWithParam<KillCase> {
protected:
    void SetUp() override
    {
        ASSERT_EQ(platform::SqlCipherTable::createTableFile(path, tablePassword, passwords::entryFieldNames()),
                  platform::TableCreation::Created);
        {
            // Closed before any child starts: a connection must not be
            // carried across fork().
            platform::SqlCipherTable engine;
            passwords::EntryTable entries(engine, cipher);
            auto unit = entries.beginUnit();
            ASSERT_TRUE(unit.open(path, tablePassword));
            ASSERT_TRUE(unit.append(kAlice));
            ASSERT_TRUE(unit.append(kBob));
        }
        std::filesystem::copy_file(file(), pristine());
    }

    std::filesystem::path file() const { return folder.path() / "配置库.edb"; }
    std::filesystem::path pristine() const { return folder.path() / "pristine.edb"; }

    // Every field of every record, read by a connection of its own. Records
    // marked deleted are purged first: a mark left behind would remove its
    // record at the next purge of any later change.
    std::vector<TextArray> records()
    {
        platform::SqlCipherTable engine;
        if (!engine.openTable(path, tablePassword) || !engine.purgeDeletedRecords())
            return {{"the table does not open"}};
        std::vector<TextArray> all;
        engine.firstRecord();
        for (int i = engine.recordCount(); i > 0; --i, engine.nextRecord()) {
            all.emplace_back();
            for (const Text &name : passwords::entryFieldNames())
                all.back().push_back(engine.readField(name).bytes);
        }
        return all;
    }

    void restorePristineFile()
    {
        std::filesystem::remove(folder.path() / "配置库.edb-journal");
        std::filesystem::copy_file(pristine(), file(), std::filesystem::copy_options::overwrite_existing);
    }

    // Runs the change in a child process that is killed before the given
    // call; the wait status of the child.
    int runInChild(int killBeforeCall)
    {
        const pid_t child = fork();
        if (child == 0) {
            KillingTableFile table(killBeforeCall);
            passwords::EntryTable entries(table, cipher);
            auto unit = entries.beginUnit();
            if (!unit.open(path, tablePassword))
                _exit(2);
            GetParam().change(unit, entries.cipher());
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    }

    TestFolder folder;
    const Text path = folder.gbkPath("配置库.edb");
    const Text tablePassword = platform::defaultSettingText(platform::kTablePasswordSetting);
    const passwords::EntryCipher cipher{testing_support::cipherService(),
                                        platform::defaultSettingText(platform::kEntryKeySetting)};
};

TEST_P(EntryTableKillTest, fileHoldsTheWholeChangeOrNoneOfIt)
{
    const std::vector<TextArray> before = records();

    // Once without a kill, to learn the calls the change makes and what the
    // file holds after all of them.
    int calls = 0;
    {
        KillingTableFile table(0);
        passwords::EntryTable entries(table, cipher);
        auto unit = entries.beginUnit();
        ASSERT_TRUE(unit.open(path, tablePassword));
        GetParam().change(unit, entries.cipher());
        calls = table.changeCalls();
    }
    const std::vector<TextArray> after = records();
    ASSERT_NE(after, before) << "the change changed nothing";
    ASSERT_GT(calls, 1);

    for (int killBefore = 1; killBefore <= calls; ++killBefore) {
        SCOPED_TRACE("killed before call " + std::to_string(killBefore) + " of " + std::to_string(calls));
        restorePristineFile();
        const int status = runInChild(killBefore);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "wait status " << status;
        // Killed before its last call, the change never ended, so none of
        // it may stay.
        EXPECT_EQ(records(), before) << "the file holds part of the change";
    }
}

INSTANTIATE_TEST_SUITE_P(Entries, EntryTableKillTest, testing::ValuesIn(kKillCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
