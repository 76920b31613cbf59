// Search on a synthetic catalog of 100,000 add-ons (its names and descriptions in eleven
// languages), through the index the builder writes beside the catalog:
//   search_keystroke_p99_ms        the 99th percentile, over every keystroke of a few typed
//                                  queries in three languages, of the time from the keystroke
//                                  (the query as typed so far) to its first result page: the
//                                  words folded, the tiers' FTS5 queries built and run until five
//                                  ids are in hand. Measured on the calling thread; the hop to
//                                  the worker and back to the main thread is not counted.
//   search_vs_like                 every match of the same queries through the index, over the
//                                  same words looked for with LIKE '%...%' in every language
//                                  column of the localization table (what a search without the
//                                  index would run, and which still would not fold Cyrillic case)
//   search_index_build_vs_catalog  writing the index from the finished catalog, over building
//                                  the catalog itself (the synthetic build minus its index step)
//   search_typo_p99_ms             the same for whole queries with one slip in a word (a letter
//                                  wrong, missing, extra or two swapped), which the exact tiers
//                                  miss and the typo lookup then finds
//   search_index_mb                the size of the index file
// SEARCH_BENCH_SLOW=1 in the environment lists every keystroke slower than 2 ms on stderr.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "Figures.h"
#include "catalog-builder/SearchIndex.h"
#include "catalog-builder/SyntheticCatalog.h"
#include "store/SearchIndexDataBase.h"
#include "store/SearchIndexSchema.h"
#include "store/SearchTextFolding.h"
#include "store/queries/SearchAddonsIdGetterFromDB.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr int AddonCount = 100000;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "search-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
        _path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(_path, ignored);
    }
    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

struct TypedQuery {
    const char* Text;
    const char* Locale;
};

// What users type, one keystroke at a time: a name and its number, a Cyrillic and a Turkish
// name, words of the descriptions, and a word that matches nothing.
const TypedQuery Queries[] = {
    {"sample add-on 4242", "en"},  {"ПРИМЕР дополнения 777", "ru"},
    {"örnek eklenti 99999", "tr"}, {"generated number 5", "en"},
    {"sample 12", "ru"},           {"zzzz", "en"},
};

// Whole queries with one slip each.
const TypedQuery TypoQueries[] = {
    {"sampel add-on 4242", "en"}, {"generatd number", "en"}, {"синтетическго", "ru"},
    {"syntehtic catalog", "ru"},  {"eklenit 99999", "tr"},   {"catalgo tests", "en"},
};

// Every prefix of `text` that ends at a code point boundary, as a keyboard produces them.
std::vector<std::string> Keystrokes(const std::string& text) {
    std::vector<std::string> prefixes;
    for (std::size_t i = 1; i <= text.size(); ++i)
        if (i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            prefixes.push_back(text.substr(0, i));
    return prefixes;
}

// Every localization id whose text, in some language, contains every word (LIKE, case-folded by
// SQLite for ASCII only).
int LikeMatches(sqlite3* db, const std::vector<std::string>& words) {
    std::string sql = "SELECT count(*) FROM localization WHERE 1";
    for (std::size_t w = 0; w < words.size(); ++w) {
        sql += " AND (";
        for (std::size_t c = 0; c < app::SearchIndexSchema::LocaleCodes.size(); ++c) {
            if (c > 0) sql += " OR ";
            sql += std::string(app::SearchIndexSchema::LocaleCodes[c]) + "_locale LIKE ?" + std::to_string(w + 1);
        }
        sql += ")";
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    for (std::size_t w = 0; w < words.size(); ++w) {
        const std::string pattern = "%" + words[w] + "%";
        sqlite3_bind_text(statement, static_cast<int>(w + 1), pattern.c_str(), -1, SQLITE_TRANSIENT);
    }
    int count = 0;
    if (sqlite3_step(statement) == SQLITE_ROW) count = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return count;
}

void BM_Search(benchmark::State& state) {
    TempFolder folder;
    const auto buildStart = Clock::now();
    catalog::BuildReport report = catalog::BuildSyntheticCatalog(AddonCount, folder.Path());
    const auto buildTime = Clock::now() - buildStart;
    if (!report.Succeeded) {
        state.SkipWithError("the synthetic catalog could not be built");
        return;
    }
    const fs::path catalogFile = report.Destination / "objectsList.db";
    const fs::path indexFile = report.Destination / "search.db";

    // The index step again, alone, into a file of its own.
    const auto indexStart = Clock::now();
    catalog::WriteSearchIndex(catalogFile, folder.Path() / "search-again.db");
    const auto indexTime = Clock::now() - indexStart;

    app::SearchIndexDataBase index;
    index.Open(indexFile.string());
    sqlite3* catalogDb = nullptr;
    sqlite3_open_v2(catalogFile.c_str(), &catalogDb, SQLITE_OPEN_READONLY, nullptr);

    std::vector<double> keystrokes;
    std::vector<double> typos;
    double indexTotal = 0, likeTotal = 0;
    for (auto _ : state) {
        for (const TypedQuery& query : Queries) {
            for (const std::string& typed : Keystrokes(query.Text)) {
                const auto start = Clock::now();
                app::SearchAddonsIdGetterFromDB getter(typed, query.Locale, &index);
                std::vector<int> page = getter.NextPage(5);
                keystrokes.push_back(Milliseconds(Clock::now() - start));
                if (getenv("SEARCH_BENCH_SLOW") && keystrokes.back() > 2)
                    fprintf(stderr, "%.2f ms: %s (%s)\n", keystrokes.back(), typed.c_str(), query.Locale);
                benchmark::DoNotOptimize(page);
            }
            // The whole query, every match, both ways.

            const auto indexStartAll = Clock::now();
            app::SearchAddonsIdGetterFromDB getter(query.Text, query.Locale, &index);
            std::size_t all = 0;
            for (;;) {
                std::vector<int> page = getter.NextPage(1000);
                all += page.size();
                if (page.size() < 1000) break;
            }
            indexTotal += Milliseconds(Clock::now() - indexStartAll);
            const auto likeStart = Clock::now();
            benchmark::DoNotOptimize(LikeMatches(catalogDb, app::SearchWords(query.Text)));
            likeTotal += Milliseconds(Clock::now() - likeStart);
            benchmark::DoNotOptimize(all);
        }
    }
    for (int round = 0; round < 5; ++round)
        for (const TypedQuery& query : TypoQueries) {
            const auto start = Clock::now();
            app::SearchAddonsIdGetterFromDB getter(query.Text, query.Locale, &index);
            std::vector<int> page = getter.NextPage(5);
            typos.push_back(Milliseconds(Clock::now() - start));
            if (getenv("SEARCH_BENCH_SLOW"))
                fprintf(stderr, "typo %.2f ms, %zu found: %s\n", typos.back(), page.size(), query.Text);
        }
    sqlite3_close(catalogDb);
    std::sort(typos.begin(), typos.end());
    bench::ReportFigure("search_typo_p99_ms",
                        typos[std::min(typos.size() - 1, static_cast<std::size_t>(typos.size() * 0.99))]);
    bench::ReportFigure("search_index_mb", static_cast<double>(fs::file_size(indexFile)) / (1024.0 * 1024.0));

    std::sort(keystrokes.begin(), keystrokes.end());
    const double p99 = keystrokes[std::min(keystrokes.size() - 1, static_cast<std::size_t>(keystrokes.size() * 0.99))];
    state.counters["keystrokes"] = static_cast<double>(keystrokes.size());
    state.counters["p50_ms"] = keystrokes[keystrokes.size() / 2];
    state.counters["index_build_ms"] = Milliseconds(indexTime);
    state.counters["catalog_build_ms"] = Milliseconds(buildTime - indexTime);
    bench::ReportFigure("search_keystroke_p99_ms", p99);
    bench::ReportFigure("search_vs_like", indexTotal / likeTotal);
    bench::ReportFigure("search_index_build_vs_catalog", Milliseconds(indexTime) / Milliseconds(buildTime - indexTime));
}
BENCHMARK(BM_Search)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
