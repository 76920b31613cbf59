// The executer against the library it wraps: the first five pages of the add-on list
// ("SELECT id FROM addons LIMIT 5 OFFSET k", k = 0, 5, ... 20) on a catalog of 100,000 add-ons,
// once through DataBaseCommandExecuter and DataReader, once through the C API directly
// (prepare, step, finalize). Figure executer_vs_sqlite = executer time / direct time, both
// measured interleaved in the same benchmark so that drift of the machine cancels out.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "Figures.h"
#include "engine/runtime/Runtime.h"
#include "store/DataBaseCommandExecuter.h"
#include "store/commands/CreateAddonsCommand.h"
#include "store/commands/CreateLocalizationCommand.h"
#include "store/commands/InsertAddonsCommand.h"
#include "store/commands/LimitCommand.h"
#include "store/commands/OffsetCommand.h"
#include "store/commands/SelectAddonsIdCommand.h"
#include "store/commands/StringCommand.h"
#include "store/commands/UniteCommand.h"

namespace {

constexpr int AddonCount = 100000;
constexpr int PageCount = 5;
constexpr int PageSize = 5;

template <typename T>
decltype(auto) Finish(engine::Runtime& runtime, engine::Task<T>&& task) {
    runtime.RunUntil([&] { return task.IsCompleted(); });
    return task.GetResult();
}

// The catalog and its two connections, built on first use and removed at exit. A runtime exists
// only while the connection opens: benchmarks that run later make their own.
class Catalog {
public:
    Catalog() {
        std::string pattern = (std::filesystem::temp_directory_path() / "executer-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
        _folder = pattern;
        std::string path = (_folder / "objectsList.db").string();

        _executer = std::make_unique<app::DataBaseCommandExecuter>(path);
        {
            engine::Runtime runtime;
            Finish(runtime, _executer->OpenConnection({}));
        }
        Fill();

        if (sqlite3_open_v2(path.c_str(), &_direct, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error("cannot open the catalog directly");

        for (int page = 0; page < PageCount; ++page) {
            _commands[page] = std::make_unique<app::UniteCommand>(
                app::SelectAddonsIdCommand(), app::LimitCommand(PageSize), app::OffsetCommand(page * PageSize));
            _texts[page] = "SELECT id FROM addons LIMIT 5 OFFSET " + std::to_string(page * PageSize);
        }
    }

    ~Catalog() {
        sqlite3_close_v2(_direct);
        _executer.reset();
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }

    // Sum of the ids of the five pages.
    int64_t ReadPagesThroughExecuter() {
        int64_t sum = 0;
        for (const auto& command : _commands) {
            app::DataReader reader = _executer->ExecuteReader(*command).GetResult();
            while (reader.Read()) sum += reader.GetInt64(0);
        }
        return sum;
    }

    int64_t ReadPagesDirectly() {
        int64_t sum = 0;
        for (const std::string& text : _texts) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(_direct, text.c_str(), static_cast<int>(text.size()) + 1, &statement, nullptr) !=
                SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(_direct));
            while (sqlite3_step(statement) == SQLITE_ROW) sum += sqlite3_column_int64(statement, 0);
            sqlite3_finalize(statement);
        }
        return sum;
    }

private:
    void Fill() {
        auto run = [this](const app::ICommand& command) { _executer->ExecuteNonQuery(command).GetResult(); };
        run(app::CreateLocalizationCommand());
        run(app::CreateAddonsCommand());
        run(app::StringCommand("BEGIN"));
        for (int index = 1; index <= AddonCount; ++index)
            run(app::InsertAddonsCommand(index, "previews/" + std::to_string(index) + ".png", index, "1.20"));
        run(app::StringCommand("COMMIT"));
    }

    std::filesystem::path _folder;
    std::unique_ptr<app::DataBaseCommandExecuter> _executer;
    sqlite3* _direct = nullptr;
    std::array<std::unique_ptr<app::UniteCommand>, PageCount> _commands;
    std::array<std::string, PageCount> _texts;
};

Catalog& TheCatalog() {
    static Catalog catalog;
    return catalog;
}

void BM_Executer_DirectSqlitePages(benchmark::State& state) {
    Catalog& catalog = TheCatalog();
    for (auto _ : state) benchmark::DoNotOptimize(catalog.ReadPagesDirectly());
}
BENCHMARK(BM_Executer_DirectSqlitePages);

void BM_Executer_ExecuterPages(benchmark::State& state) {
    Catalog& catalog = TheCatalog();
    for (auto _ : state) benchmark::DoNotOptimize(catalog.ReadPagesThroughExecuter());
}
BENCHMARK(BM_Executer_ExecuterPages);

// Both ways in every iteration, each timed on its own; the figure is the ratio of the totals.
void BM_Executer_VersusSqlite(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Catalog& catalog = TheCatalog();
    if (catalog.ReadPagesThroughExecuter() != catalog.ReadPagesDirectly())
        state.SkipWithError("the two ways read different rows");
    Clock::duration executer{};
    Clock::duration direct{};
    for (auto _ : state) {
        auto start = Clock::now();
        benchmark::DoNotOptimize(catalog.ReadPagesDirectly());
        auto middle = Clock::now();
        benchmark::DoNotOptimize(catalog.ReadPagesThroughExecuter());
        auto end = Clock::now();
        direct += middle - start;
        executer += end - middle;
    }
    double iterations = static_cast<double>(state.iterations());
    double executerNs = std::chrono::duration<double, std::nano>(executer).count() / iterations;
    double directNs = std::chrono::duration<double, std::nano>(direct).count() / iterations;
    state.counters["executer_ns"] = executerNs;
    state.counters["direct_ns"] = directNs;
    double ratio = executerNs / directNs;
    state.counters["ratio"] = ratio;
    bench::ReportFigure("executer_vs_sqlite", ratio);
}
BENCHMARK(BM_Executer_VersusSqlite)->MinTime(1.0);

}  // namespace
