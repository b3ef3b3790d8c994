#include "PasswordKeeper.h"

#include "EntryListLoader.h"
#include "EntryTablePath.h"
#include "platform/FormControls.h"
#include "platform/GbkCodec.h"
#include "platform/MessageBox.h"
#include "platform/Services.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace form = platform::form;

namespace passwords {
namespace {

std::optional<EntryTableSource> sourceInUse;
std::unique_ptr<EntryTable> table;
// The open window's walk; a closed window's walk is only stopped.
std::shared_ptr<EntryListLoader> loader;
bool walksStarted = false;

} // namespace

PasswordEntry editedEntry;
int editedRow = -1;

const EntryTableSource &entryTableSource()
{
    if (!sourceInUse) {
        platform::Configuration &configuration = platform::configuration();
        sourceInUse = EntryTableSource{entryTablePath(), configuration.settingText(platform::kTablePasswordSetting),
                                       configuration.settingText(platform::kEntryKeySetting)};
    }
    return *sourceInUse;
}

// Without DES and RC4 (a cipher service that cannot start) the entries
// cannot be read: the keeper then lists nothing and stores nothing.
EntryTable *entryTable()
{
    const platform::Services &services = platform::services();
    if (table || !services.table || !services.cipher)
        return table.get();
    try {
        table =
            std::make_unique<EntryTable>(*services.table, EntryCipher(*services.cipher, entryTableSource().entryKey));
    } catch (const std::runtime_error &error) {
        std::fprintf(stderr, "password keeper: no cipher service: %s\n", error.what());
    }
    return table.get();
}

platform::FormWindow &keeperWindow() { return platform::gui().formWindow(platform::WindowId::PasswordKeeper); }

platform::ListView &entryList() { return keeperWindow().listView(form::kEntryList); }

void loadEntryList()
{
    platform::FormWindow &window = keeperWindow();
    endEntryList();
    loader = std::make_shared<EntryListLoader>(window.listView(form::kEntryList), window.guiThreadPost());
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

void informTableNotOpen() { platform::MessageBox::inform(gbkText("无法打开密码库!")); }

void informChangeRefused() { platform::MessageBox::inform(gbkText("密码库写入失败!")); }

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
