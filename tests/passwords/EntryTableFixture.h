/*
 * Shared setup for entry table tests: one static cipher service, and EntryTableFiles, which
 * creates a fresh table file with the entry field names under the default table password and opens
 * it through an EntryTable. Its helpers each start their own unit to list or append entries, or to
 * give a text's stored encrypted form.
 */
#pragma once

#include "Printers.h"
#include "TestFolder.h"

#include "EntryTable.h"
#include "platform/Configuration.h"
#include "platform/GbkCodec.h"
#include "platform/cipher/OpenSslCipherService.h"
#include "platform/table/SqlCipherTable.h"

#include <stdexcept>
#include <vector>

namespace testing_support {

inline const platform::OpenSslCipherService &cipherService()
{
    static const platform::OpenSslCipherService service;
    return service;
}

// A real, empty password table in a fresh folder, opened by the entry table
// under the default settings.
class EntryTableFiles {
public:
    EntryTableFiles()
    {
        // A constructor cannot use gtest ASSERT macros, so failure is a thrown exception.
        if (platform::SqlCipherTable::createTableFile(path, tablePassword, passwords::entryFieldNames())
            != platform::TableCreation::Created)
            throw std::runtime_error("cannot make a password table");
        entries.beginUnit().open(path, tablePassword);
    }

    std::vector<passwords::PasswordEntry> walkAll()
    {
        std::vector<passwords::PasswordEntry> listed;
        entries.beginUnit().walk([&](const passwords::PasswordEntry &entry) { listed.push_back(entry); });
        return listed;
    }

    void appendAll(const std::vector<passwords::PasswordEntry> &toAppend)
    {
        // Every entry is appended in one unit; an append that returns false throws.
        auto unit = entries.beginUnit();
        for (const passwords::PasswordEntry &entry : toAppend) {
            if (!unit.append(entry))
                throw std::runtime_error("an entry without an algorithm");
        }
    }

    Text stored(const Text &text, platform::CipherAlgorithm algorithm) const
    {
        // Uses the table's own cipher, so the result can be passed to locate.
        return entries.cipher().encryptEntryText(text, algorithm);
    }

    // Members initialise in order: the folder before the path, and engine before entries, which
    // holds it.
    TestFolder folder;
    const Text path = folder.gbkPath("配置库.edb");
    const Text tablePassword = platform::defaultSettingText(platform::kTablePasswordSetting);
    platform::SqlCipherTable engine;
    passwords::EntryTable entries{
        engine, passwords::EntryCipher(cipherService(), platform::defaultSettingText(platform::kEntryKeySetting))};
};

} // namespace testing_support
