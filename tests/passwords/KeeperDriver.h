#pragma once

#include "CallLog.h"
#include "FakeConfiguration.h"
#include "FakeGui.h"
#include "FakeSystem.h"

#include "passwords/PasswordEntry.h"
#include "passwords/PasswordKeeper.h"
#include "platform/CipherService.h"
#include "platform/TableFile.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// account-0, account-1, ...: all DES, or DES and RC4 in turn.
std::vector<passwords::PasswordEntry> numberedEntries(int count, bool alternateMethods);

// The password keeper as the user meets it, on the fake GUI and system over
// the table file and cipher a test gives, with the table "配置库.edb" in the
// run directory given. The keeper is reached from the main window's
// "密码保管", as in the program, and lives as long as the driver unless a
// test ends it earlier.
class KeeperDriver {
public:
    KeeperDriver(platform::TableFile *table, platform::CipherService *cipher, Text runDirectory, Text tablePassword,
                 Text entryKey);
    ~KeeperDriver();
    KeeperDriver(const KeeperDriver &) = delete;
    KeeperDriver &operator=(const KeeperDriver &) = delete;

    using Script = std::function<void(fake::FormWindow &keeper)>;
    // Opens the keeper window, lets its walk list every row unless told not
    // to, runs the script and closes the window by its frame unless the
    // script closed it.
    void withKeeper(const Script &script, bool listFirst = true);
    // What a new keeper window lists.
    std::vector<passwords::PasswordEntry> listedOnOpening();

    // Runs the walks started so far and delivers their rows to the list.
    void listEverything();
    // Delivers what the walk has handed over by now; how many deliveries ran.
    int deliverRows();

    static std::vector<passwords::PasswordEntry> rows(fake::FormWindow &keeper);
    static void select(fake::FormWindow &keeper, int row);
    static platform::ListView &list(fake::FormWindow &keeper);

    // Types the entry into the entry row (the method by its item) and clicks
    // "添加", expanding the window first when it is not.
    void add(fake::FormWindow &keeper, const passwords::PasswordEntry &entry);
    // Clicks "修改" on a row, types the changed entry into the modify
    // window and clicks its "修改"; whether that window was still open after.
    bool modify(fake::FormWindow &keeper, int row, const passwords::PasswordEntry &changed);
    // Selects the row and clicks "删除".
    void remove(fake::FormWindow &keeper, int row);

    // The texts of the message boxes shown, in UTF-8.
    std::vector<std::string> messages() const;
    void answer(platform::MessageAnswer answer) { gui.scriptedAnswers.push_back(answer); }

    // The walks from now on run on these threads, which start at once, where
    // the fake system's run when the test says.
    void runWalksOn(platform::SystemServices &threads);
    // As at the program's end.
    void endKeeper() { keeper_.reset(); }

    CallLog log;
    fake::Gui gui{log};
    fake::System system{log};
    fake::Configuration configuration;

private:
    std::optional<passwords::PasswordKeeper> keeper_;
};

} // namespace testing_support
