// Makes an empty password table file: the four entry fields, no records,
// protected by the table password. The program itself never makes one; this
// tool supplies it beside the program at build time, or wherever asked.
//
// It never replaces an existing file, which holds the user's entries.

#include "SqlCipherTable.h"
#include "passwords/PasswordEntry.h"
#include "platform/GbkCodec.h"
#include "platform/settings/ProgramConfiguration.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

void printUsage(const char *program)
{
    std::fprintf(stderr,
                 "usage: %s [--if-missing] [--password-from-settings] PATH\n"
                 "  Makes an empty password table at PATH, protected by the default table password.\n"
                 "  --if-missing              an existing file counts as done instead of as an error\n"
                 "  --password-from-settings  use the tablePassword of your settings file instead\n",
                 program);
}

} // namespace

int main(int argc, char **argv)
{
    bool ifMissing = false;
    bool passwordFromSettings = false;
    const char *path = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--if-missing") == 0)
            ifMissing = true;
        else if (std::strcmp(argv[i], "--password-from-settings") == 0)
            passwordFromSettings = true;
        else if (!path && argv[i][0] != '-')
            path = argv[i];
        else
            return printUsage(argv[0]), 2;
    }
    if (!path)
        return printUsage(argv[0]), 2;

    const Text password = passwordFromSettings
                              ? platform::ProgramConfiguration().settingText(platform::kTablePasswordSetting)
                              : platform::defaultSettingText(platform::kTablePasswordSetting);
    switch (platform::SqlCipherTable::createTableFile(gbk::fromUtf8(path), password, passwords::entryFieldNames())) {
    case platform::TableCreation::Created: std::printf("made the empty password table %s\n", path); return 0;
    case platform::TableCreation::AlreadyExists:
        if (ifMissing)
            return 0;
        std::fprintf(stderr, "%s already exists; it is left as it is\n", path);
        return 1;
    case platform::TableCreation::Failed: break;
    }
    std::fprintf(stderr, "cannot make the password table %s\n", path);
    return 1;
}
