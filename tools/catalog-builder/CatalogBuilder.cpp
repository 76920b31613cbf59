/*
 * Builds a catalog in a staged folder and swaps it in only at the end. BuildCatalog reads and
 * checks the source, stops on errors (or on warnings, if so configured), and otherwise hands the
 * result to WriteCatalog and commits. WriteCatalog goes through the categories and add-ons once,
 * moving each kept file to its final place and storing the same key in the database, then writes
 * the search index. Reading must come first with its files kept, since the writing step moves
 * those files instead of copying from the source.
 */
#include "CatalogBuilder.h"

#include <exception>
#include <stdexcept>

#include "CatalogWriter.h"
#include "SearchIndex.h"
#include "SourceFiles.h"
#include "SourceReader.h"
#include "StagedFolder.h"
#include "base/BucketData.h"
#include "base/FillFileNames.h"

namespace catalog {
namespace fs = std::filesystem;
using app::BucketData;
using app::FillFileNames;

namespace {

// Moves the kept bytes of source files to the places of their keys in the staged folder. The
// kept files lie in the staged folder too, so each move is a rename.
class KeyedPlacer {
public:
    explicit KeyedPlacer(const StagedFolder& staged) : _root(staged.Path()) {}

    // Moves `kept` to the place of `key` and returns the key.
    std::string Place(const fs::path& kept, std::string key) {
        // An empty path means the reader kept no file for this entry. That is a caller's mistake,
        // not bad source material, hence logic_error.
        if (kept.empty()) throw std::logic_error("the source was read without keeping its files: " + key);
        // Keys start with the generation folder, which the staged folder itself stands for, so
        // that first part is dropped: "v2/addons/castle/icon.png" lands at
        // "addons/castle/icon.png" below the root.
        fs::path destination = _root / fs::path(key).lexically_relative(BucketData::AddonsFolderName);
        fs::create_directories(destination.parent_path());
        fs::rename(kept, destination);
        // Counted only after the rename, so a move that throws is not included.
        ++_count;
        return key;
    }

    int Count() const { return _count; }

private:
    fs::path _root;
    int _count = 0;
};

void Write(const CatalogSource& source, const fs::path& database, KeyedPlacer& placer, const BuildOptions& options) {
    CatalogWriter writer(database, options.StatementsPerTransaction);
    const std::string icon = FillFileNames::PreviewImageName;

    for (const SourceCategory& category : source.Categories) {
        int nameId = writer.InsertText(category.Title);
        std::optional<std::string> pictureKey;
        // A category may lack a picture; its key then stays nullopt and no file is placed.
        if (category.Picture)
            pictureKey = placer.Place(category.Picture->Kept,
                                      CatalogKey({FillFileNames::ResultCategoriesDirectoryName, category.Name,
                                                  icon + KeyExtension(category.Picture->Format)}));
        writer.InsertCategory(category.Id, nameId, pictureKey, category.ParentId);
    }

    for (const SourceAddon& addon : source.Addons) {
        int nameId = writer.InsertText(addon.Title);
        int descriptionId = writer.InsertText(addon.Description);
        std::string previewKey =
            placer.Place(addon.Preview.Kept, CatalogKey({FillFileNames::ResultAddonsDirectoryName, addon.Name,
                                                         icon + KeyExtension(addon.Preview.Format)}));
        int addonId = writer.InsertAddon(nameId, previewKey, descriptionId, addon.Versions);

        std::vector<std::string> imageKeys;
        // File names count from 1 while the index counts from 0: the first screenshot, if a JPEG,
        // becomes "1.jpg". The keys are collected in display order.
        for (std::size_t i = 0; i < addon.Screenshots.size(); ++i) {
            const SourcePicture& screenshot = addon.Screenshots[i];
            imageKeys.push_back(
                placer.Place(screenshot.Kept, CatalogKey({FillFileNames::ResultScreenDirectoryName, addon.Name,
                                                          std::to_string(i + 1) + KeyExtension(screenshot.Format)})));
        }
        writer.InsertAddonImages(addonId, std::move(imageKeys));

        writer.InsertAddonFile(
            addonId, placer.Place(addon.KeptFile, CatalogKey({FillFileNames::ResultAddonsDirectoryName, addon.Name,
                                                              addon.File.filename().string()})));
        if (!addon.CategoryIds.empty()) writer.InsertAddonCategories(addonId, addon.CategoryIds);
    }
    writer.Finish();
}

}  // namespace

// The parts {"addons", "castle", "icon.png"} give "v2/addons/castle/icon.png"; with no parts the
// result is just "v2".
std::string CatalogKey(std::initializer_list<std::string_view> parts) {
    std::string key = BucketData::AddonsFolderName;
    for (std::string_view part : parts) {
        key += '/';
        key += part;
    }
    return key;
}

int WriteCatalog(const CatalogSource& catalog, const StagedFolder& staged, const BuildOptions& options) {
    KeyedPlacer placer(staged);
    Write(catalog, staged.Path() / FillFileNames::ObjectsListDataBaseFileName, placer, options);
    // Runs after Write has returned, when the writer has finished and been destroyed, so the index
    // is made beside a complete database.
    WriteSearchIndexBeside(staged.Path() / FillFileNames::ObjectsListDataBaseFileName);
    // With six placed files, for example, the result is 8.
    return placer.Count() + 2;  // the database and its search index
}

BuildReport BuildCatalog(const fs::path& source, const fs::path& out, const BuildOptions& options) {
    BuildReport report;
    report.Destination = out / BucketData::AddonsFolderName;
    // Declared outside the try block because the counts and names are taken from it after the
    // commit.
    CatalogSource catalog;
    try {
        // The staged folder comes first: making it puts back a catalog that a killed build left
        // aside, even when this build goes on to fail, and the source's files are kept in it as
        // they are checked.
        StagedFolder staged(out, BucketData::AddonsFolderName);
        {
            // The inner block ends the life of the kept files before Commit, so their folder does
            // not end up in the published catalog.
            KeptFiles kept(staged.Path() / KeptFolderName);
            catalog = ReadCatalogSource(source, report.Problems, options.Limits, &kept);
            report.FailedOnWarnings = options.WarningsAreErrors && report.Problems.WarningCount() > 0;
            // Returning here skips Commit, so the existing catalog stays in place.
            if (report.Problems.HasErrors() || report.FailedOnWarnings) return report;
            report.FileCount = WriteCatalog(catalog, staged, options);
        }
        // If this throws, FileCount is already set although nothing was published; Succeeded tells
        // whether the build counts.
        staged.Commit();
    } catch (const fs::filesystem_error& error) {
        // This handler must precede the std::exception one, which would also catch this type and
        // lose the paths. The second path is present for two-path operations such as a rename.
        report.Problems.Error(error.path1(), error.code().message() +
                                                 (error.path2().empty() ? "" : " (to " + error.path2().string() + ")"));
        return report;
    } catch (const std::exception& error) {
        report.Problems.Error({}, std::string("the catalog could not be written: ") + error.what());
        return report;
    }
    report.Succeeded = true;
    report.AddonCount = static_cast<int>(catalog.Addons.size());
    report.CategoryCount = static_cast<int>(catalog.Categories.size());
    for (const SourceAddon& addon : catalog.Addons) report.AddonNames.push_back(addon.Name);
    for (const SourceCategory& category : catalog.Categories) report.CategoryNames[category.Id] = category.Name;
    return report;
}

}  // namespace catalog
