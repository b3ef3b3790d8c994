// The password keeper's two table uses that grow with the number of entries:
// the loading walk, which decrypts every entry, and a search for an account.

#include "EntryTable.h"
#include "platform/GbkCodec.h"
#include "platform/cipher/OpenSslCipherService.h"
#include "platform/settings/Settings.h"
#include "platform/table/SqlCipherTable.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <stdlib.h>
#include <string>

namespace {

constexpr int kEntries = 10000;

Text numbered(const char *format, int number)
{
    char text[64];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

// One table of kEntries entries, alternately DES and RC4, made once for all
// benchmarks in a temporary folder and removed at exit.
class TenThousandEntries {
public:
    TenThousandEntries()
    {
        // In memory where possible: making the table commits 50,000 times,
        // and a disk's syncs would only slow that down, not the benchmarks.
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string pattern = (base / "voicenote-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder");
        folder_ = pattern;
        const Text path = gbk::fromUtf8((folder_ / "entries.edb").string());
        const Text password = platform::defaultSettingText(platform::kTablePasswordSetting);
        if (platform::SqlCipherTable::createTableFile(path, password, passwords::entryFieldNames())
            != platform::TableCreation::Created)
            throw std::runtime_error("cannot make the table file");
        auto unit = entries.beginUnit();
        unit.open(path, password);
        for (int i = 0; i < kEntries; ++i)
            unit.append({account(i), numbered("password-%05d", i), numbered("http://example.org/%05d", i), method(i)});
    }
    ~TenThousandEntries()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    static Text account(int i) { return numbered("account-%05d", i); }
    static Text method(int i) { return i % 2 ? "RC4" : "DES"; }

    platform::OpenSslCipherService cipher;
    platform::SqlCipherTable engine;
    passwords::EntryTable entries{
        engine, passwords::EntryCipher(cipher, platform::defaultSettingText(platform::kEntryKeySetting))};

private:
    std::filesystem::path folder_;
};

TenThousandEntries &table()
{
    static TenThousandEntries instance;
    return instance;
}

void BM_WalkAndDecryptTenThousandEntries(benchmark::State &state)
{
    passwords::EntryTable &entries = table().entries;
    for (auto _ : state) {
        int listed = 0;
        entries.beginUnit().walk([&](const passwords::PasswordEntry &entry) {
            benchmark::DoNotOptimize(entry.account.data());
            ++listed;
        });
        if (listed != kEntries)
            state.SkipWithError("the walk did not list every entry");
    }
}
BENCHMARK(BM_WalkAndDecryptTenThousandEntries)->Unit(benchmark::kMillisecond);

// The last entry: the search passes over every other record first.
void BM_LocateOneAmongTenThousand(benchmark::State &state)
{
    passwords::EntryTable &entries = table().entries;
    const int last = kEntries - 1;
    const auto algorithm = *passwords::algorithmOfMethod(TenThousandEntries::method(last));
    for (auto _ : state) {
        auto unit = entries.beginUnit();
        const Text storedAccount = entries.cipher().encryptEntryText(TenThousandEntries::account(last), algorithm);
        if (!unit.locate(storedAccount))
            state.SkipWithError("the entry was not found");
    }
}
BENCHMARK(BM_LocateOneAmongTenThousand)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
