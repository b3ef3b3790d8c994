/*
 * Binds the password keeper window's buttons, list and menu item to their handlers, and lets the
 * selected row's purpose be opened as a web address. The created binding runs openEntryTable,
 * which loads the list through the keeper. A right-click shows the open-address menu only for a
 * row whose purpose starts with the prefix. The menu item checks the selection again before
 * anything is opened.
 */
#include "PasswordKeeperWindow.h"

#include "AddEntry.h"
#include "DeleteEntry.h"
#include "EditEntryWindow.h"
#include "PasswordKeeper.h"
#include "platform/FormControls.h"
#include "platform/GbkCodec.h"
#include "platform/Services.h"

#include <optional>
#include <string_view>

namespace form = platform::form;

namespace passwords {
namespace {

// Columns count from 0, so the purpose is the list's third column.
constexpr int kPurposeColumn = 2;
// The one prefix "OpenWebSide" opens, byte for byte.
constexpr std::string_view kWebAddressPrefix = "http://";

// The selected row's purpose when it is a web address the menu may open.
std::optional<Text> selectedWebAddress()
{
    platform::ListView &list = entryList();
    const int row = list.selectedRow();
    if (row < 0)
        return std::nullopt;
    Text purpose = list.cellText(row, kPurposeColumn);
    if (!purpose.starts_with(kWebAddressPrefix))
        return std::nullopt;
    return purpose;
}

} // namespace

void onPasswordKeeperMenu()
{
    platform::gui().loadWindow(platform::WindowId::PasswordKeeper, passwordKeeperWindowBindings());
    // Runs once loadWindow has returned: the walk the keeper holds then is stopped if it is still
    // running.
    passwordKeeper().endEntryList();
}

void openEntryTable() { passwordKeeper().loadEntryList(); }

void onEntryListRightClick()
{
    // With no row selected, or a purpose without the prefix, no menu is shown.
    if (!selectedWebAddress())
        return;
    platform::GuiRuntime &gui = platform::gui();
    platform::FormWindow &window = keeperWindow();
    window.popUpMenu(platform::MenuId::OpenAddress, gui.mouseX(), gui.mouseY());
    window.setMenuState(platform::MenuId::OpenAddress, 1);
}

void onOpenWebSideMenu()
{
    // The selection is read again at the click, so the address opened is the row selected then.
    // Nothing opens if that row no longer qualifies.
    if (const std::optional<Text> address = selectedWebAddress())
        platform::system().openWebAddress(*address);
}

void onPasswordKeeperCancel() { platform::gui().destroyWindow(platform::WindowId::PasswordKeeper); }

platform::WindowBindings passwordKeeperWindowBindings()
{
    platform::WindowBindings bindings;
    bindings.created = openEntryTable;
    bindings.buttonClicks = {
        {form::kAddButton, onAddButton},
        {form::kModifyButton, beginEditEntry},
        {form::kDeleteButton, deleteEntry},
        {form::kCancelButton, onPasswordKeeperCancel},
    };
    bindings.rightClicks[form::kEntryList] = onEntryListRightClick;
    // The menu item is matched by its text name, given in GBK, not by a form control name.
    bindings.menuItems[gbkText("OpenWebSide")] = onOpenWebSideMenu;
    return bindings;
}

} // namespace passwords
