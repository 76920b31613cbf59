#pragma once
// The description of a catalog's generated pictures: which add-ons and categories get
// pictures, in which theme, and how many screenshots in which formats.
//
//   # comment
//   seed 7
//   addon    | meadow-cottages | village:cottages | jpg jpg png jpg
//   addon    | sky-islands     | sky:islands      | png jpg         | jpg
//   category | buildings       | village:cottages
//
// An add-on line names its source folder, its theme, the format of each screenshot (2 to 6)
// and, optionally, the format of its preview (png when left out). A category line names its
// folder, its theme and, optionally, the format of its picture. "seed" changes every picture.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace art {

enum class FileFormat { Png, Jpeg };

struct AddonArt {
    std::string Folder;
    std::string Theme;
    std::vector<FileFormat> Screenshots;
    FileFormat Preview = FileFormat::Png;
    int Line = 0;
};

struct CategoryArt {
    std::string Folder;
    std::string Theme;
    FileFormat Picture = FileFormat::Png;
    int Line = 0;
};

struct ArtDescription {
    std::uint64_t Seed = 1;
    std::vector<AddonArt> Addons;
    std::vector<CategoryArt> Categories;
};

struct ArtParse {
    ArtDescription Description;
    std::vector<std::string> Errors;  // "file:line: message"; the description is usable when empty
};

ArtParse ParseArtDescription(const std::string& text, const std::string& fileName);

// Paints every picture of `description` into the source layout below `out`: an add-on's
// preview as <add-ons folder>/<folder>/icon.png and its screenshots as .../<screens>/1.jpg, ...;
// a category's picture as <categories folder>/<folder>/icon.png. Uses up to `threads` threads.
// Returns the number of files written; throws std::runtime_error when one cannot be written.
int GenerateArt(const ArtDescription& description, const std::filesystem::path& out, unsigned threads = 0);

}  // namespace art
