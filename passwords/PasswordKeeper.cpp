#include "PasswordKeeper.h"

#include "EntryListLoader.h"
#include "EntryTablePath.h"
#include "app/MessageBox.h"
#include "platform/GbkCodec.h"
#include "platform/Services.h"
#include "platform/settings/Settings.h"

#include <memory>

namespace passwords {
namespace {

std::optional<EntryTableSource> chosenSource;
std::optional<EntryTableSource> sourceInUse;
std::unique_ptr<EntryTable> table;
// The open window's walk; a closed window's walk is only stopped.
std::shared_ptr<EntryListLoader> loader;
bool walksStarted = false;

} // namespace

PasswordEntry editedEntry;
int editedRow = -1;

void useEntryTableSource(std::optional<EntryTableSource> source) { chosenSource = std::move(source); }

const EntryTableSource &entryTableSource()
{
    if (!sourceInUse) {
        sourceInUse = chosenSource
                          ? *chosenSource
                          : EntryTableSource{entryTablePath(), platform::tablePassword(), platform::entryKey()};
    }
    return *sourceInUse;
}

EntryTable *entryTable()
{
    const platform::Services &services = platform::services();
    if (!table && services.table && services.cipher)
        table =
            std::make_unique<EntryTable>(*services.table, EntryCipher(*services.cipher, entryTableSource().entryKey));
    return table.get();
}

platform::FormWindow &keeperWindow() { return platform::gui().formWindow(platform::WindowId::PasswordKeeper); }

platform::ListView &entryList() { return keeperWindow().listView("entryList"); }

void loadEntryList()
{
    platform::FormWindow &window = keeperWindow();
    endEntryList();
    loader = std::make_shared<EntryListLoader>(window.listView("entryList"), window.guiThreadPost());
    EntryTable *entries = entryTable();
    if (!entries)
        return;
    const EntryTableSource &source = entryTableSource();
    if (loader->start(*entries, source.path, source.tablePassword, platform::system()))
        walksStarted = true;
    else
        entries->beginUnit().open(source.path, source.tablePassword);
}

void waitForEntryList()
{
    if (loader)
        loader->waitUntilListed();
}

void endEntryList()
{
    if (loader)
        loader->stop();
    loader.reset();
}

void informTableNotOpen() { MessageBox::inform(gbkText("无法打开密码库!")); }

void informChangeRefused() { MessageBox::inform(gbkText("密码库写入失败!")); }

void cleanUpPasswordKeeper()
{
    endEntryList();
    if (walksStarted)
        platform::system().waitForThreads();
    walksStarted = false;
    table.reset();
    sourceInUse.reset();
    editedEntry = {};
    editedRow = -1;
}

} // namespace passwords
