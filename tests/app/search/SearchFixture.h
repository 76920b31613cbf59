#pragma once
// A small catalog with its search index, written by the catalog builder's own writer and index
// step, and the index opened in a SearchIndexDataBase of the test's own.

#include <map>
#include <string>
#include <vector>

#include "store/SearchIndexDataBase.h"
#include "test/support/TempDir.h"

namespace search_test {

// One add-on's texts: locale code -> text; a language left out is NULL in the catalog.
struct AddonTexts {
    std::map<std::string, std::string> Name;
    std::map<std::string, std::string> Description;
};

// A category: its English and Russian names and the ids of its add-ons.
struct CategoryTexts {
    std::string English;
    std::string Russian;
    std::vector<int> Addons;
};

class SearchCatalog {
public:
    // Add-on i of `addons` gets id i + 1, category i of `categories` id i + 1.
    explicit SearchCatalog(const std::vector<AddonTexts>& addons) : SearchCatalog(addons, {}) {}
    SearchCatalog(const std::vector<AddonTexts>& addons, const std::vector<CategoryTexts>& categories);

    app::SearchIndexDataBase& Index() { return _index; }
    std::filesystem::path CatalogFile() const { return _folder.Path() / "v2" / "objectsList.db"; }
    std::filesystem::path IndexFile() const { return _folder.Path() / "v2" / "search.db"; }

    // Every page of `query` in `locale`, read on this thread.
    std::vector<int> Search(const std::string& query, const std::string& locale = "en");

private:
    test::TempDir _folder;
    app::SearchIndexDataBase _index;
};

}  // namespace search_test
