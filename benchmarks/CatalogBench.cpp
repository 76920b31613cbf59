// Building a catalog of 100,000 add-ons with the catalog builder, against inserting the same
// rows with the SQLite C API directly:
//   catalog_build_vs_sqlite   the builder's synthetic catalog (rows made, the app's fill
//                             commands rendered and run in batched transactions, ids read back
//                             with LastInsertRowIdCommand, the shared pictures painted, the
//                             folder moved into place) over running the very same statements
//                             with sqlite3_exec in one transaction, rendered before the clock
//                             runs, ids taken from sqlite3_last_insert_rowid
// The counter vs_bound_inserts compares the builder with inserting the same rows through
// prepared statements with bound values instead. Its gap is SQLite parsing a statement text per
// row, which any writer of the app's commands pays (they carry their values in the text).
// All three create the same lookup indexes once the rows are in.
// All three are measured interleaved in the same benchmark so that drift of the machine cancels
// out.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Figures.h"
#include "catalog-builder/CatalogWriter.h"
#include "catalog-builder/SyntheticCatalog.h"
#include "store/commands/CreateAddonFilesCommand.h"
#include "store/commands/CreateAddonImagesCommand.h"
#include "store/commands/CreateAddonsCategoriesCommand.h"
#include "store/commands/CreateAddonsCommand.h"
#include "store/commands/CreateCategoriesCommand.h"
#include "store/commands/CreateLocalizationCommand.h"
#include "store/commands/CreateSeedsCommand.h"
#include "store/commands/CreateSkinImagesCommand.h"
#include "store/commands/InsertAddonFilesCommand.h"
#include "store/commands/InsertAddonImagesCommand.h"
#include "store/commands/InsertAddonsCategoriesCommand.h"
#include "store/commands/InsertAddonsCommand.h"
#include "store/commands/InsertCategoriesCommand.h"

namespace {

namespace fs = std::filesystem;
constexpr int AddonCount = 100000;

// Lets a unique_ptr finalize its statement, also when an exception leaves the function. Statements
// declared after their Connection are destroyed before it, so they are finalized while the
// database is still open.
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// One SQLite connection whose failures come out as exceptions carrying SQLite's message. It is
// opened with NOMUTEX, so SQLite does no locking for it and two threads must not use it at once.
class Connection {
public:
    explicit Connection(const fs::path& file) {
        if (sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot create " + file.string());
    }
    ~Connection() { sqlite3_close_v2(_db); }

    void Exec(const std::string& sql) {
        if (sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(_db));
    }
    // The -1 has SQLite read the text up to its terminating null. The tables named in it must
    // exist by now, because preparing resolves their names.
    Statement Prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(_db, sql, -1, &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(_db));
        return Statement(statement);
    }
    int LastId() const { return static_cast<int>(sqlite3_last_insert_rowid(_db)); }
    // Executes a prepared statement that yields no rows; a returned row would count as a failure.
    // The reset makes it ready for the next values but keeps the present bindings. The result is
    // the connection's latest rowid, which after an insert is the new row's id.
    int Run(sqlite3_stmt* statement) {
        if (sqlite3_step(statement) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(_db));
        sqlite3_reset(statement);
        return static_cast<int>(sqlite3_last_insert_rowid(_db));
    }

private:
    sqlite3* _db = nullptr;
};

// SQLITE_STATIC means SQLite keeps the pointer and makes no copy, so the text has to stay alive
// and unchanged until the statement has run. Callers bind from a row that outlives the following
// Run. Indexes start at 1.
void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

using Clock = std::chrono::steady_clock;
double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

// Gives both direct ways the same settings and tables. It has to run before BEGIN, since SQLite
// doesn't change these two settings inside a transaction.
void CreateTables(Connection& db) {
    db.Exec("PRAGMA synchronous=OFF");
    db.Exec("PRAGMA journal_mode=MEMORY");
    for (const std::string& create :
         {app::CreateLocalizationCommand().Command(), app::CreateAddonsCommand().Command(),
          app::CreateCategoriesCommand().Command(), app::CreateAddonsCategoriesCommand().Command(),
          app::CreateAddonImagesCommand().Command(), app::CreateAddonFilesCommand().Command(),
          app::CreateSeedsCommand().Command(), app::CreateSkinImagesCommand().Command()})
        db.Exec(create);
}

// The builder's own statements, run as they are in one transaction. They are rendered in
// chunks outside the measured time, with the ids a fresh file gives its rows (checked as they
// come), so that the time is SQLite's alone. Returns the seconds measured.
double RunStatements(const catalog::SyntheticCatalog& source, const fs::path& file) {
    Connection db(file);
    CreateTables(db);
    Clock::duration measured{};
    // Adds the time of one piece of work to the total. Whatever happens between two calls, such as
    // rendering the next chunk, stays out of the result.
    auto timed = [&](auto&& work) {
        auto start = Clock::now();
        work();
        measured += Clock::now() - start;
    };
    // The rendered statements already contain the ids they refer to, so a row that got another id
    // would leave later rows pointing at the wrong one. Stopping here keeps such a run from being
    // reported.
    auto expectId = [&](int expected) {
        if (db.LastId() != expected) throw std::runtime_error("the direct statements got unexpected ids");
    };
    timed([&] { db.Exec("BEGIN"); });
    // The id of the last localization row predicted so far. Each category adds one text, so after
    // the category loop it equals the number of categories.
    int textId = 0;
    std::vector<std::string> chunk;
    for (const catalog::SyntheticCategory& row : source.Categories()) {
        chunk = {catalog::ToInsertCommand(row.Title).Command(),
                 app::InsertCategoriesCommand(row.Id, ++textId, row.PictureKey, row.ParentId).Command()};
        // The id is checked between the two inserts because the category's own insert replaces the
        // connection's last rowid.
        timed([&] {
            db.Exec(chunk[0]);
            expectId(textId);
            db.Exec(chunk[1]);
        });
    }
    // Limits how much rendered text is held at once: a full chunk is 1000 add-ons with six
    // statements each, 6000 in all. The last chunk is shorter when the count isn't a multiple of
    // 1000.
    constexpr int ChunkSize = 1000;
    for (int first = 0; first < source.AddonCount(); first += ChunkSize) {
        const int last = std::min(first + ChunkSize, source.AddonCount());
        chunk.clear();
        for (int index = first; index < last; ++index) {
            catalog::SyntheticAddon row = source.Addon(index);
            // Each add-on takes two localization rows, name then description, after those of the
            // categories. With textId at 10, index 0 gets name 11, description 12 and add-on id 1;
            // index 1 gets 13, 14 and 2. textId itself doesn't change in this loop.
            const int nameId = textId + 2 * index + 1, addonId = index + 1;
            // The order of these six statements matters: both texts come first so that their ids
            // match nameId and nameId + 1, and the id check below counts on the add-on's insert
            // being third in its group.
            chunk.push_back(catalog::ToInsertCommand(std::move(row.Title)).Command());
            chunk.push_back(catalog::ToInsertCommand(std::move(row.Description)).Command());
            chunk.push_back(app::InsertAddonsCommand(nameId, row.PreviewKey, nameId + 1, row.Versions).Command());
            chunk.push_back(app::InsertAddonImagesCommand(std::move(row.ImageKeys), addonId).Command());
            chunk.push_back(app::InsertAddonFilesCommand(addonId, row.FileKey).Command());
            chunk.push_back(app::InsertAddonsCategoriesCommand(addonId, std::move(row.CategoryIds)).Command());
        }
        timed([&] {
            for (std::size_t i = 0; i < chunk.size(); ++i) {
                db.Exec(chunk[i]);
                // Position 2 in a group of six is the insert into addons. With first at 1000 and i
                // at 8, 8 % 6 is 2 and 8 / 6 is 1, so the expected id is 1002, the one rendered
                // for index 1001.
                if (i % 6 == 2) expectId(first + static_cast<int>(i / 6) + 1);
            }
        });
    }
    // Creating the indexes after the rows spares SQLite from updating them at each insert. Their
    // cost and that of the commit belong to the measured time.
    timed([&] {
        for (const std::string& index : catalog::LookupIndexCommands()) db.Exec(index);
        db.Exec("COMMIT");
    });
    return Seconds(measured);
}

// The same rows written the fastest plain way: one transaction, each statement prepared once,
// values bound. Returns the seconds it took.
double InsertBound(const catalog::SyntheticCatalog& source, const fs::path& file) {
    // The clock covers opening the file, creating the tables and making the rows, whereas
    // RunStatements counts just the execution of its SQL.
    auto start = Clock::now();
    Connection db(file);
    CreateTables(db);
    db.Exec("BEGIN");
    // Values are bound by position, so the columns must stand in the order of the locales in
    // LocalizedText.
    Statement text = db.Prepare(
        "INSERT INTO localization(en_locale, fr_locale, de_locale, id_locale, pl_locale, pt_locale, ru_locale, "
        "es_locale, "
        "it_locale, tr_locale, uk_locale) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    Statement category = db.Prepare(
        "INSERT INTO categories(id, category_name_localization_id, preview_image_key, parent_category_id) VALUES(?, ?, "
        "?, ?)");
    Statement addon = db.Prepare(
        "INSERT INTO addons(addon_name_localization_id, preview_image_key, descrtiption_localization_id, versions) "
        "VALUES(?, ?, ?, ?)");
    Statement image = db.Prepare("INSERT INTO addon_images(image_key, addon_id) VALUES(?, ?)");
    Statement file_ = db.Prepare("INSERT INTO addon_files(addon_id, addon_key) VALUES(?, ?)");
    Statement link = db.Prepare("INSERT INTO addons_categories(addon_id, category_id) VALUES(?, ?)");

    // Writes one text in its locales and returns the id of its row. Locale 0 goes to parameter 1,
    // and so on.
    auto insertText = [&](const catalog::LocalizedText& localized) {
        for (std::size_t locale = 0; locale < catalog::LocaleCount; ++locale)
            BindText(text.get(), static_cast<int>(locale) + 1, localized[locale]);
        return db.Run(text.get());
    };
    for (const catalog::SyntheticCategory& row : source.Categories()) {
        int nameId = insertText(row.Title);
        sqlite3_bind_int(category.get(), 1, row.Id);
        sqlite3_bind_int(category.get(), 2, nameId);
        BindText(category.get(), 3, row.PictureKey);
        // A reset keeps old bindings, so the null must be bound explicitly. Otherwise a category
        // without a parent would take over the parent of the one before it.
        if (row.ParentId)
            sqlite3_bind_int(category.get(), 4, *row.ParentId);
        else
            sqlite3_bind_null(category.get(), 4);
        db.Run(category.get());
    }
    for (int index = 0; index < source.AddonCount(); ++index) {
        catalog::SyntheticAddon row = source.Addon(index);
        int nameId = insertText(row.Title);
        int descriptionId = insertText(row.Description);
        sqlite3_bind_int(addon.get(), 1, nameId);
        BindText(addon.get(), 2, row.PreviewKey);
        sqlite3_bind_int(addon.get(), 3, descriptionId);
        // As with the parent above, an add-on without versions needs an explicit null, or it would
        // repeat the versions of an earlier add-on.
        if (row.Versions)
            BindText(addon.get(), 4, *row.Versions);
        else
            sqlite3_bind_null(addon.get(), 4);
        // The id is taken from this insert at once, because the image, file and category inserts
        // that follow use it and each moves the last rowid on.
        int addonId = db.Run(addon.get());
        for (const std::string& key : row.ImageKeys) {
            BindText(image.get(), 1, key);
            sqlite3_bind_int(image.get(), 2, addonId);
            db.Run(image.get());
        }
        sqlite3_bind_int(file_.get(), 1, addonId);
        BindText(file_.get(), 2, row.FileKey);
        db.Run(file_.get());
        for (int categoryId : row.CategoryIds) {
            sqlite3_bind_int(link.get(), 1, addonId);
            sqlite3_bind_int(link.get(), 2, categoryId);
            db.Run(link.get());
        }
    }
    for (const std::string& index : catalog::LookupIndexCommands()) db.Exec(index);
    db.Exec("COMMIT");
    return Seconds(Clock::now() - start);
}

// A uniquely named folder that is deleted with its contents when the object goes, also when a
// round ends early or throws.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "catalog-bench-XXXXXX").string();
        // mkdtemp replaces the six X's in the string's own buffer, so the final name is read from
        // the pattern after the call.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
        _path = pattern;
    }
    ~TempFolder() {
        // Taking the error code keeps remove_all from reporting a failed deletion by exception,
        // which would end the program if it left a destructor.
        std::error_code ignored;
        fs::remove_all(_path, ignored);
    }
    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

// Each round runs the three ways one after another into separate outputs in a new folder and adds
// up their seconds. The generator for the two direct ways is constructed once, before the rounds.
void BM_CatalogBuild(benchmark::State& state) {
    const catalog::SyntheticCatalog rows(AddonCount);
    double builder = 0, statements = 0, bound = 0;
    int round = 0;
    for (auto _ : state) {
        TempFolder folder;
        const std::string name = std::to_string(round++);

        auto start = Clock::now();
        catalog::BuildReport report = catalog::BuildSyntheticCatalog(AddonCount, folder.Path() / ("builder-" + name));
        const double built = Seconds(Clock::now() - start);
        if (!report.Succeeded) {
            // Leaving here reports neither counters nor the figure, so a failed build can't pass
            // for a fast one.
            state.SkipWithError("the synthetic catalog was not built");
            return;
        }
        statements += RunStatements(rows, folder.Path() / ("statements-" + name + ".db"));
        bound += InsertBound(rows, folder.Path() / ("bound-" + name + ".db"));
        builder += built;
        // The library is given the builder's time alone; the two direct ways show up in the
        // counters.
        state.SetIterationTime(built);
    }
    // The sums are in seconds: 6 over 3 rounds gives 1000 * 6 / 3 = 2000 ms. The ratios below
    // divide sum by sum, so the number of rounds cancels out and longer rounds weigh more.
    state.counters["builder_ms"] = 1000 * builder / round;
    state.counters["statements_ms"] = 1000 * statements / round;
    state.counters["bound_ms"] = 1000 * bound / round;
    state.counters["vs_bound_inserts"] = builder / bound;
    bench::ReportFigure("catalog_build_vs_sqlite", builder / statements);
}

// UseManualTime goes with SetIterationTime in the loop. Without it the library would report the
// duration of the whole round, direct inserts included.
BENCHMARK(BM_CatalogBuild)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
