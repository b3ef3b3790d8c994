#include "AddEntry.h"

#include "EntryRows.h"
#include "PasswordKeeper.h"
#include "platform/FormControls.h"
#include "platform/GbkCodec.h"
#include "platform/MessageBox.h"

#include <string_view>

namespace form = platform::form;

namespace passwords {
namespace {

// The keeper's outer height with the entry row shown; the form's 285 hides it.
constexpr int kExpandedHeight = 346;
// A purpose typed as "www." gets "http://" in front, the prefix that
// "OpenWebSide" opens.
constexpr std::string_view kBareWebPrefix = "www.";
constexpr std::string_view kWebScheme = "http://";

} // namespace

void onAddButton()
{
    platform::FormWindow &window = keeperWindow();
    if (window.outerHeight() == kExpandedHeight) {
        checkAndAddEntry();
        return;
    }
    if (window.state() == platform::WindowState::Normal)
        window.setOuterHeight(kExpandedHeight);
}

// The duplicate check looks for the account stored with DES, whatever
// method is chosen: an account stored only with RC4 is added again unasked.
// A record whose account holds no text ends the check unanswered, and with
// it the add.
void checkAndAddEntry()
{
    PasswordKeeper &keeper = passwordKeeper();
    keeper.waitForEntryList();
    SearchOutcome stored = SearchOutcome::NotFound;
    if (EntryTable *entries = keeper.entryTable()) {
        const Text account = entries->cipher().encryptEntryText(keeperWindow().controlText(form::kAccountBox),
                                                                platform::CipherAlgorithm::Des);
        stored = entries->beginUnit().locate(account);
    }
    if (stored == SearchOutcome::TypeError)
        return;
    if (stored == SearchOutcome::Found
        && !platform::MessageBox::askYesNo(gbkText("数据库内已经有这个账号了,请问您确定要添加吗?")))
        return;
    addEntry();
}

void addEntry()
{
    platform::FormWindow &window = keeperWindow();
    Text purpose = window.controlText(form::kPurposeBox);
    if (purpose.starts_with(kBareWebPrefix)) {
        purpose = Text(kWebScheme) + purpose;
        window.setControlText(form::kPurposeBox, purpose);
    }
    platform::ComboBox &methods = window.comboBox(form::kMethodBox);
    const PasswordEntry entry{window.controlText(form::kAccountBox), window.controlText(form::kPasswordBox), purpose,
                              methods.itemText(methods.currentIndex())};
    if (!algorithmOfMethod(entry.method))
        return;
    bool opened = false;
    bool stored = false;
    if (EntryTable *entries = passwordKeeper().entryTable()) {
        EntryTableUnit unit = entries->beginUnit();
        opened = unit.isOpen();
        stored = opened && unit.append(entry);
    }
    if (!opened) {
        informTableNotOpen();
        return;
    }
    if (!stored) {
        informChangeRefused();
        return;
    }
    platform::MessageBox::inform(gbkText("添加成功"));
    appendEntryRow(entryList(), entry);
}

} // namespace passwords
