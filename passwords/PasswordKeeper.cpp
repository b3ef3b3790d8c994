/*
 * Keeps the one living keeper in a file-level pointer that the constructor sets and the destructor
 * clears. The table's path and secrets, and then the entry table, are made on first use and kept.
 * Loading the list stops any earlier walk and makes a new loader for the window's list. It then
 * either starts the walk on a worker thread or only opens the table. The destructor stops the
 * current walk before it waits on the threads the walks ran on.
 */
#include "PasswordKeeper.h"

#include "EntryListLoader.h"
#include "EntryTablePath.h"
#include "platform/FormControls.h"
#include "platform/GbkCodec.h"
#include "platform/MessageBox.h"
#include "platform/Services.h"

#include <cstdio>
#include <stdexcept>
#include <utility>

namespace form = platform::form;

namespace passwords {
namespace {

PasswordKeeper *living = nullptr;

} // namespace

PasswordKeeper::PasswordKeeper()
{
    // A second keeper throws while one lives, so passwordKeeper() never has two to choose between.
    if (living)
        throw std::logic_error("a password keeper lives already");
    living = this;
}

PasswordKeeper::~PasswordKeeper()
{
    // The stop comes first so that a walk still running ends at its next record before the wait on
    // its thread.
    endEntryList();
    if (walkThreads_)
        walkThreads_->waitForThreads();
    living = nullptr;
}

PasswordKeeper &passwordKeeper()
{
    if (!living)
        throw std::logic_error("no password keeper lives");
    return *living;
}

const PasswordKeeper::TableSource &PasswordKeeper::tableSource()
{
    // Read once and kept: every later call returns the same path and secrets.
    if (!source_) {
        platform::Configuration &configuration = platform::configuration();
        source_ = TableSource{entryTablePath(), configuration.settingText(platform::kTablePasswordSetting),
                              configuration.settingText(platform::kEntryKeySetting)};
    }
    return *source_;
}

// Without DES and RC4 (a cipher service that cannot start) the entries
// cannot be read: the keeper then lists nothing and stores nothing.
EntryTable *PasswordKeeper::entryTable()
{
    const platform::Services &services = platform::services();
    // Once a table is made, it is returned as it is. Without either service, table_ stays null and
    // a later call tries again.
    if (table_ || !services.table || !services.cipher)
        return table_.get();
    try {
        // If making the cipher throws a runtime_error, table_ stays empty and the next call
        // retries.
        table_ = std::make_unique<EntryTable>(*services.table, EntryCipher(*services.cipher, tableSource().entryKey));
    } catch (const std::runtime_error &error) {
        std::fprintf(stderr, "password keeper: no cipher service: %s\n", error.what());
    }
    return table_.get();
}

void PasswordKeeper::loadEntryList()
{
    platform::FormWindow &window = keeperWindow();
    endEntryList();
    // The loader is made before the table is checked, so even with no table the window's list has
    // a loader that waitForEntryList can ask.
    loader_ = std::make_shared<EntryListLoader>(window.listView(form::kEntryList), window.guiThreadPost());
    EntryTable *entries = entryTable();
    if (!entries)
        return;
    const TableSource &source = tableSource();
    platform::SystemServices &threads = platform::system();
    // The thread service is kept for the destructor's wait only when a walk starts. Otherwise the
    // table is opened in a unit and no rows are listed.
    if (loader_->start(*entries, source.path, source.tablePassword, threads))
        walkThreads_ = &threads;
    else
        entries->beginUnit().open(source.path, source.tablePassword);
}

void PasswordKeeper::waitForEntryList()
{
    if (loader_)
        loader_->waitUntilListed();
}

void PasswordKeeper::endEntryList()
{
    if (loader_)
        loader_->stop();
    // Reset after the stop, so a later wait or stop finds no loader and does nothing.
    loader_.reset();
}

void PasswordKeeper::chooseEditedEntry(PasswordEntry entry, int row)
{
    editedEntry_ = std::move(entry);
    editedRow_ = row;
}

platform::FormWindow &keeperWindow() { return platform::gui().formWindow(platform::WindowId::PasswordKeeper); }

platform::ListView &entryList() { return keeperWindow().listView(form::kEntryList); }

void informTableNotOpen() { platform::MessageBox::inform(gbkText("无法打开密码库!")); }

void informChangeRefused() { platform::MessageBox::inform(gbkText("密码库写入失败!")); }

} // namespace passwords
