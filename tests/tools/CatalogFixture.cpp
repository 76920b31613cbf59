/*
 * Writes pictures, texts and a complete source tree to disk for the catalog tests, and reads
 * pixels, SQLite rows and file lists back. The picture writers create the parent folders, fill an
 * SDL surface in memory and hand it to SDL_image; a picture that cannot be created or saved
 * becomes a std::runtime_error, so a test stops at the helper and not at a later check. The
 * SourceTree constructor is built on these writers and on Localized, while the readers leave what
 * they look at unchanged.
 */
#include "test/tools/CatalogFixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "catalog-builder/Locales.h"

namespace catalog_test {
namespace fs = std::filesystem;
namespace {

// SDL allocates the surface, so it must go back through SDL_FreeSurface and not delete. Held this
// way it is also freed when a helper throws.
struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

// Red holds the shade everywhere, green grows by 8 a column and blue by 12 a row: for shade 40 the
// pixel at (2, 3) is (40, 16, 36).
std::unique_ptr<SDL_Surface, SurfaceFree> Picture(int shade, int width, int height) {
    std::unique_ptr<SDL_Surface, SurfaceFree> surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24));
    if (!surface) throw std::runtime_error(SDL_GetError());
    auto* pixels = static_cast<Uint8*>(surface->pixels);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Rows are stepped by pitch because SDL may pad them: 25 pixels hold 75 bytes of
            // colour, but the row can take 76.
            Uint8* p = pixels + y * surface->pitch + x * 3;
            // The casts keep the low eight bits, so the ramps wrap: green is 248 at x = 31 and 0
            // again at x = 32.
            p[0] = static_cast<Uint8>(shade), p[1] = static_cast<Uint8>(x * 8), p[2] = static_cast<Uint8>(y * 12);
        }
    return surface;
}

}  // namespace

void WritePng(const fs::path& file, int shade, int width, int height) {
    fs::create_directories(file.parent_path());
    // The temporary surface lives until the end of the whole expression, so the pointer from get()
    // stays valid during the save.
    if (IMG_SavePNG(Picture(shade, width, height).get(), file.c_str()) != 0) throw std::runtime_error(IMG_GetError());
}

void WriteJpeg(const fs::path& file, int shade, int width, int height) {
    fs::create_directories(file.parent_path());
    // Repeating this for each picture is harmless, as SDL_image keeps a format that is already
    // loaded.
    IMG_Init(IMG_INIT_JPG);
    // JPEG is lossy: at quality 90 the stored pixels are close to the painted ones but need not
    // equal them, so exact comparisons need a PNG.
    if (IMG_SaveJPG(Picture(shade, width, height).get(), file.c_str(), 90) != 0)
        throw std::runtime_error(IMG_GetError());
}

void WriteFlatPng(const fs::path& file, int width, int height, std::uint32_t rgba, int paintedRows) {
    fs::create_directories(file.parent_path());
    std::unique_ptr<SDL_Surface, SurfaceFree> surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) throw std::runtime_error(SDL_GetError());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Uint8* p = static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
            // A negative count paints every row, 0 paints none, and a count above the height acts
            // like the full height.
            const bool painted = paintedRows < 0 || y < paintedRows;
            // RGBA32 names the byte order in memory, so red comes first on any platform and the
            // shifts take rgba apart from its top byte down.
            p[0] = static_cast<Uint8>(rgba >> 24), p[1] = static_cast<Uint8>(rgba >> 16),
            p[2] = static_cast<Uint8>(rgba >> 8);
            // Rows below the painted ones keep their colour and lose only alpha: 0x336699FF with
            // paintedRows 4 gives 33 66 99 FF in row 3 and 33 66 99 00 in row 4.
            p[3] = painted ? static_cast<Uint8>(rgba) : 0;
        }
    if (IMG_SavePNG(surface.get(), file.c_str()) != 0) throw std::runtime_error(IMG_GetError());
}

void WritePaintedPng(const fs::path& file, int width, int height,
                     const std::function<std::uint32_t(int x, int y)>& rgbaAt) {
    fs::create_directories(file.parent_path());
    std::unique_ptr<SDL_Surface, SurfaceFree> surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) throw std::runtime_error(SDL_GetError());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Uint8* p = static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
            // Called once for each pixel, row by row from the top left, so a callback that keeps
            // state gets a fixed order.
            const std::uint32_t rgba = rgbaAt(x, y);
            p[0] = static_cast<Uint8>(rgba >> 24), p[1] = static_cast<Uint8>(rgba >> 16),
            p[2] = static_cast<Uint8>(rgba >> 8), p[3] = static_cast<Uint8>(rgba);
        }
    if (IMG_SavePNG(surface.get(), file.c_str()) != 0) throw std::runtime_error(IMG_GetError());
}

// Decodes the whole file again on each call, which adds up in a test that samples many pixels.
std::uint32_t PixelAt(const fs::path& file, int x, int y) {
    std::unique_ptr<SDL_Surface, SurfaceFree> loaded(IMG_Load(file.c_str()));
    if (!loaded) throw std::runtime_error(IMG_GetError());
    // Whatever layout the file had, this gives four bytes a pixel; a picture without transparency
    // gets alpha 255.
    std::unique_ptr<SDL_Surface, SurfaceFree> rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    // The null test has to come first, as the bounds checks read the surface's size.
    if (!rgba || x < 0 || y < 0 || x >= rgba->w || y >= rgba->h) throw std::runtime_error("no such pixel");
    const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
    // Each colour byte is widened to 32 unsigned bits before its shift, because a promoted int
    // would overflow for a red of 128 or more.
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

std::string PngHeaderOnly(std::uint32_t width, std::uint32_t height) {
    // PNG numbers are stored with the high byte first: 300 becomes 00 00 01 2C.
    auto big32 = [](std::uint32_t value) {
        return std::string{static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 8), static_cast<char>(value)};
    };
    // The chunks' checksums are left zero: the header is read before any decoder looks at them.
    std::string bytes("\x89PNG\r\n\x1A\n", 8);
    // The length 5 is given because the literal holds zero bytes, at which it would otherwise be
    // cut. The chunk's 13 bytes are the width, the height and these five.
    bytes += big32(13) + "IHDR" + big32(width) + big32(height) + std::string("\x08\x06\x00\x00\x00", 5) + big32(0);
    bytes += big32(0) + "IDAT" + big32(0);
    bytes += big32(0) + "IEND" + big32(0);
    return bytes;
}

// The code in brackets makes the text differ in each language, so a test can tell which one it
// got. A `skip` that equals no code leaves nothing out.
std::string Localized(const std::string& prefix, const std::string& skip) {
    std::string text;
    for (auto code : catalog::LocaleCodes)
        if (code != skip) text += std::string(code) + ": " + prefix + " (" + std::string(code) + ")\n";
    return text;
}

// The path is relative: Write and Remove join it to Root() themselves, while the picture writers
// need Root() put in front.
fs::path SourceTree::Addon(const std::string& name) { return fs::path("АДДОНЫ") / name; }
fs::path SourceTree::Category(const std::string& name) { return fs::path("КАТЕГОРИИ") / name; }

// Tests compare with totals that follow from this tree, such as 2 add-ons, 3 categories and 14
// files in the builder's summary, so adding a file here can mean changing them.
SourceTree::SourceTree() {
    Write(Category("buildings") / "ЛОКАЛИЗАЦИЯ.txt", Localized("Buildings"));
    WritePng(Root() / Category("buildings") / "picture.png", 10, 128, 128);
    Write(Category("houses") / "ЛОКАЛИЗАЦИЯ.txt", Localized("Houses"));
    // The parent is given by its folder name, not by its localized title "Buildings".
    Write(Category("houses") / "РОДИТЕЛЬСКАЯ КАТЕГОРИЯ.txt", "buildings\n");
    WriteJpeg(Root() / Category("houses") / "picture.jpg", 20, 128, 128);
    Write(Category("maps") / "ЛОКАЛИЗАЦИЯ.txt", Localized("Maps"));
    WritePng(Root() / Category("maps") / "icon.png", 30, 128, 128);

    Write(Addon("cottage") / "ОПИСАНИЕ.txt",
          "[name]\n" + Localized("Cottage") + "[description]\n" + Localized("A cosy cottage"));
    Write(Addon("cottage") / "ВЕРСИИ.txt", "1.19\n1.20\n");
    Write(Addon("cottage") / "КАТЕГОРИИ.txt", "houses\n");
    WritePng(Root() / Addon("cottage") / "icon.png", 40, 128, 128);
    WriteJpeg(Root() / Addon("cottage") / "СКР" / "b.jpg", 50, 256, 144);
    WritePng(Root() / Addon("cottage") / "СКР" / "a.png", 60, 256, 144);
    Write(Addon("cottage") / "cottage.addon", "cottage add-on bytes");

    Write(Addon("sky-race") / "ОПИСАНИЕ.txt",
          "[name]\n" + Localized("Sky race") + "[description]\n" + Localized("Race in the sky"));
    Write(Addon("sky-race") / "ВЕРСИИ.txt", "1.21\n");
    Write(Addon("sky-race") / "КАТЕГОРИИ.txt", "maps\n");
    WriteJpeg(Root() / Addon("sky-race") / "icon.jpg", 70, 128, 128);
    // These numbers tell numeric order from text order, in which 10.jpg comes before 2.jpg. The
    // shades 81, 82 and 90 keep the pictures apart.
    for (int i : {1, 2, 10})
        WriteJpeg(Root() / Addon("sky-race") / "СКР" / (std::to_string(i) + ".jpg"), 80 + i, 256, 144);
    Write(Addon("sky-race") / "sky race.pack", "sky race add-on bytes");
}

// Opens and closes its own connection on each call, so no handle stays on the file between checks.
// Read-only mode makes a missing file an error instead of creating an empty database. Only the
// first statement in `sql` is run.
Rows Query(const fs::path& database, const std::string& sql) {
    sqlite3* connection = nullptr;
    if (sqlite3_open_v2(database.c_str(), &connection, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a connection even when opening fails, and it must still be
        // closed; closing null does nothing.
        sqlite3_close(connection);
        throw std::runtime_error("cannot open " + database.string());
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        // Copied before the close, because the message's memory belongs to the connection.
        std::string message = sqlite3_errmsg(connection);
        sqlite3_close(connection);
        throw std::runtime_error(message + " in " + sql);
    }
    Rows rows;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        auto& row = rows.emplace_back();
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            // SQLite returns a null pointer as the text of a NULL, from which no string can be
            // made. Other values are converted, so a count of 2 reads "2".
            if (sqlite3_column_type(statement, column) == SQLITE_NULL)
                row.emplace_back();
            else
                row.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
        }
    }
    // The statement goes first, since sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(statement);
    sqlite3_close(connection);
    return rows;
}

std::vector<std::string> FilesBelow(const fs::path& folder) {
    std::vector<std::string> files;
    // A missing folder gives an empty list, the same as a folder without files.
    if (!fs::exists(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(entry.path().lexically_relative(folder).string());
    // Directory iteration has no fixed order, so comparing with a written-out list depends on this
    // sort.
    std::sort(files.begin(), files.end());
    return files;
}

// A file that cannot be opened reads as an empty string, so a test that cares about the difference
// must check that the file exists.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace catalog_test
