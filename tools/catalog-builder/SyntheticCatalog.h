#pragma once
// Synthetic catalogs: as many add-ons as a benchmark or a load test wants, all sharing a
// handful of picture files and one add-on file, so that the output stays small whatever the
// count. Every add-on has its own name and description in the eleven languages.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "CatalogBuilder.h"
#include "Locales.h"

namespace catalog {

struct SyntheticCategory {
    int Id = 0;
    LocalizedText Title;
    std::string PictureKey;
    std::optional<int> ParentId;
};

struct SyntheticAddon {
    LocalizedText Title;
    LocalizedText Description;
    std::optional<std::string> Versions;  // none for every ninth add-on
    std::string PreviewKey;
    std::vector<std::string> ImageKeys;  // 2 to 4
    std::string FileKey;
    std::vector<int> CategoryIds;  // a subcategory and its parent
};

// Lengths of a synthetic catalog's add-on texts in code points; 0 keeps the short ones. Longer
// texts repeat the language's own words; a description comes in paragraphs.
struct SyntheticTextLengths {
    int Name = 0;
    int Description = 0;
};

class SyntheticCatalog {
public:
    explicit SyntheticCatalog(int addonCount, std::uint64_t seed = 1, SyntheticTextLengths lengths = {});

    int AddonCount() const { return _addonCount; }
    const std::vector<SyntheticCategory>& Categories() const { return _categories; }  // in id order
    SyntheticAddon Addon(int index) const;                                            // 0 <= index < AddonCount()

    // Paints the shared pictures and writes the shared add-on file below the generation
    // folder (the folder the keys' "v2/" names). Returns the number of files written.
    int WriteSharedFiles(const std::filesystem::path& generationFolder) const;

private:
    int _addonCount;
    std::uint64_t _seed;
    SyntheticTextLengths _lengths;
    std::vector<SyntheticCategory> _categories;
};

// Builds a synthetic catalog of `addonCount` add-ons into OUT/v2, like BuildCatalog builds one
// from source material.
BuildReport BuildSyntheticCatalog(int addonCount, const std::filesystem::path& out, std::uint64_t seed = 1,
                                  const BuildOptions& options = {}, SyntheticTextLengths lengths = {});

}  // namespace catalog
