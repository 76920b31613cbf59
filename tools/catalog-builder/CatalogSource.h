#pragma once
// The catalog as read from its source material: checked, resolved and ready to be written. The
// files of the catalog are written from the bytes kept when they were checked (`Kept`, see
// KeptFiles in SourceFiles.h), never read again from the source.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Locales.h"
#include "Pictures.h"

namespace catalog {

struct SourcePicture {
    std::filesystem::path File;                 // in the source, for messages
    PictureFormat Format = PictureFormat::Png;  // of the content
    std::filesystem::path Kept;                 // its checked bytes; empty when the source was only checked
};

struct SourceCategory {
    std::string Name;  // its folder's name: how add-ons and other categories refer to it
    std::filesystem::path Folder;
    LocalizedText Title;
    std::optional<SourcePicture> Picture;
    int Id = 0;                   // 1.. in tree order: each top-level category, then its subtree
    std::optional<int> ParentId;  // none for a top-level category
};

struct SourceAddon {
    std::string Name;  // its folder's name
    std::filesystem::path Folder;
    LocalizedText Title;
    LocalizedText Description;            // all empty when the source has none
    std::optional<std::string> Versions;  // none when the source has none
    SourcePicture Preview;
    std::vector<SourcePicture> Screenshots;  // at least one, in display order
    std::filesystem::path File;              // the add-on file handed to the game, in the source
    std::filesystem::path KeptFile;          // its bytes as read; empty when the source was only checked
    std::vector<int> CategoryIds;            // ascending; the listed categories and their ancestors
};

struct CatalogSource {
    std::vector<SourceCategory> Categories;  // in id order
    std::vector<SourceAddon> Addons;         // in catalog order (natural order of folder names)
};

}  // namespace catalog
