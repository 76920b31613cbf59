#include "CatalogBuilder.h"

#include <exception>

#include "CatalogWriter.h"
#include "SearchIndex.h"
#include "SourceReader.h"
#include "StagedFolder.h"
#include "base/BucketData.h"
#include "base/FillFileNames.h"

namespace catalog {
namespace fs = std::filesystem;
using app::BucketData;
using app::FillFileNames;

namespace {

// Copies source files into the staged folder under their keys.
class KeyedCopier {
public:
    explicit KeyedCopier(const StagedFolder& staged) : _root(staged.Path()) {}

    // Copies `file` to the place of `key` and returns the key.
    std::string Copy(const fs::path& file, std::string key) {
        fs::path destination = _root / fs::path(key).lexically_relative(BucketData::AddonsFolderName);
        fs::create_directories(destination.parent_path());
        fs::copy_file(file, destination, fs::copy_options::overwrite_existing);
        ++_count;
        return key;
    }

    int Count() const { return _count; }

private:
    fs::path _root;
    int _count = 0;
};

void Write(const CatalogSource& source, const fs::path& database, KeyedCopier& copier, const BuildOptions& options) {
    CatalogWriter writer(database, options.StatementsPerTransaction);
    const std::string icon = FillFileNames::PreviewImageName;

    for (const SourceCategory& category : source.Categories) {
        int nameId = writer.InsertText(category.Title);
        std::optional<std::string> pictureKey;
        if (category.Picture)
            pictureKey = copier.Copy(category.Picture->File,
                                     CatalogKey({FillFileNames::ResultCategoriesDirectoryName, category.Name,
                                                 icon + KeyExtension(category.Picture->Format)}));
        writer.InsertCategory(category.Id, nameId, pictureKey, category.ParentId);
    }

    for (const SourceAddon& addon : source.Addons) {
        int nameId = writer.InsertText(addon.Title);
        int descriptionId = writer.InsertText(addon.Description);
        std::string previewKey =
            copier.Copy(addon.Preview.File, CatalogKey({FillFileNames::ResultAddonsDirectoryName, addon.Name,
                                                        icon + KeyExtension(addon.Preview.Format)}));
        int addonId = writer.InsertAddon(nameId, previewKey, descriptionId, addon.Versions);

        std::vector<std::string> imageKeys;
        for (std::size_t i = 0; i < addon.Screenshots.size(); ++i) {
            const SourcePicture& screenshot = addon.Screenshots[i];
            imageKeys.push_back(
                copier.Copy(screenshot.File, CatalogKey({FillFileNames::ResultScreenDirectoryName, addon.Name,
                                                         std::to_string(i + 1) + KeyExtension(screenshot.Format)})));
        }
        writer.InsertAddonImages(addonId, std::move(imageKeys));

        writer.InsertAddonFile(addonId,
                               copier.Copy(addon.File, CatalogKey({FillFileNames::ResultAddonsDirectoryName, addon.Name,
                                                                   addon.File.filename().string()})));
        if (!addon.CategoryIds.empty()) writer.InsertAddonCategories(addonId, addon.CategoryIds);
    }
    writer.Finish();
}

}  // namespace

std::string CatalogKey(std::initializer_list<std::string_view> parts) {
    std::string key = BucketData::AddonsFolderName;
    for (std::string_view part : parts) {
        key += '/';
        key += part;
    }
    return key;
}

BuildReport BuildCatalog(const fs::path& source, const fs::path& out, const BuildOptions& options) {
    BuildReport report;
    report.Destination = out / BucketData::AddonsFolderName;
    CatalogSource catalog = ReadCatalogSource(source, report.Problems, options.Limits);
    if (options.WarningsAreErrors && report.Problems.WarningCount() > 0)
        report.Problems.Error({}, "warnings are treated as errors");
    if (report.Problems.HasErrors()) return report;

    try {
        StagedFolder staged(out, BucketData::AddonsFolderName);
        KeyedCopier copier(staged);
        Write(catalog, staged.Path() / FillFileNames::ObjectsListDataBaseFileName, copier, options);
        WriteSearchIndexBeside(staged.Path() / FillFileNames::ObjectsListDataBaseFileName);
        staged.Commit();
        report.FileCount = copier.Count() + 2;  // the database and its search index
    } catch (const fs::filesystem_error& error) {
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
