// Building a catalog of 100,000 add-ons with the catalog builder, against inserting the same
// rows with the SQLite C API directly:
//   catalog_build_vs_sqlite   the builder's synthetic catalog (the app's fill commands, their
//                             texts parsed one by one, batched in transactions; the shared
//                             pictures painted; the folder moved into place) over one
//                             transaction of prepared statements with bound values, into a
//                             file with the same tables and settings
// Both are measured interleaved in the same benchmark so that drift of the machine cancels out.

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
#include "catalog-builder/SyntheticCatalog.h"
#include "store/commands/CreateAddonFilesCommand.h"
#include "store/commands/CreateAddonImagesCommand.h"
#include "store/commands/CreateAddonsCategoriesCommand.h"
#include "store/commands/CreateAddonsCommand.h"
#include "store/commands/CreateCategoriesCommand.h"
#include "store/commands/CreateLocalizationCommand.h"
#include "store/commands/CreateSeedsCommand.h"
#include "store/commands/CreateSkinImagesCommand.h"

namespace {

namespace fs = std::filesystem;
constexpr int AddonCount = 100000;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

class Connection {
public:
    explicit Connection(const fs::path& file) {
        if (sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot create " + file.string());
    }
    ~Connection() { sqlite3_close_v2(_db); }

    void Exec(const std::string& sql) {
        if (sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(_db));
    }
    Statement Prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(_db, sql, -1, &statement, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(_db));
        return Statement(statement);
    }
    int Run(sqlite3_stmt* statement) {
        if (sqlite3_step(statement) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(_db));
        sqlite3_reset(statement);
        return static_cast<int>(sqlite3_last_insert_rowid(_db));
    }

private:
    sqlite3* _db = nullptr;
};

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

// The rows of the synthetic catalog written the fastest plain way: one transaction, each
// statement prepared once, values bound.
void InsertDirectly(const catalog::SyntheticCatalog& source, const fs::path& file) {
    Connection db(file);
    db.Exec("PRAGMA synchronous=OFF");
    db.Exec("PRAGMA journal_mode=MEMORY");
    for (const std::string& create :
         {app::CreateLocalizationCommand().Command(), app::CreateAddonsCommand().Command(), app::CreateCategoriesCommand().Command(),
          app::CreateAddonsCategoriesCommand().Command(), app::CreateAddonImagesCommand().Command(),
          app::CreateAddonFilesCommand().Command(), app::CreateSeedsCommand().Command(), app::CreateSkinImagesCommand().Command()})
        db.Exec(create);
    db.Exec("BEGIN");
    Statement text = db.Prepare(
        "INSERT INTO localization(en_locale, fr_locale, de_locale, id_locale, pl_locale, pt_locale, ru_locale, es_locale, "
        "it_locale, tr_locale, uk_locale) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    Statement category = db.Prepare(
        "INSERT INTO categories(id, category_name_localization_id, preview_image_key, parent_category_id) VALUES(?, ?, ?, ?)");
    Statement addon = db.Prepare(
        "INSERT INTO addons(addon_name_localization_id, preview_image_key, descrtiption_localization_id, versions) "
        "VALUES(?, ?, ?, ?)");
    Statement image = db.Prepare("INSERT INTO addon_images(image_key, addon_id) VALUES(?, ?)");
    Statement file_ = db.Prepare("INSERT INTO addon_files(addon_id, addon_key) VALUES(?, ?)");
    Statement link = db.Prepare("INSERT INTO addons_categories(addon_id, category_id) VALUES(?, ?)");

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
        if (row.ParentId) sqlite3_bind_int(category.get(), 4, *row.ParentId);
        else sqlite3_bind_null(category.get(), 4);
        db.Run(category.get());
    }
    for (int index = 0; index < source.AddonCount(); ++index) {
        catalog::SyntheticAddon row = source.Addon(index);
        int nameId = insertText(row.Title);
        int descriptionId = insertText(row.Description);
        sqlite3_bind_int(addon.get(), 1, nameId);
        BindText(addon.get(), 2, row.PreviewKey);
        sqlite3_bind_int(addon.get(), 3, descriptionId);
        if (row.Versions) BindText(addon.get(), 4, *row.Versions);
        else sqlite3_bind_null(addon.get(), 4);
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
    db.Exec("COMMIT");
}

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "catalog-bench-XXXXXX").string();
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

double Seconds(std::chrono::steady_clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

void BM_CatalogBuild(benchmark::State& state) {
    const catalog::SyntheticCatalog rows(AddonCount);
    double builder = 0, direct = 0;
    int round = 0;
    for (auto _ : state) {
        TempFolder folder;
        const fs::path builtBy = folder.Path() / ("builder-" + std::to_string(round));
        const fs::path directFile = folder.Path() / ("direct-" + std::to_string(round) + ".db");
        ++round;

        auto start = std::chrono::steady_clock::now();
        catalog::BuildReport report = catalog::BuildSyntheticCatalog(AddonCount, builtBy);
        auto middle = std::chrono::steady_clock::now();
        InsertDirectly(rows, directFile);
        auto end = std::chrono::steady_clock::now();
        if (!report.Succeeded) {
            state.SkipWithError("the synthetic catalog was not built");
            return;
        }
        builder += Seconds(middle - start);
        direct += Seconds(end - middle);
        state.SetIterationTime(Seconds(middle - start));
    }
    state.counters["builder_ms"] = 1000 * builder / round;
    state.counters["sqlite_ms"] = 1000 * direct / round;
    bench::ReportFigure("catalog_build_vs_sqlite", builder / direct);
}

BENCHMARK(BM_CatalogBuild)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
