/*
 * Builds a real catalog file from in-memory texts, derives the search index from it and opens that
 * index, all in the constructor. Search then pages through the getter over the opened index until
 * the results run out.
 */
#include "test/app/search/SearchFixture.h"

#include <filesystem>

#include "catalog-builder/CatalogWriter.h"
#include "catalog-builder/Locales.h"
#include "catalog-builder/SearchIndex.h"
#include "store/queries/SearchAddonsIdGetterFromDB.h"

namespace search_test {

namespace {
// Every code must be one LocaleIndex knows, since its result is dereferenced unchecked.
catalog::LocalizedText Localized(const std::map<std::string, std::string>& texts) {
    catalog::LocalizedText text;
    for (const auto& [code, value] : texts) text[*catalog::LocaleIndex(code)] = value;
    return text;
}
}  // namespace

SearchCatalog::SearchCatalog(const std::vector<AddonTexts>& addons, const std::vector<CategoryTexts>& categories) {
    std::filesystem::create_directories(CatalogFile().parent_path());
    {
        // The writer lives only in this block, so it is finished and destroyed before the index
        // step reads the same file.
        catalog::CatalogWriter writer(CatalogFile());
        for (const AddonTexts& addon : addons) {
            const int name = writer.InsertText(Localized(addon.Name));
            const int description = writer.InsertText(Localized(addon.Description));
            writer.InsertAddon(name, "v2/preview.png", description, std::nullopt);
        }
        // Turns the lists round: categories holding {1} and {1, 3} give add-on 1 the ids 1, 2 and
        // add-on 3 the id 2.
        std::map<int, std::vector<int>> categoriesOfAddon;
        for (std::size_t c = 0; c < categories.size(); ++c) {
            const int id = static_cast<int>(c) + 1;
            writer.InsertCategory(
                id, writer.InsertText(Localized({{"en", categories[c].English}, {"ru", categories[c].Russian}})),
                std::nullopt, std::nullopt);
            for (int addon : categories[c].Addons) categoriesOfAddon[addon].push_back(id);
        }
        for (auto& [addon, ids] : categoriesOfAddon) writer.InsertAddonCategories(addon, ids);
        writer.Finish();
    }
    catalog::WriteSearchIndex(CatalogFile(), IndexFile());
    _index.Open(IndexFile().string());
}

std::vector<int> SearchCatalog::Search(const std::string& query, const std::string& locale) {
    app::SearchAddonsIdGetterFromDB getter(query, locale, &_index);
    std::vector<int> all;
    for (;;) {
        std::vector<int> page = getter.NextPage(5);
        all.insert(all.end(), page.begin(), page.end());
        // A short page is the last: 12 matches come as 5, 5, 2, and 10 as 5, 5, 0.
        if (page.size() < 5) return all;
    }
}

}  // namespace search_test
