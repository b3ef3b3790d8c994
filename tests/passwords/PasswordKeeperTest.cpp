// The password keeper's handlers on the fake platform: the window, its list
// and the add, modify and delete a user makes from it, over a table file
// held in memory.

#include "FakeCipher.h"
#include "KeeperDriver.h"
#include "Printers.h"
#include "ScriptedTableFile.h"

#include "EntryListLoader.h"
#include "EntryTable.h"
#include "app/MainWindow.h"
#include "passwords/PasswordKeeper.h"
#include "platform/GbkCodec.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>

namespace {

using fake::ScriptedTableFile;
using passwords::PasswordEntry;
using platform::CipherAlgorithm;
using platform::MessageAnswer;
using platform::WindowId;
using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::numberedEntries;
using Entries = std::vector<PasswordEntry>;

// The same key goes to the driver and to `direct`, so records stored directly are listed by the
// keeper and what the keeper stores reads back through stored().
const Text kEntryKey = gbkText("晚风拂柳岸");

// Which change a parameterised case makes, for the type-error and refusal tests.
enum class Change { Add, Modify, Delete };

// One ScriptedTableFile and one fake cipher are shared by the keeper, through the driver, and by
// `direct`. Tests can therefore store and inspect records without the window.
class PasswordKeeperTest : public testing::Test {
protected:
    // Records as the table holds them, bypassing the keeper.
    void store(const Entries &entries)
    {
        // Each entry is appended through `direct`, so it is encrypted as the keeper encrypts it.
        // An ASSERT here only leaves this helper, not the test.
        auto unit = direct.beginUnit();
        for (const PasswordEntry &entry : entries)
            ASSERT_TRUE(unit.append(entry));
    }
    // Writes the values unencrypted and in field order (account, password, purpose, method), which
    // lets a test store method texts such as "xyz" or "des" next to ordinary records.
    void storeRaw(const TextArray &values)
    {
        table.appendRecord();
        for (size_t i = 0; i < values.size(); ++i)
            table.writeField(passwords::entryFieldNames()[i], values[i]);
    }
    Entries stored()
    {
        Entries entries;
        // Walks the whole table through `direct`, which decrypts each record into an entry.
        direct.beginUnit().walk([&](const PasswordEntry &entry) { entries.push_back(entry); });
        return entries;
    }
    Text storedForm(const Text &text, CipherAlgorithm algorithm) const
    {
        // The encrypted text a field should hold, for comparing with the raw values in
        // table.records().
        return direct.cipher().encryptEntryText(text, algorithm);
    }
    std::vector<std::string> messages() const { return driver.messages(); }
    CallLog &log() { return driver.log; }
    fake::Gui &gui() { return driver.gui; }

    // The table and cipher are declared before the driver and `direct`, which take them by address
    // and reference; members are built in declaration order.
    ScriptedTableFile table{passwords::entryFieldNames()};
    fake::Cipher cipher;
    // The keeper opens "配置库.edb" in the "/run" folder, and the loader test below opens that same
    // path directly.
    testing_support::KeeperDriver driver{&table, &cipher, "/run", "tablepassword", kEntryKey};
    passwords::EntryTable direct{table, passwords::EntryCipher(cipher, kEntryKey)};

    const PasswordEntry alice{gbkText("我的账号 alice"), "s3cret", "http://example.org", "DES"};
    const PasswordEntry bob{"bob", "hunter2", gbkText("邮箱"), "RC4"};
};

// ---- The window and its list ----

TEST_F(PasswordKeeperTest, theMenuItemOpensTheKeeperWhichListsTheTableInPlainText)
{
    store({alice, bob});
    Entries listed;
    driver.withKeeper([&](fake::FormWindow &keeper) {
        // 285 is the form's starting height, set as kFormHeight in KeeperDriver.
        EXPECT_EQ(keeper.outerHeight(), 285) << "opens with the entry row hidden";
        listed = driver.rows(keeper);
    });
    EXPECT_EQ(listed, (Entries{alice, bob}));
    // One opening loads one window and starts exactly one walk thread.
    EXPECT_THAT(log().matching("loadWindow"), ElementsAre("loadWindow passwordKeeper"));
    EXPECT_THAT(log().matching("startThread"), ElementsAre("startThread"));
}

TEST_F(PasswordKeeperTest, theMainWindowsItemIsBoundToTheKeeper)
{
    // Replaces the driver's single binding with the main window's, so the keeper is reached
    // through the program's own menu bindings.
    gui().bindings = mainWindowBindings();
    store({alice});
    EXPECT_EQ(driver.listedOnOpening(), Entries{alice});
}

TEST_F(PasswordKeeperTest, onlyRecordsWithAnAlgorithmAreListedInTableOrder)
{
    store({alice});
    // This record's method is "xyz". It sits between alice and bob, is skipped by the listing, and
    // the order around it is kept.
    storeRaw({storedForm("x", CipherAlgorithm::Des), "", "", "xyz"});
    store({bob});
    EXPECT_EQ(driver.listedOnOpening(), (Entries{alice, bob}));
}

TEST_F(PasswordKeeperTest, aRecordOfThreeEmptyTextsListsThreeEmptyCells)
{
    // An RC4 method alone is enough to be listed, even when all three texts are empty.
    store({{"", "", "", "RC4"}});
    EXPECT_EQ(driver.listedOnOpening(), (Entries{{"", "", "", "RC4"}}));
}

TEST_F(PasswordKeeperTest, eachOpeningListsTheTableOnceMore)
{
    store({alice});
    EXPECT_EQ(driver.listedOnOpening(), Entries{alice});
    EXPECT_EQ(driver.listedOnOpening(), Entries{alice});
    // Each opening starts its own walk, so two openings log two thread starts.
    EXPECT_THAT(log().matching("startThread"), ElementsAre("startThread", "startThread"));
}

// Rows reach the list in walk order however the deliveries batch them.
TEST_F(PasswordKeeperTest, manyRowsArriveInWalkOrderInFewerDeliveries)
{
    const Entries many = numberedEntries(500, true);
    store(many);
    driver.withKeeper(
        [&](fake::FormWindow &keeper) {
            // The walk runs to its end before any delivery, so every row is waiting. Fewer than
            // 500 deliveries means the rows came in batches.
            driver.system.runStartedThreads();
            int deliveries = 0;
            while (driver.deliverRows() > 0)
                ++deliveries;
            EXPECT_LT(deliveries, 500);
            EXPECT_EQ(driver.rows(keeper), many);
        },
        false);
}

// A list that takes its time over each row, as a long list does on a busy
// machine: no delivery can list every row before it lets the event loop go on.
class SlowList : public fake::ListView {
public:
    using fake::ListView::ListView;
    // Each inserted row costs 2 ms, so 12 rows take about 24 ms, which is longer than one delivery
    // gets to spend.
    int insertRow() override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return fake::ListView::insertRow();
    }
};

// A delivery that runs out of its time leaves the rest of the rows to the
// next one: every row still reaches the list, in walk order.
TEST_F(PasswordKeeperTest, rowsADeliveryHadNoTimeForComeWithTheNextOneInWalkOrder)
{
    const Entries many = numberedEntries(12, true);
    store(many);
    SlowList list(log());
    // The loader is built directly with its own post, apart from any window, so the slow list can
    // stand in for the keeper's entry list.
    const auto post = std::make_shared<fake::GuiThreadPost>();
    const auto loader = std::make_shared<passwords::EntryListLoader>(list, post);
    ASSERT_TRUE(loader->start(direct, gbkText("/run/配置库.edb"), "tablepassword", driver.system));
    driver.system.runStartedThreads();
    int deliveries = 0;
    // runPosted returns how many posted routines ran, and 0 means nothing is left. The loop counts
    // the deliveries that actually delivered.
    while (post->runPosted() > 0)
        ++deliveries;
    // More than one delivery shows that one stopped before its 12 rows were all in and left the
    // rest to the next.
    EXPECT_GT(deliveries, 1) << "each delivery had time for every row";
    Entries listed;
    for (const TextArray &row : list.rows)
        listed.push_back({row.at(0), row.at(1), row.at(2), row.at(3)});
    EXPECT_EQ(listed, many);
}

TEST_F(PasswordKeeperTest, cancelClosesTheWindow)
{
    // The cancel button destroys the window itself, so withKeeper has no window left to close by
    // its frame.
    driver.withKeeper([&](fake::FormWindow &) { gui().clickButton("cancelButton"); });
    EXPECT_THAT(log().matching("destroyWindow"), ElementsAre("destroyWindow passwordKeeper"));
    EXPECT_THAT(log().matching("closeByFrame"), IsEmpty());
}

// A window closed while its walk has not run: the rows are never listed
// anywhere, and the next window lists each record once.
TEST_F(PasswordKeeperTest, rowsForAClosedWindowAreDroppedAndTheNextWindowListsEachRecordOnce)
{
    store({alice, bob});
    fake::FormWindow *first = nullptr;
    // The window closes with its walk still unrun. The walk runs afterwards, and the first
    // window's list stays empty.
    driver.withKeeper([&](fake::FormWindow &keeper) { first = &keeper; }, false);
    driver.listEverything();
    EXPECT_THAT(driver.rows(*first), IsEmpty());
    EXPECT_EQ(driver.listedOnOpening(), (Entries{alice, bob}));
}

// Without a worker thread nothing is listed, and nothing waits for a walk.
TEST_F(PasswordKeeperTest, withoutAThreadTheListStaysEmptyAndAddsStillWork)
{
    store({alice});
    // Thread starts are refused, so no walk lists alice. The add still shows bob because it
    // inserts its own row.
    driver.system.refusesThreads = true;
    driver.withKeeper([&](fake::FormWindow &keeper) {
        EXPECT_THAT(driver.rows(keeper), IsEmpty());
        driver.answer(MessageAnswer::Ok);
        driver.add(keeper, bob);
        EXPECT_EQ(driver.rows(keeper), Entries{bob});
    });
    EXPECT_EQ(stored(), (Entries{alice, bob}));
}

// ---- Opening a purpose as a web address ----

struct WebAddressCase {
    const char *name;
    const char *purpose;
    // Whether both the pop-up and the direct choice open the purpose.
    bool opens;
};

class PasswordKeeperWebAddressTest : public PasswordKeeperTest, public testing::WithParamInterface<WebAddressCase> {};

TEST_P(PasswordKeeperWebAddressTest, onlyAPurposeBeginningWithHttpPopsUpTheMenuAndOpens)
{
    const WebAddressCase &test = GetParam();
    store({{"account", "pw", test.purpose, "DES"}});
    driver.withKeeper([&](fake::FormWindow &keeper) {
        driver.select(keeper, 0);
        // The item the pop-up menu will be answered with, queued before the right click.
        keeper.menuChoices.push_back("OpenWebSide");
        gui().rightClick("entryList");
        // Chosen directly, the item tests the purpose again.
        gui().chooseMenuItem("OpenWebSide");
        if (test.opens) {
            EXPECT_EQ(keeper.menuStates.at(platform::MenuId::OpenAddress), 1);
        } else {
            EXPECT_THAT(keeper.menuStates, IsEmpty());
        }
    });
    EXPECT_EQ(log().matching("popUpMenu openAddress").size(), test.opens ? 1u : 0u);
    // When the purpose qualifies it is opened twice, once from the pop-up's queued choice and once
    // from the direct choice.
    EXPECT_EQ(driver.system.openedWebAddresses, test.opens ? std::vector<Text>(2, test.purpose) : std::vector<Text>());
}

INSTANTIATE_TEST_SUITE_P(Purposes, PasswordKeeperWebAddressTest,
                         testing::Values(WebAddressCase{"Http", "http://example.org/login", true},
                                         WebAddressCase{"JustTheScheme", "http://", true},
                                         WebAddressCase{"Https", "https://example.org", false},
                                         WebAddressCase{"Capitals", "HTTP://example.org", false},
                                         WebAddressCase{"SixBytes", "http:/", false},
                                         WebAddressCase{"Www", "www.example.org", false},
                                         WebAddressCase{"LeadingBlank", " http://example.org", false},
                                         WebAddressCase{"Empty", "", false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PasswordKeeperTest, withNoRowSelectedNoMenuPopsUpAndNothingOpens)
{
    store({alice});
    driver.withKeeper([&](fake::FormWindow &) {
        // With no row selected, neither the right click nor the direct choice opens anything.
        gui().rightClick("entryList");
        gui().chooseMenuItem("OpenWebSide");
    });
    EXPECT_THAT(log().matching("popUpMenu"), IsEmpty());
    EXPECT_THAT(driver.system.openedWebAddresses, IsEmpty());
}

TEST_F(PasswordKeeperTest, theMenuPopsUpAtTheMouse)
{
    store({alice});
    // The first two values are the mouse position, which appears as 300,200 in the logged pop-up.
    gui().mouse = {300, 200, 0, 0};
    driver.withKeeper([&](fake::FormWindow &keeper) {
        driver.select(keeper, 0);
        gui().rightClick("entryList");
    });
    EXPECT_THAT(log().matching("popUpMenu"), ElementsAre("popUpMenu openAddress 300,200"));
    // No choice is queued, so the pop-up closes with nothing chosen.
    EXPECT_THAT(driver.system.openedWebAddresses, IsEmpty()) << "the menu closed unchosen";
}

// ---- Adding ----

TEST_F(PasswordKeeperTest, theFirstClickOnlyShowsTheEntryRow)
{
    driver.withKeeper([&](fake::FormWindow &keeper) {
        keeper.texts["accountBox"] = "typed";
        // The first click only grows the window from 285 to 346. The typed account is ignored and
        // nothing is stored or shown.
        gui().clickButton("addButton");
        EXPECT_EQ(keeper.outerHeight(), 346);
        EXPECT_THAT(driver.rows(keeper), IsEmpty());
    });
    EXPECT_THAT(messages(), IsEmpty());
    EXPECT_THAT(table.records(), IsEmpty());
}

TEST_F(PasswordKeeperTest, aClickWhileNotInTheNormalStateDoesNothing)
{
    // Both states are tried in turn, each in a fresh opening; neither state changes the height.
    for (platform::WindowState state : {platform::WindowState::Maximised, platform::WindowState::Minimised}) {
        driver.withKeeper([&](fake::FormWindow &keeper) {
            keeper.windowState = state;
            keeper.texts["accountBox"] = "typed";
            gui().clickButton("addButton");
            EXPECT_EQ(keeper.outerHeight(), 285);
        });
    }
    EXPECT_THAT(log().matching("setWindowHeight"), IsEmpty());
    EXPECT_THAT(messages(), IsEmpty());
    EXPECT_THAT(table.records(), IsEmpty());
}

TEST_F(PasswordKeeperTest, anAddToAnEmptyTableStoresConfirmsAndListsTheEntry)
{
    driver.withKeeper([&](fake::FormWindow &keeper) {
        driver.answer(MessageAnswer::Ok);
        // One Ok is queued for the confirmation; a first add of an account asks no question.
        driver.add(keeper, alice);
        EXPECT_EQ(driver.rows(keeper), Entries{alice});
        EXPECT_EQ(keeper.outerHeight(), 346) << "the window keeps its height";
        EXPECT_EQ(keeper.controlText("accountBox"), alice.account) << "the typed texts stay";
    });
    EXPECT_THAT(messages(), ElementsAre("添加成功"));
    EXPECT_EQ(gui().messageButtons, std::vector<platform::MessageButtons>{platform::MessageButtons::Ok});
    ASSERT_EQ(table.records().size(), 1u);
    // The three texts are stored encrypted under DES, while the method field stays plain "DES".
    EXPECT_EQ(table.records()[0].values, (TextArray{storedForm(alice.account, CipherAlgorithm::Des),
                                                    storedForm(alice.password, CipherAlgorithm::Des),
                                                    storedForm(alice.purpose, CipherAlgorithm::Des), "DES"}));
}

TEST_F(PasswordKeeperTest, anAccountStoredWithDesRaisesTheQuestionWhateverMethodIsChosen)
{
    // alice is stored with DES. The question comes although the new entry is RC4: No adds nothing,
    // and Yes followed by Ok adds it.
    store({alice});
    const PasswordEntry again{alice.account, "other", "", "RC4"};
    driver.withKeeper([&](fake::FormWindow &keeper) {
        driver.answer(MessageAnswer::No);
        driver.add(keeper, again);
        EXPECT_EQ(driver.rows(keeper), Entries{alice}) << "No adds nothing";
        driver.answer(MessageAnswer::Yes);
        driver.answer(MessageAnswer::Ok);
        driver.add(keeper, again);
        EXPECT_EQ(driver.rows(keeper), (Entries{alice, again}));
    });
    EXPECT_THAT(messages(), ElementsAre("数据库内已经有这个账号了,请问您确定要添加吗?",
                                        "数据库内已经有这个账号了,请问您确定要添加吗?", "添加成功"));
    // The duplicate question offers Yes and No, while the confirmation offers only Ok, as the
    // previous test shows.
    EXPECT_EQ(gui().messageButtons[0], platform::MessageButtons::YesNo);
    EXPECT_EQ(stored(), (Entries{alice, again}));
}

TEST_F(PasswordKeeperTest, anAccountStoredOnlyWithRc4IsAddedAgainUnasked)
{
    // bob is stored with RC4 only, so adding him again asks no question and leaves two equal
    // records.
    store({bob});
    driver.withKeeper([&](fake::FormWindow &keeper) {
        driver.answer(MessageAnswer::Ok);
        driver.add(keeper, bob);
    });
    EXPECT_THAT(messages(), ElementsAre("添加成功"));
    EXPECT_EQ(stored(), (Entries{bob, bob}));
}

TEST_F(PasswordKeeperTest, theSameDesEntryAddedThreeTimesAsksTheSecondAndThirdTime)
{
    driver.withKeeper([&](fake::FormWindow &keeper) {
        // The answers are used in order: Ok confirms the first add, then Yes and Ok serve the
        // second add and again the third. That makes 1 + 2 + 2 = 5 message boxes.
        for (MessageAnswer answer :
             {MessageAnswer::Ok, MessageAnswer::Yes, MessageAnswer::Ok, MessageAnswer::Yes, MessageAnswer::Ok})
            driver.answer(answer);
        for (int i = 0; i < 3; ++i)
            driver.add(keeper, alice);
        EXPECT_EQ(driver.rows(keeper), (Entries{alice, alice, alice}));
    });
    EXPECT_EQ(messages().size(), 5u);
    EXPECT_EQ(stored(), (Entries{alice, alice, alice}));
}

TEST_F(PasswordKeeperTest, emptyTextsAreStoredAndListedLikeAnyOther)
{
    driver.withKeeper([&](fake::FormWindow &keeper) {
        driver.answer(MessageAnswer::Ok);
        driver.add(keeper, {"", "", "", "RC4"});
        EXPECT_EQ(driver.rows(keeper), (Entries{{"", "", "", "RC4"}}));
    });
    EXPECT_EQ(stored(), (Entries{{"", "", "", "RC4"}}));
}

struct PurposeCase {
    const char *name;
    // The purpose typed into the entry row.
    const char *typed;
    // The purpose expected in the box, the row and the table after the add.
    const char *kept;
};

class PasswordKeeperPurposeTest : public PasswordKeeperTest, public testing::WithParamInterface<PurposeCase> {};

TEST_P(PasswordKeeperPurposeTest, aPurposeTypedWithWwwGetsHttpInFront)
{
    const PurposeCase &test = GetParam();
    driver.withKeeper([&](fake::FormWindow &keeper) {
        driver.answer(MessageAnswer::Ok);
        driver.add(keeper, {"account", "pw", test.typed, "DES"});
        EXPECT_EQ(keeper.controlText("purposeBox"), test.kept);
        EXPECT_EQ(driver.rows(keeper).at(0).purpose, test.kept);
    });
    EXPECT_EQ(stored().at(0).purpose, test.kept);
}

INSTANTIATE_TEST_SUITE_P(Purposes, PasswordKeeperPurposeTest,
                         testing::Values(PurposeCase{"Www", "www.example.org", "http://www.example.org"},
                                         PurposeCase{"JustWww", "www.", "http://www."},
                                         PurposeCase{"Capitals", "WWW.example.org", "WWW.example.org"},
                                         PurposeCase{"LeadingBlank", " www.example.org", " www.example.org"},
                                         PurposeCase{"Http", "http://www.example.org", "http://www.example.org"},
                                         PurposeCase{"Short", "www", "www"}),
                         [](const auto &info) { return std::string(info.param.name); });

// A method box whose current item is no method, or that has none: nothing
// is stored, shown or listed, yet the purpose has already been rewritten.
TEST_F(PasswordKeeperTest, aMethodOtherThanDesOrRc4AddsNothing)
{
    driver.withKeeper([&](fake::FormWindow &keeper) {
        // AES is added to the box so it can be chosen. "none" is not an item, so add leaves the
        // box with no current item.
        keeper.combos.at("methodBox").addItem("AES");
        driver.add(keeper, {"account", "pw", "www.example.org", "AES"});
        driver.add(keeper, {"account", "pw", "", "none"});
        // An empty purpose is left as it was.
        EXPECT_EQ(keeper.controlText("purposeBox"), "");
        driver.add(keeper, {"account", "pw", "www.example.org", "none"});
        EXPECT_EQ(keeper.controlText("purposeBox"), "http://www.example.org");
        EXPECT_THAT(driver.rows(keeper), IsEmpty());
    });
    // No answer was queued and no message box appears, because nothing asks or confirms.
    EXPECT_THAT(messages(), IsEmpty());
    EXPECT_THAT(table.records(), IsEmpty());
}

// The add follows the walk: its row comes after every row the walk lists,
// and the walk never lists the record it appends.
TEST_F(PasswordKeeperTest, anAddWhileTheWalkRunsWaitsForItAndFollowsItsRows)
{
    const Entries many = numberedEntries(300, false);
    store(many);
    driver.withKeeper(
        [&](fake::FormWindow &keeper) {
            // The started walk runs on a real thread, so the add below runs while the walk may
            // still be going.
            std::thread walker(driver.system.takeStartedThreads());
            driver.answer(MessageAnswer::Ok);
            driver.add(keeper, bob);
            walker.join();
            // Rows the walk handed over are delivered only after it has finished, yet bob's row
            // comes after them all.
            while (driver.deliverRows() > 0) {}
            Entries expected = many;
            expected.push_back(bob);
            EXPECT_EQ(driver.rows(keeper), expected);
        },
        false);
    EXPECT_EQ(stored().back(), bob);
    // 300 stored entries plus the add make 301 records, and the walk never listed bob a second
    // time.
    EXPECT_EQ(stored().size(), 301u);
}

// ---- Modifying ----

TEST_F(PasswordKeeperTest, changingOnlyThePasswordRewritesTheRecordFoundByItsAccount)
{
    store({alice, bob});
    const PasswordEntry changed{alice.account, "new password", alice.purpose, "DES"};
    driver.withKeeper([&](fake::FormWindow &keeper) {
        driver.answer(MessageAnswer::Ok);
        // False means the edit window closed after its modify; the destroyWindow check below shows
        // it destroyed itself.
        EXPECT_FALSE(driver.modify(keeper, 0, changed));
    });
    EXPECT_THAT(messages(), ElementsAre("修改成功!"));
    EXPECT_THAT(log().matching("destroyWindow"), ElementsAre("destroyWindow editEntry"));
    // The first field still holds alice's account encrypted under DES, the same form as before the
    // change.
    EXPECT_EQ(table.records()[0].values[0], storedForm(alice.account, CipherAlgorithm::Des));
    EXPECT_EQ(stored(), (Entries{changed, bob}));
}

TEST_F(PasswordKeeperTest, theModifyWindowShowsTheSelectedEntry)
{
    store({alice, bob});
    driver.withKeeper([&](fake::FormWindow &keeper) {
        // The script only checks texts and clicks nothing, so the edit window shows row 1's entry
        // and stays open.
        gui().whileOpen(WindowId::EditEntry, [&](fake::FormWindow &edit) {
            EXPECT_EQ(edit.controlText("accountBox"), bob.account);
            EXPECT_EQ(edit.controlText("passwordBox"), bob.password);
            EXPECT_EQ(edit.controlText("purposeBox"), bob.purpose);
            EXPECT_EQ(edit.controlText("methodBox"), bob.method);
        });
        driver.select(keeper, 1);
        gui().clickButton("modifyButton");
    });
    // Neither script closes its window, so both are closed by their frames, the edit window first,
    // and nothing is stored.
    EXPECT_THAT(log().matching("closeByFrame"), ElementsAre("closeByFrame editEntry", "closeByFrame passwordKeeper"));
    EXPECT_EQ(stored(), (Entries{alice, bob}));
}

TEST_F(PasswordKeeperTest, aChangeOfMethodStoresAllThreeTextsUnderTheNewOne)
{
    store({alice});
    const PasswordEntry changed{alice.account, alice.password, alice.purpose, "RC4"};
    driver.withKeeper([&](fake::FormWindow &keeper) {
        driver.answer(MessageAnswer::Ok);
        driver.modify(keeper, 0, changed);
    });
    // Switching to RC4 re-encrypts all three texts under RC4, not just the method field.
    EXPECT_EQ(table.records()[0].values, (TextArray{storedForm(alice.account, CipherAlgorithm::Rc4),
                                                    storedForm(alice.password, CipherAlgorithm::Rc4),
                                                    storedForm(alice.purpose, CipherAlgorithm::Rc4), "RC4"}));
    EXPECT_EQ(driver.listedOnOpening(), Entries{changed});
}

TEST_F(PasswordKeeperTest, aModifiedPurposeIsStoredAsTyped)
{
    store({alice});
    const PasswordEntry changed{alice.account, alice.password, "www.example.org", "DES"};
    driver.withKeeper([&](fake::FormWindow &keeper) {
        driver.answer(MessageAnswer::Ok);
        driver.modify(keeper, 0, changed);
    });
    EXPECT_EQ(stored(), Entries{changed});
}

TEST_F(PasswordKeeperTest, aModificationThatFindsNoRecordShowsNothingAndKeepsTheWindowOpen)
{
    store({alice});
    driver.withKeeper([&](fake::FormWindow &keeper) {
        // Removed behind the list's back, as another instance of the program would.
        direct.beginUnit().locate(storedForm(alice.account, CipherAlgorithm::Des));
        table.deleteRecord();
        table.purgeDeletedRecords();
        // True means the edit window stayed open, because no record matched the row. No message is
        // shown.
        EXPECT_TRUE(driver.modify(keeper, 0, {"x", "y", "z", "DES"}));
    });
    EXPECT_THAT(messages(), IsEmpty());
    EXPECT_THAT(table.records(), IsEmpty());
}

TEST_F(PasswordKeeperTest, aMethodTextThatNamesNoAlgorithmChangesNothing)
{
    store({alice});
    driver.withKeeper([&](fake::FormWindow &keeper) {
        // The method must match exactly: an empty text, lowercase "des", "RC4" with a trailing
        // blank and "AES" each leave the window open.
        for (const char *method : {"", "des", "RC4 ", "AES"})
            EXPECT_TRUE(driver.modify(keeper, 0, {"x", "y", "z", method}));
    });
    EXPECT_THAT(messages(), IsEmpty());
    EXPECT_EQ(stored(), Entries{alice});
}

TEST_F(PasswordKeeperTest, withNoRowSelectedTheModifyWindowOpensEmptyAndChangesNothing)
{
    store({alice});
    driver.withKeeper([&](fake::FormWindow &keeper) {
        gui().whileOpen(WindowId::EditEntry, [&](fake::FormWindow &edit) {
            // With no row selected, the edit window starts with empty boxes.
            EXPECT_EQ(edit.controlText("accountBox"), "");
            EXPECT_EQ(edit.controlText("methodBox"), "");
            edit.texts["accountBox"] = "x";
            gui().clickButton("modifyButton");
            EXPECT_TRUE(gui().isOpen(WindowId::EditEntry));
        });
        // -1 clears the selection before the click that opens the edit window.
        driver.select(keeper, -1);
        gui().clickButton("modifyButton");
    });
    EXPECT_THAT(messages(), IsEmpty());
    EXPECT_EQ(stored(), Entries{alice});
}

TEST_F(PasswordKeeperTest, cancelAndTheFrameLeaveTheTableAsItWas)
{
    store({alice});
    driver.withKeeper([&](fake::FormWindow &keeper) {
        gui().whileOpen(WindowId::EditEntry, [&](fake::FormWindow &edit) {
            edit.texts["passwordBox"] = "changed";
            gui().clickButton("cancelButton");
        });
        driver.select(keeper, 0);
        gui().clickButton("modifyButton");
        // This time the edit window is left open and is closed by its frame after the edit.
        gui().whileOpen(WindowId::EditEntry, [&](fake::FormWindow &edit) { edit.texts["passwordBox"] = "changed"; });
        gui().clickButton("modifyButton");
    });
    // Only the cancel destroys the edit window; the frame close does not log a destroyWindow.
    EXPECT_THAT(log().matching("destroyWindow"), ElementsAre("destroyWindow editEntry"));
    // The keeper's edited entry is still the row it was opened on; the typed "changed" never
    // replaced it.
    EXPECT_EQ(passwords::passwordKeeper().editedEntry(), alice);
    EXPECT_EQ(stored(), Entries{alice});
}

// One address used for several sites: the selected entry changes, never the
// first one that shares its account.
TEST_F(PasswordKeeperTest, aModificationChangesTheSelectedEntryAmongEqualAccounts)
{
    const PasswordEntry mail{"me@example.org", "pw-mail", "http://mail.example.org", "DES"};
    const PasswordEntry shop{"me@example.org", "pw-shop", "http://shop.example.org", "DES"};
    // mail and shop share an account and method. Modifying row 1 has to change shop, not the first
    // record with that account.
    store({mail, shop});
    const PasswordEntry changed{shop.account, "pw-shop-2", shop.purpose, "DES"};
    driver.withKeeper([&](fake::FormWindow &keeper) {
        driver.answer(MessageAnswer::Ok);
        driver.modify(keeper, 1, changed);
    });
    EXPECT_EQ(stored(), (Entries{mail, changed}));
}

// Wholly equal entries are told apart by their place: the list keeps the
// table's order.
TEST_F(PasswordKeeperTest, aModificationOfTheSecondOfTwoEqualEntriesChangesTheSecondRecord)
{
    // The first and third records are identical, so only its place picks the third record for the
    // change.
    store({alice, bob, alice});
    const PasswordEntry changed{alice.account, "changed", alice.purpose, "RC4"};
    driver.withKeeper([&](fake::FormWindow &keeper) {
        driver.answer(MessageAnswer::Ok);
        driver.modify(keeper, 2, changed);
    });
    EXPECT_EQ(stored(), (Entries{alice, bob, changed}));
}

// The row shows what the record now holds, so that the next change of the
// same row finds it.
TEST_F(PasswordKeeperTest, aModifiedRowShowsTheNewTextsAndCanBeChangedAgain)
{
    store({alice, bob});
    const PasswordEntry renamed{"alice2", "new password", "http://new.example.org", "RC4"};
    const PasswordEntry again{"alice3", "newer", "", "DES"};
    driver.withKeeper([&](fake::FormWindow &keeper) {
        driver.answer(MessageAnswer::Ok);
        // After the rename the row shows alice2's texts. The second modify and the delete must
        // find the record by these new texts.
        driver.modify(keeper, 0, renamed);
        EXPECT_EQ(driver.rows(keeper), (Entries{renamed, bob}));
        driver.answer(MessageAnswer::Ok);
        EXPECT_FALSE(driver.modify(keeper, 0, again));
        EXPECT_EQ(driver.rows(keeper), (Entries{again, bob}));
        driver.answer(MessageAnswer::Ok);
        driver.remove(keeper, 0);
        EXPECT_EQ(driver.rows(keeper), Entries{bob});
    });
    // One record is left after the delete, so the count reads 1.
    EXPECT_THAT(messages(), ElementsAre("修改成功!", "修改成功!", "删除密码成功!您目前收藏了1个密码!"));
    EXPECT_EQ(stored(), Entries{bob});
}

// ---- Deleting ----

TEST_F(PasswordKeeperTest, deletingTheOnlyEntryCountsZeroAndEmptiesTheList)
{
    store({bob});
    driver.withKeeper([&](fake::FormWindow &keeper) {
        driver.answer(MessageAnswer::Ok);
        driver.remove(keeper, 0);
        EXPECT_THAT(driver.rows(keeper), IsEmpty());
    });
    // Deleting the last record gives a count of 0.
    EXPECT_THAT(messages(), ElementsAre("删除密码成功!您目前收藏了0个密码!"));
    EXPECT_THAT(table.records(), IsEmpty());
}

TEST_F(PasswordKeeperTest, theCountIsEveryRecordLeftInPlainDecimal)
{
    store(numberedEntries(11, false));
    // This record's method is lowercase "des", so it is stored but never listed.
    storeRaw({storedForm("unlisted", CipherAlgorithm::Des), "", "", "des"});
    driver.withKeeper([&](fake::FormWindow &keeper) {
        driver.answer(MessageAnswer::Ok);
        // Deleting row 3 removes account-3. The list drops from 11 to 10 rows, and row 3 becomes
        // account-4.
        driver.remove(keeper, 3);
        EXPECT_EQ(driver.rows(keeper).size(), 10u);
        EXPECT_EQ(driver.rows(keeper)[3].account, "account-4");
    });
    // The count covers every record left, listed or not: 11 + 1 stored - 1 deleted = 11.
    EXPECT_THAT(messages(), ElementsAre("删除密码成功!您目前收藏了11个密码!"));
}

TEST_F(PasswordKeeperTest, anRc4RowIsDeletedAndTheOtherRowsStay)
{
    store({alice, bob});
    driver.withKeeper([&](fake::FormWindow &keeper) {
        driver.answer(MessageAnswer::Ok);
        driver.remove(keeper, 1);
        EXPECT_EQ(driver.rows(keeper), Entries{alice});
    });
    EXPECT_EQ(stored(), Entries{alice});
}

TEST_F(PasswordKeeperTest, aDeleteRemovesTheSelectedEntryAmongEqualAccounts)
{
    const PasswordEntry mail{"me@example.org", "pw-mail", "http://mail.example.org", "RC4"};
    const PasswordEntry shop{"me@example.org", "pw-shop", "http://shop.example.org", "RC4"};
    // The two mail records and shop share one account. Deleting row 1 removes shop and keeps both
    // mails.
    store({mail, shop, mail});
    driver.withKeeper([&](fake::FormWindow &keeper) {
        driver.answer(MessageAnswer::Ok);
        driver.remove(keeper, 1);
        EXPECT_EQ(driver.rows(keeper), (Entries{mail, mail}));
        EXPECT_EQ(stored(), (Entries{mail, mail}));
    });
}

TEST_F(PasswordKeeperTest, aDeleteWithNoRowOrNoMatchOrNoMethodDoesNothing)
{
    store({alice});
    storeRaw({storedForm("lower", CipherAlgorithm::Des), "", "", "des"});
    driver.withKeeper([&](fake::FormWindow &keeper) {
        // With no row selected nothing happens.
        driver.remove(keeper, -1);
        // With the row's method changed to "des", a method that names no algorithm, the delete
        // does nothing.
        driver.list(keeper).setCellText(0, 3, "des");
        driver.remove(keeper, 0);
        driver.list(keeper).setCellText(0, 3, "DES");
        // The method is restored, but the account now matches no record, so the delete does
        // nothing.
        driver.list(keeper).setCellText(0, 0, "nobody");
        driver.remove(keeper, 0);
        EXPECT_EQ(driver.rows(keeper).size(), 1u);
    });
    EXPECT_THAT(messages(), IsEmpty());
    // alice and the unlisted "lower" record both remain.
    EXPECT_EQ(table.records().size(), 2u);
}

// ---- A record whose account holds no text ----

// Another program stored a number as the second record's "账号". A search
// that reaches that record ends there with the type error, which is
// reported on standard error and is neither a match nor the end of the
// table: nothing is added, written or deleted, no message shows and the
// list stays. The second alice lies beyond it.
class PasswordKeeperTypeErrorTest : public PasswordKeeperTest {
protected:
    PasswordKeeperTypeErrorTest()
    {
        // The table holds alice, numbered, alice and bob. The second alice and bob lie beyond the
        // record given a number below.
        store({alice, {"numbered", "", "", "DES"}, alice, bob});
        table.storeNumber(2, 1);
    }
};

struct TypeErrorCase {
    const char *name;
    Change change;
};

// Gives gtest the case's name to print instead of the raw bytes of the struct.
void PrintTo(const TypeErrorCase &test, std::ostream *out) { *out << test.name; }

class PasswordKeeperTypeErrorChangeTest : public PasswordKeeperTypeErrorTest,
                                          public testing::WithParamInterface<TypeErrorCase> {};

TEST_P(PasswordKeeperTypeErrorChangeTest, aSearchThatReachesItChangesNothing)
{
    const std::vector<ScriptedTableFile::Record> recordsBefore = table.records();
    const Entries rowsBefore{alice, {"numbered", "", "", "DES"}, alice, bob};
    testing::internal::CaptureStderr();
    driver.withKeeper([&](fake::FormWindow &keeper) {
        ASSERT_EQ(driver.rows(keeper), rowsBefore);
        // Both answers are queued so that a question or confirmation would be answered if one
        // came; none comes.
        driver.answer(MessageAnswer::Yes);
        driver.answer(MessageAnswer::Ok);
        switch (GetParam().change) {
        case Change::Add: driver.add(keeper, {"carol", "pw", "www.example.org", "RC4"}); break;
        // Row 2 is the second alice, so the search for it has to pass the bad record.
        case Change::Modify: EXPECT_TRUE(driver.modify(keeper, 2, {"alice2", "pw", "", "DES"})); break;
        case Change::Delete: driver.remove(keeper, 2); break;
        }
        EXPECT_EQ(driver.rows(keeper), rowsBefore);
    });
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_THAT(messages(), IsEmpty());
    EXPECT_EQ(table.records(), recordsBefore);
    // The report on standard error names the record the search ended at.
    EXPECT_NE(report.find("record 2"), std::string::npos) << report;
}

INSTANTIATE_TEST_SUITE_P(Changes, PasswordKeeperTypeErrorChangeTest,
                         testing::Values(TypeErrorCase{"Add", Change::Add}, TypeErrorCase{"Modify", Change::Modify},
                                         TypeErrorCase{"Delete", Change::Delete}),
                         [](const auto &info) { return std::string(info.param.name); });

// The search for the first alice ends before the bad record.
TEST_F(PasswordKeeperTypeErrorTest, aRecordBeforeItIsChangedAsEver)
{
    driver.withKeeper([&](fake::FormWindow &keeper) {
        driver.answer(MessageAnswer::Ok);
        // Row 0 is the first alice, which the search meets before the bad record. Four records
        // minus one leaves a count of 3.
        driver.remove(keeper, 0);
    });
    EXPECT_THAT(messages(), ElementsAre("删除密码成功!您目前收藏了3个密码!"));
    EXPECT_EQ(stored(), (Entries{{"numbered", "", "", "DES"}, alice, bob}));
}

// ---- A change the table file did not take ----

// Without a cipher service, or with one that cannot start (OpenSSL without
// its legacy provider), no table is open for the keeper: an add stores
// nothing and says so.
class UnstartableCipher : public platform::CipherService {
public:
    // Throws on every key, so no table opens with this cipher.
    std::shared_ptr<const platform::CipherKey> prepareKey(const Text &) const override
    {
        throw std::runtime_error("no DES here");
    }
};

TEST(PasswordKeeperWithoutCipherTest, anAddSaysTheTableDidNotOpen)
{
    UnstartableCipher unstartable;
    // A missing cipher and a throwing one are each tried with a fresh table and driver. Each
    // driver ends its keeper and clears the services at the end of its iteration.
    for (platform::CipherService *cipher :
         {static_cast<platform::CipherService *>(nullptr), static_cast<platform::CipherService *>(&unstartable)}) {
        ScriptedTableFile table{passwords::entryFieldNames()};
        testing_support::KeeperDriver driver{&table, cipher, "/run", "tablepassword", kEntryKey};
        driver.withKeeper([&](fake::FormWindow &keeper) {
            driver.answer(MessageAnswer::Ok);
            driver.add(keeper, {"account", "pw", "www.example.org", "DES"});
            EXPECT_THAT(driver.rows(keeper), IsEmpty());
        });
        EXPECT_THAT(driver.messages(), ElementsAre("无法打开密码库!"));
        EXPECT_THAT(table.records(), IsEmpty());
    }
}

using Operation = ScriptedTableFile::Operation;

// One refusal: the change to make, the table operation to refuse, and which call of it to refuse.
struct RefusalCase {
    const char *name;
    Change change;
    Operation refused;
    // Counts calls of that operation from 1. For example, AddLastWrite refuses the fourth field
    // write, the method field, after three fields are written.
    int nth;
};

void PrintTo(const RefusalCase &test, std::ostream *out) { *out << test.name; }

// The file refuses one of the calls a change is made of: the change is not
// confirmed, the list stays as it was, and the modify window keeps the edits.
class PasswordKeeperRefusalTest : public PasswordKeeperTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(PasswordKeeperRefusalTest, aRefusedChangeIsReportedAndLeavesTheListAsItWas)
{
    store({alice, bob});
    const std::vector<ScriptedTableFile::Record> recordsBefore = table.records();
    const PasswordEntry carol{"carol", "pw", "", "RC4"};
    driver.withKeeper([&](fake::FormWindow &keeper) {
        // The refusal is armed after the opening's walk has listed alice and bob, so only the
        // change's own calls can meet it.
        table.refuse(GetParam().refused, GetParam().nth);
        driver.answer(MessageAnswer::Ok);
        switch (GetParam().change) {
        case Change::Add: driver.add(keeper, carol); break;
        case Change::Delete: driver.remove(keeper, 1); break;
        case Change::Modify:
            gui().whileOpen(WindowId::EditEntry, [&](fake::FormWindow &edit) {
                edit.texts["accountBox"] = carol.account;
                edit.texts["methodBox"] = carol.method;
                gui().clickButton("modifyButton");
                EXPECT_TRUE(gui().isOpen(WindowId::EditEntry));
                EXPECT_EQ(edit.controlText("accountBox"), carol.account);
                EXPECT_EQ(edit.controlText("methodBox"), carol.method);
            });
            driver.select(keeper, 0);
            gui().clickButton("modifyButton");
            break;
        }
        EXPECT_EQ(driver.rows(keeper), (Entries{alice, bob}));
    });
    // Confirms the change actually reached the refused call, so the expectations below are not met
    // trivially.
    EXPECT_TRUE(table.refused());
    EXPECT_THAT(messages(), ElementsAre("密码库写入失败!"));
    // Even when the refusal comes after earlier writes of the same change, the records match their
    // state before it.
    EXPECT_EQ(table.records(), recordsBefore) << "no half-made change is left behind";
}

INSTANTIATE_TEST_SUITE_P(Refusals, PasswordKeeperRefusalTest,
                         testing::Values(RefusalCase{"AddAppend", Change::Add, Operation::AppendRecord, 1},
                                         RefusalCase{"AddFirstWrite", Change::Add, Operation::WriteField, 1},
                                         RefusalCase{"AddLastWrite", Change::Add, Operation::WriteField, 4},
                                         RefusalCase{"ModifyFirst", Change::Modify, Operation::ModifyRecord, 1},
                                         RefusalCase{"ModifyThird", Change::Modify, Operation::ModifyRecord, 3},
                                         RefusalCase{"DeleteMark", Change::Delete, Operation::DeleteRecord, 1},
                                         RefusalCase{"DeletePurge", Change::Delete, Operation::PurgeDeletedRecords, 1},
                                         RefusalCase{"AddLocked", Change::Add, Operation::BeginChanges, 1},
                                         RefusalCase{"ModifyCommit", Change::Modify, Operation::CommitChanges, 1},
                                         RefusalCase{"DeleteCommit", Change::Delete, Operation::CommitChanges, 1}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- The keeper's end ----

// The walks walk the keeper's table: its end waits for every walk it
// started, also for one still to run when its window closed.
TEST_F(PasswordKeeperTest, theKeepersEndWaitsForTheWalksItStarted)
{
    store({alice, bob});
    // The walk is started but left unrun, and the window closes over it.
    driver.withKeeper([](fake::FormWindow &) {}, false);
    ASSERT_EQ(driver.system.startedThreads.size(), 1u);
    // Ending the keeper runs the pending walk and waits for it before returning, as the checks
    // below show.
    driver.endKeeper();
    EXPECT_THAT(driver.system.startedThreads, IsEmpty()) << "the walk ran and was waited for";
    // The wait happens exactly once.
    EXPECT_THAT(log().matching("waitForThreads"), ElementsAre("waitForThreads"));
}

} // namespace
