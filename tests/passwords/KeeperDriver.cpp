/*
 * Drives the password keeper the way a user would, on fake GUI, system and configuration services:
 * it opens the window through its menu item, lets the loading walk hand rows to the list, types
 * entries and clicks buttons. The constructor installs the services and registers both form
 * templates before it creates the keeper. The destructor destroys the keeper before it clears the
 * services. Test scripts are registered with whileOpen before the click that opens their window,
 * so they run while that window is open. The CallLog shared by the fakes records the calls, and
 * messages() reads the message boxes back from it.
 */
#include "KeeperDriver.h"

#include "passwords/PasswordKeeper.h"
#include "passwords/PasswordKeeperWindow.h"
#include "platform/GbkCodec.h"
#include "platform/Services.h"

#include <algorithm>

namespace testing_support {

using passwords::PasswordEntry;
using platform::WindowId;

namespace {

// The form's outer height, at which the entry row is hidden.
constexpr int kFormHeight = 285;

// The keeper window's template has the entry list and a method box holding DES and RC4, with DES
// chosen. An add that never touches the box therefore stores with DES.
fake::FormWindow keeperForm(CallLog &log)
{
    fake::FormWindow keeper(log);
    keeper.windowHeight = kFormHeight;
    keeper.listView("entryList");
    platform::ComboBox &methods = keeper.comboBox("methodBox");
    methods.addItem("DES");
    methods.addItem("RC4");
    methods.setCurrentIndex(0);
    return keeper;
}

// The modify window's method box starts with no item chosen.
fake::FormWindow editForm(CallLog &log)
{
    fake::FormWindow edit(log);
    platform::ComboBox &methods = edit.comboBox("methodBox");
    methods.addItem("DES");
    methods.addItem("RC4");
    return edit;
}

} // namespace

// Odd indices get RC4 only when alternateMethods is set. For count 3 that gives account-0 DES,
// account-1 RC4, account-2 DES; without it all three are DES. Each entry has password "pw" and an
// empty purpose.
std::vector<PasswordEntry> numberedEntries(int count, bool alternateMethods)
{
    std::vector<PasswordEntry> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back({"account-" + std::to_string(i), "pw", "", alternateMethods && i % 2 ? "RC4" : "DES"});
    return entries;
}

KeeperDriver::KeeperDriver(platform::TableFile *table, platform::CipherService *cipher, Text runDirectory,
                           Text tablePassword, Text entryKey)
{
    configuration.runFolder = std::move(runDirectory);
    configuration.set(platform::kTablePasswordSetting, std::move(tablePassword));
    configuration.set(platform::kEntryKeySetting, std::move(entryKey));
    platform::installServices(
        {.gui = &gui, .system = &system, .table = table, .cipher = cipher, .configuration = &configuration});
    // The handler is keyed by the GBK form of the item text, which is the text withKeeper chooses
    // when it opens the keeper.
    gui.bindings.menuItems[gbkText("密码保管")] = passwords::onPasswordKeeperMenu;
    gui.formTemplates.emplace(WindowId::PasswordKeeper, keeperForm(log));
    gui.formTemplates.emplace(WindowId::EditEntry, editForm(log));
    // The keeper is created last, once the services and both templates are in place.
    keeper_.emplace();
}

KeeperDriver::~KeeperDriver()
{
    // The keeper goes first, while its services are still installed; its end waits for the walks
    // it started, which use the system service.
    keeper_.reset();
    platform::installServices({});
}

// Only the system service is swapped, and the GUI, table, cipher and configuration stay as
// installed. Walks started after this call go to these threads instead of the fake system.
void KeeperDriver::runWalksOn(platform::SystemServices &threads)
{
    platform::Services services = platform::services();
    services.system = &threads;
    platform::installServices(services);
}

void KeeperDriver::withKeeper(const Script &script, bool listFirst)
{
    // The script is registered first because chooseMenuItem is what opens the window.
    gui.whileOpen(WindowId::PasswordKeeper, [&](fake::FormWindow &keeper) {
        // With listFirst false the walk stays unrun, so the script can run it itself or race it on
        // its own thread.
        if (listFirst)
            listEverything();
        script(keeper);
    });
    gui.chooseMenuItem("密码保管");
}

std::vector<PasswordEntry> KeeperDriver::listedOnOpening()
{
    std::vector<PasswordEntry> listed;
    withKeeper([&](fake::FormWindow &keeper) { listed = rows(keeper); });
    return listed;
}

void KeeperDriver::listEverything()
{
    system.runStartedThreads();
    // One delivery may leave rows for the next, so deliveries repeat until one runs nothing.
    while (deliverRows() > 0) {}
}

int KeeperDriver::deliverRows() { return gui.runPostedRoutines(); }

std::vector<PasswordEntry> KeeperDriver::rows(fake::FormWindow &keeper)
{
    std::vector<PasswordEntry> entries;
    const platform::ListView &entryList = list(keeper);
    for (int row = 0; row < entryList.rowCount(); ++row) {
        // Columns 0 to 3 are read back as account, password, purpose and method, the order
        // PasswordEntry takes them in.
        entries.push_back({entryList.cellText(row, 0), entryList.cellText(row, 1), entryList.cellText(row, 2),
                           entryList.cellText(row, 3)});
    }
    return entries;
}

// Sets the selection directly, with no click; -1 leaves no row selected. at() throws if the form
// has no entry list.
void KeeperDriver::select(fake::FormWindow &keeper, int row) { keeper.lists.at("entryList").selected = row; }

platform::ListView &KeeperDriver::list(fake::FormWindow &keeper) { return keeper.listView("entryList"); }

void KeeperDriver::add(fake::FormWindow &keeper, const PasswordEntry &entry)
{
    // At any other height the first click on addButton only shows the entry row, so a click is
    // needed to expand before the texts can be added.
    if (keeper.outerHeight() != 346)
        gui.clickButton("addButton");
    keeper.texts["accountBox"] = entry.account;
    keeper.texts["passwordBox"] = entry.password;
    keeper.texts["purposeBox"] = entry.purpose;
    fake::ComboBox &methods = keeper.combos.at("methodBox");
    const auto item = std::find(methods.items.begin(), methods.items.end(), entry.method);
    // The method is chosen by its item: a method the box does not hold leaves no current item
    // (-1).
    methods.current = item == methods.items.end() ? -1 : static_cast<int>(item - methods.items.begin());
    gui.clickButton("addButton");
}

bool KeeperDriver::modify(fake::FormWindow &keeper, int row, const PasswordEntry &changed)
{
    bool openAfter = false;
    // The edit script is registered first because the edit window opens during the click on the
    // keeper's modifyButton below. Unlike add, the method is typed into methodBox as text rather
    // than chosen as an item.
    gui.whileOpen(WindowId::EditEntry, [&](fake::FormWindow &edit) {
        edit.texts["accountBox"] = changed.account;
        edit.texts["passwordBox"] = changed.password;
        edit.texts["purposeBox"] = changed.purpose;
        edit.texts["methodBox"] = changed.method;
        gui.clickButton("modifyButton");
        // The window's state is read inside the script, right after its own modifyButton click has
        // been handled.
        openAfter = gui.isOpen(WindowId::EditEntry);
    });
    select(keeper, row);
    gui.clickButton("modifyButton");
    return openAfter;
}

void KeeperDriver::remove(fake::FormWindow &keeper, int row)
{
    select(keeper, row);
    gui.clickButton("deleteButton");
}

std::vector<std::string> KeeperDriver::messages() const
{
    std::vector<std::string> texts;
    // Every logged call that starts with "messageBox " is one message box; stripping the prefix
    // leaves its text.
    for (const std::string &call : log.matching("messageBox "))
        texts.push_back(call.substr(std::string("messageBox ").size()));
    return texts;
}

} // namespace testing_support
