// The catalog queries against the statements they run, on a catalog of 100,000 add-ons filled
// with the app's fill commands:
//   card_text_vs_sqlite   a list card's name: the preview query and the localization query
//                         through PreviewAddonDataGetterFromDB and LocalizationDataGetterFromDB,
//                         against the same two statements through the C API
//   last_page_vs_sqlite   the last page of ids through AddonsIdGetterFromDB, against the same
//                         "LIMIT 5 OFFSET 99995" statement through the C API
// Each figure is the query objects' time over the direct time, both measured interleaved in the
// same benchmark so that drift of the machine cancels out.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Figures.h"
#include "engine/localization/Locale.h"
#include "engine/runtime/Runtime.h"
#include "store/DataBaseExecuters.h"
#include "store/commands/CreateAddonsCommand.h"
#include "store/commands/CreateLocalizationCommand.h"
#include "store/commands/InsertAddonsCommand.h"
#include "store/commands/InsertLocalizationCommand.h"
#include "store/commands/StringCommand.h"
#include "store/queries/AddonsIdGetterFromDB.h"
#include "store/queries/LocalizationDataGetterFromDB.h"
#include "store/queries/PreviewAddonDataGetterFromDB.h"

namespace {

constexpr int AddonCount = 100000;
constexpr int PageSize = 5;
constexpr int LastPageOffset = AddonCount - PageSize;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

// The catalog (built once, removed at exit) and a second, direct connection to the same file.
// A runtime exists only while the catalog opens: benchmarks that run later make their own.
class Catalog {
public:
    Catalog() {
        std::string pattern = (std::filesystem::temp_directory_path() / "query-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
        _folder = pattern;
        std::string path = (_folder / "objectsList.db").string();

        {
            // The app opens its catalog read-only: the catalog is filled through a connection of
            // its own first.
            engine::Runtime runtime;
            app::DataBaseCommandExecuter writer(path);
            auto created = writer.OpenConnection({});
            runtime.RunUntil([&] { return created.IsCompleted(); });
            created.GetResult();
            Fill(writer);
            writer.Dispose();
            auto open = app::DataBaseExecuters::Instance().OpenObjectsListDB(path);
            runtime.RunUntil([&] { return open.IsCompleted(); });
            open.GetResult();
        }
        if (sqlite3_open_v2(path.c_str(), &_direct, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error("cannot open the catalog directly");
    }

    ~Catalog() {
        sqlite3_close_v2(_direct);
        app::DataBaseExecuters::Instance().Close();
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }

    // A card's name through the query objects; returns the name's length so nothing is dropped.
    size_t CardTextThroughQueries(int addonId) {
        app::AddonPreviewData preview = _previews.GetPreviewData(addonId).GetResult();
        return _texts.Load(preview.AddonNameLocalizationId, _locale).GetResult().size() +
               preview.PreviewImageKey.size();
    }

    size_t CardTextDirectly(int addonId) {
        std::string previewText =
            "SELECT addon_name_localization_id, preview_image_key FROM addons WHERE id = " + std::to_string(addonId);
        size_t length = 0;
        int nameId = 0;
        Query(previewText, [&](sqlite3_stmt* row) {
            nameId = sqlite3_column_int(row, 0);
            length += static_cast<size_t>(sqlite3_column_bytes(row, 1));
        });
        Query("SELECT ru_locale FROM localization WHERE id = " + std::to_string(nameId), [&](sqlite3_stmt* row) {
            length += std::string(reinterpret_cast<const char*>(sqlite3_column_text(row, 0))).size();
        });
        return length;
    }

    // The sum of the last page's ids.
    int64_t LastPageThroughQueries() {
        app::AddonsIdGetterFromDB getter(std::nullopt, LastPageOffset);
        int64_t sum = 0;
        for (int id : getter.LoadNextAddonsPageData().GetResult()) sum += id;
        return sum;
    }

    int64_t LastPageDirectly() {
        int64_t sum = 0;
        Query("SELECT id FROM addons LIMIT 5 OFFSET " + std::to_string(LastPageOffset) + " ",
              [&](sqlite3_stmt* row) { sum += sqlite3_column_int64(row, 0); });
        return sum;
    }

private:
    static void Fill(app::DataBaseCommandExecuter& executer) {
        auto run = [&executer](const app::ICommand& command) { executer.ExecuteNonQuery(command).GetResult(); };
        run(app::CreateLocalizationCommand());
        run(app::CreateAddonsCommand());
        run(app::StringCommand("BEGIN"));
        // In a new table the texts get the ids 1, 2, 3... in insertion order.
        for (int index = 1; index <= AddonCount; ++index) {
            std::string number = std::to_string(index);
            app::InsertLocalizationCommand name;
            name.EnLocale = "Castle " + number;
            name.FrLocale = "Château " + number;
            name.DeLocale = "Burg " + number;
            name.RuLocale = "Замок " + number;
            name.UkLocale = "Замок " + number;
            run(name);
        }
        for (int index = 1; index <= AddonCount; ++index)
            run(app::InsertAddonsCommand(index, "previews/" + std::to_string(index) + ".png", index, "1.20"));
        run(app::StringCommand("COMMIT"));
    }

    void Query(const std::string& text, const std::function<void(sqlite3_stmt*)>& onRow) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(_direct, text.c_str(), static_cast<int>(text.size()) + 1, &raw, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(_direct));
        std::unique_ptr<sqlite3_stmt, StatementFinalizer> statement(raw);
        while (sqlite3_step(raw) == SQLITE_ROW) onRow(raw);
    }

    std::filesystem::path _folder;
    sqlite3* _direct = nullptr;
    app::PreviewAddonDataGetterFromDB _previews;
    app::LocalizationDataGetterFromDB _texts;
    engine::Locale _locale{"ru"};
};

Catalog& TheCatalog() {
    static Catalog catalog;
    return catalog;
}

// Times `ours` and `direct` in turn in every iteration and reports their ratio as `figure`.
template <typename Ours, typename Direct>
void Compare(benchmark::State& state, const char* figure, Ours ours, Direct direct) {
    using Clock = std::chrono::steady_clock;
    Clock::duration oursTime{};
    Clock::duration directTime{};
    for (auto _ : state) {
        auto start = Clock::now();
        benchmark::DoNotOptimize(direct());
        auto middle = Clock::now();
        benchmark::DoNotOptimize(ours());
        auto end = Clock::now();
        directTime += middle - start;
        oursTime += end - middle;
    }
    double iterations = static_cast<double>(state.iterations());
    double oursNs = std::chrono::duration<double, std::nano>(oursTime).count() / iterations;
    double directNs = std::chrono::duration<double, std::nano>(directTime).count() / iterations;
    state.counters["queries_ns"] = oursNs;
    state.counters["direct_ns"] = directNs;
    state.counters["ratio"] = oursNs / directNs;
    bench::ReportFigure(figure, oursNs / directNs);
}

void BM_Query_CardTextVersusSqlite(benchmark::State& state) {
    Catalog& catalog = TheCatalog();
    if (catalog.CardTextThroughQueries(4242) != catalog.CardTextDirectly(4242))
        state.SkipWithError("the two ways read different rows");
    // Cards of a scrolled list: a different add-on every time.
    int ours = 0;
    int direct = 0;
    Compare(
        state, "card_text_vs_sqlite", [&] { return catalog.CardTextThroughQueries(1 + (ours++ * 7919) % AddonCount); },
        [&] { return catalog.CardTextDirectly(1 + (direct++ * 7919) % AddonCount); });
}
BENCHMARK(BM_Query_CardTextVersusSqlite)->MinTime(1.0);

void BM_Query_LastPageVersusSqlite(benchmark::State& state) {
    Catalog& catalog = TheCatalog();
    if (catalog.LastPageThroughQueries() != catalog.LastPageDirectly())
        state.SkipWithError("the two ways read different rows");
    Compare(
        state, "last_page_vs_sqlite", [&] { return catalog.LastPageThroughQueries(); },
        [&] { return catalog.LastPageDirectly(); });
}
BENCHMARK(BM_Query_LastPageVersusSqlite)->MinTime(1.0);

}  // namespace
