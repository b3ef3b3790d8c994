// The password keeper's two table uses that grow with the number of entries:
// the loading walk, which decrypts every entry, and a search for an account.
// The walk is set against the table engine's own read of every cell of the
// same table, measured in the same run: their ratio, printed at the end, is
// what decrypting costs on top of reading (goal: at most 2).

#include "EntryTable.h"
#include "platform/Configuration.h"
#include "platform/GbkCodec.h"
#include "platform/cipher/OpenSslCipherService.h"
#include "platform/table/SqlCipherTable.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <stdlib.h>
#include <string>
#include <vector>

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
        const Text path = gbk::fromUtf8(pathUtf8());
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

    std::string pathUtf8() const { return (folder_ / "entries.edb").string(); }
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

// The engine's own read of the same table: every cell of every record, in
// table order, read by SQLCipher from the file through a connection of its
// own, as the table file reads its records, with nothing decrypted by us.
void BM_EngineReadsEveryCell(benchmark::State &state)
{
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(table().pathUtf8().c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    const std::unique_ptr<sqlite3, int (*)(sqlite3 *)> db(raw, sqlite3_close_v2);
    const Text password = platform::defaultSettingText(platform::kTablePasswordSetting);
    sqlite3_key(db.get(), password.data(), static_cast<int>(password.size()));
    sqlite3_exec(db.get(), "PRAGMA cipher_compatibility = 3", nullptr, nullptr, nullptr);
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db.get(),
                       "SELECT r.id, r.deleted, c.field, c.value FROM records r"
                       " LEFT JOIN cells c ON c.record = r.id ORDER BY r.id, c.field",
                       -1, &statement, nullptr);
    if (!statement) {
        state.SkipWithError(sqlite3_errmsg(db.get()));
        return;
    }
    for (auto _ : state) {
        int cells = 0;
        size_t bytes = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_blob(statement, 3));
            bytes += static_cast<size_t>(sqlite3_column_bytes(statement, 3));
            ++cells;
        }
        sqlite3_reset(statement);
        benchmark::DoNotOptimize(bytes);
        if (cells != 4 * kEntries)
            state.SkipWithError("the engine did not read every cell");
    }
    sqlite3_finalize(statement);
}
BENCHMARK(BM_EngineReadsEveryCell)->Unit(benchmark::kMillisecond);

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
        if (unit.locate(storedAccount) != passwords::SearchOutcome::Found)
            state.SkipWithError("the entry was not found");
    }
}
BENCHMARK(BM_LocateOneAmongTenThousand)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's times, for the ratio printed after the usual
// report: of one run, the fastest of several repetitions, or their median
// when only aggregates are reported.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median)
                continue;
            Kept &times = times_[run.run_name.function_name];
            const Times these{run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
            if (median)
                times.median = these;
            else if (!times.fastest || these.real < times.fastest->real)
                times.fastest = these;
        }
    }

    void printRatio(const std::string &numerator, const std::string &denominator, double goal) const
    {
        const auto top = times_.find(numerator);
        const auto bottom = times_.find(denominator);
        if (top == times_.end() || bottom == times_.end() || !top->second.taken() || !bottom->second.taken())
            return;
        const Times a = *top->second.taken();
        const Times b = *bottom->second.taken();
        std::printf("%s / %s: %.2f in real time, %.2f in CPU time (goal: at most %.1f)\n", numerator.c_str(),
                    denominator.c_str(), a.real / b.real, a.cpu / b.cpu, goal);
    }

private:
    struct Times {
        double real = 0;
        double cpu = 0;
    };
    struct Kept {
        std::optional<Times> fastest;
        std::optional<Times> median;
        std::optional<Times> taken() const { return median ? median : fastest; }
    };
    std::map<std::string, Kept> times_;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("BM_WalkAndDecryptTenThousandEntries", "BM_EngineReadsEveryCell", 2.0);
    benchmark::Shutdown();
    return 0;
}
