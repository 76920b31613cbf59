#pragma once
// Helpers for the catalog tool tests: small pictures, texts in every language, a valid source
// tree to break in one place at a time, and reading a built catalog back.

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "test/support/TempDir.h"

namespace catalog_test {

// A small picture of many colours whose pixels depend on `shade`, written as PNG or JPEG.
void WritePng(const std::filesystem::path& file, int shade = 100, int width = 24, int height = 16);
void WriteJpeg(const std::filesystem::path& file, int shade = 100, int width = 24, int height = 16);

// A picture of one colour (`rgba`, as 0xRRGGBBAA) in its first `paintedRows` rows (all of them
// when negative) and fully transparent below, written as PNG.
void WriteFlatPng(const std::filesystem::path& file, int width, int height, std::uint32_t rgba, int paintedRows = -1);

// A picture whose pixel at (x, y) is `rgbaAt(x, y)` (as 0xRRGGBBAA), written as PNG.
void WritePaintedPng(const std::filesystem::path& file, int width, int height,
                     const std::function<std::uint32_t(int x, int y)>& rgbaAt);

// The pixel at (x, y) of the PNG or JPEG picture `file`, as 0xRRGGBBAA.
std::uint32_t PixelAt(const std::filesystem::path& file, int x, int y);

// The 8-byte signature, an IHDR chunk claiming `width` × `height` and an IEND chunk: a picture
// file of a few dozen bytes whose header asks for any size.
std::string PngHeaderOnly(std::uint32_t width, std::uint32_t height);

// "en: <prefix> (en)\nfr: <prefix> (fr)\n..." for all eleven languages, leaving out `skip`.
std::string Localized(const std::string& prefix, const std::string& skip = "");

// A source with categories "buildings", "houses" (below buildings) and "maps", and add-ons
// "cottage" (in houses; two screenshots, versions) and "sky-race" (in maps; three screenshots,
// versions). Previews and category pictures are 128 × 128, screenshots 256 × 144, so the source
// builds without a warning. Relative paths below Root().
class SourceTree {
public:
    SourceTree();
    const std::filesystem::path& Root() const { return _dir.Path(); }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return Root() / relative; }

    void Write(const std::filesystem::path& relative, const std::string& content) const {
        _dir.Write(relative, content);
    }
    void Remove(const std::filesystem::path& relative) const { std::filesystem::remove_all(Root() / relative); }

    static std::filesystem::path Addon(const std::string& name);     // "АДДОНЫ/<name>"
    static std::filesystem::path Category(const std::string& name);  // "КАТЕГОРИИ/<name>"

private:
    test::TempDir _dir;
};

// Rows of a query on a catalog file, every value as text (none for NULL).
using Rows = std::vector<std::vector<std::optional<std::string>>>;
Rows Query(const std::filesystem::path& database, const std::string& sql);

// Every file below `folder`, as paths relative to it, sorted.
std::vector<std::string> FilesBelow(const std::filesystem::path& folder);

std::string ReadBytes(const std::filesystem::path& file);

}  // namespace catalog_test
