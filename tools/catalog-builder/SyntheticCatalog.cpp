/*
 * Generates a catalog whose database grows with the add-on count while its media stay a fixed set
 * of shared files. The constructor lays out the category tree once, and Addon() computes an add-on
 * from its index alone, so nothing is stored per add-on and the category ids it gives rely on the
 * constructor's numbering. WriteSharedFiles() and Addon() take their keys from the same helpers,
 * which keeps the rows pointing at files that are written. BuildSyntheticCatalog() runs the
 * sequence in a staged folder: shared files, database rows, search index, then the commit that
 * puts the result in place.
 */
#include "SyntheticCatalog.h"

#include <array>
#include <exception>

#include "CatalogWriter.h"
#include "FileBytes.h"
#include "SearchIndex.h"
#include "StagedFolder.h"
#include "base/BucketData.h"
#include "base/FillFileNames.h"
#include "catalog-art/ImageFiles.h"
#include "catalog-art/Scenes.h"

namespace catalog {
namespace fs = std::filesystem;
using app::FillFileNames;

namespace {

constexpr int TopCategories = 6;
constexpr int SubcategoriesEach = 2;
constexpr int PreviewCount = 4;
// Themes is indexed by preview, screenshot and category number alike, so neither this count nor
// PreviewCount may exceed TopCategories without more themes.
constexpr int ScreenshotCount = 6;

// Per language: the add-on name, the description before and after the number, the word for a
// category. In the order of LocaleCodes.
struct Wording {
    const char* Name;
    // The number is inserted between the two parts with nothing added, so the spaces around it
    // belong to these strings. Two parts let a language put the number in mid-sentence, as the
    // Turkish row does.
    const char* DescriptionStart;
    const char* DescriptionEnd;
    const char* Category;
};

// A new language needs its row at the same position as its code. With too few rows the array still
// compiles, but the remaining pointers are null and no text can be built from them.
constexpr std::array<Wording, LocaleCount> Words{{
    {"Sample add-on", "Generated add-on number ", " of a synthetic catalog for load tests.", "Category"},
    {"Module d'exemple", "Module généré numéro ", " d'un catalogue synthétique pour les tests de charge.", "Catégorie"},
    {"Beispiel-Add-on", "Erzeugtes Add-on Nummer ", " eines synthetischen Katalogs für Lasttests.", "Kategorie"},
    {"Add-on contoh", "Add-on buatan nomor ", " dari katalog sintetis untuk uji beban.", "Kategori"},
    {"Przykładowy dodatek", "Wygenerowany dodatek numer ", " z syntetycznego katalogu do testów obciążenia.",
     "Kategoria"},
    {"Complemento de exemplo", "Complemento gerado número ", " de um catálogo sintético para testes de carga.",
     "Categoria"},
    {"Пример дополнения", "Сгенерированное дополнение № ", " из синтетического каталога для нагрузочных тестов.",
     "Категория"},
    {"Complemento de ejemplo", "Complemento generado número ", " de un catálogo sintético para pruebas de carga.",
     "Categoría"},
    {"Componente di esempio", "Componente generato numero ", " di un catalogo sintetico per i test di carico.",
     "Categoria"},
    {"Örnek eklenti", "Yük testleri için sentetik katalogdaki ", " numaralı oluşturulmuş eklenti.", "Kategori"},
    {"Приклад доповнення", "Згенероване доповнення № ", " із синтетичного каталогу для навантажувальних тестів.",
     "Категорія"},
}};

const char* const Themes[TopCategories] = {"village",  "sky:islands",    "skins:knight",
                                           "textures", "creatures:dogs", "vehicles:cars"};

std::string SharedKey(const char* folder, const std::string& name) { return CatalogKey({folder, "synthetic", name}); }

// Indexes count from 0 and file names from 1, here and in the two functions below: index 0 gives
// icon-1.png.
std::string PreviewKey(int index) {
    return SharedKey(FillFileNames::ResultAddonsDirectoryName, "icon-" + std::to_string(index + 1) + ".png");
}
// Even indexes give JPEG and odd ones PNG (1.jpg, 2.png, 3.jpg), so a catalog holds both formats.
// The extension chosen here also selects the encoder in WriteSharedFiles().
std::string ScreenshotKey(int index) {
    return SharedKey(FillFileNames::ResultScreenDirectoryName,
                     std::to_string(index + 1) + (index % 2 ? ".png" : ".jpg"));
}
std::string CategoryPictureKey(int top) {
    return SharedKey(FillFileNames::ResultCategoriesDirectoryName, "category-" + std::to_string(top + 1) + ".png");
}
const std::string FileKey = SharedKey(FillFileNames::ResultAddonsDirectoryName, "sample-pack.addon");

// `text` repeated (joined by `separator`) and cut to exactly `length` code points.
std::string Lengthened(const std::string& text, const std::string& separator, int length) {
    // Copies one whole UTF-8 sequence per round, so the cut never splits a character; "ab" with a
    // space and length 5 gives "ab ab". The text must be valid UTF-8, because the wrap to the
    // start happens only when a sequence ends exactly at the end of the unit.
    std::string out;
    int count = 0;
    std::size_t i = 0;
    const std::string unit = text + separator;
    while (count < length) {
        if (i == unit.size()) i = 0;
        std::size_t n = 1;
        // The lead byte tells the length of the sequence. The cast matters where char is signed:
        // bytes from 0x80 up would be negative and every comparison below would fail.
        const auto lead = static_cast<unsigned char>(unit[i]);
        if (lead >= 0xF0)
            n = 4;
        else if (lead >= 0xE0)
            n = 3;
        else if (lead >= 0xC0)
            n = 2;
        out.append(unit, i, n);
        i += n;
        ++count;
    }
    return out;
}

// Keys start with the final folder's name, but during a build the files go to a staged folder with
// another name, so that first part is replaced by the given folder.
fs::path PathOf(const fs::path& generationFolder, const std::string& key) {
    return generationFolder / fs::path(key).lexically_relative(app::BucketData::AddonsFolderName);
}

}  // namespace

SyntheticCatalog::SyntheticCatalog(int addonCount, std::uint64_t seed, SyntheticTextLengths lengths)
    : _addonCount(addonCount), _seed(seed), _lengths(lengths) {
    int id = 0;
    for (int top = 0; top < TopCategories; ++top) {
        SyntheticCategory parent;
        // Ids run on through parents and children: the first parent is 1 with children 2 and 3,
        // the next is 4 with 5 and 6. Addon() calculates ids from this pattern, so a change to the
        // order here must be made there too.
        parent.Id = ++id;
        parent.PictureKey = CategoryPictureKey(top);
        for (std::size_t locale = 0; locale < LocaleCount; ++locale)
            parent.Title[locale] = std::string(Words[locale].Category) + " " + std::to_string(top + 1);
        _categories.push_back(parent);
        for (int sub = 0; sub < SubcategoriesEach; ++sub) {
            SyntheticCategory child;
            child.Id = ++id;
            child.PictureKey = parent.PictureKey;
            child.ParentId = parent.Id;
            for (std::size_t locale = 0; locale < LocaleCount; ++locale)
                child.Title[locale] = parent.Title[locale] + "." + std::to_string(sub + 1);
            _categories.push_back(child);
        }
    }
}

SyntheticAddon SyntheticCatalog::Addon(int index) const {
    SyntheticAddon addon;
    const std::string number = std::to_string(index + 1);
    for (std::size_t locale = 0; locale < LocaleCount; ++locale) {
        addon.Title[locale] = std::string(Words[locale].Name) + " " + number;
        addon.Description[locale] = Words[locale].DescriptionStart + number + Words[locale].DescriptionEnd;
        if (_lengths.Name > 0) addon.Title[locale] = Lengthened(addon.Title[locale], " ", _lengths.Name);
        if (_lengths.Description > 0) {
            // Paragraphs of five sentences.
            const std::string& sentence = addon.Description[locale];
            std::string paragraph = sentence;
            for (int i = 0; i < 4; ++i) paragraph += " " + sentence;
            addon.Description[locale] = Lengthened(paragraph, "\n\n", _lengths.Description);
        }
    }
    // Every ninth add-on lists no versions; the first one does, so that a walk through the first
    // card meets the versions box.
    if (index % 9 != 8) addon.Versions = "1." + std::to_string(18 + index % 4) + " - 1.21";
    addon.PreviewKey = PreviewKey(index % PreviewCount);
    // Takes consecutive screenshots, wrapping at the end: index 5 gets four, numbers 6, 1, 2 and
    // 3. An add-on has no duplicates as long as ScreenshotCount is at least 4.
    for (int i = 0; i < 2 + index % 3; ++i) addon.ImageKeys.push_back(ScreenshotKey((index + i) % ScreenshotCount));
    addon.FileKey = FileKey;
    // The subcategory advances only after a full round of top categories, so 12 consecutive
    // add-ons reach all 12 subcategories. Index 7 has top 1 and sub 1, hence parent 4 and
    // subcategory 6.
    const int top = index % TopCategories, sub = (index / TopCategories) % SubcategoriesEach;
    const int parentId = 1 + top * (1 + SubcategoriesEach);
    addon.CategoryIds = {parentId, parentId + 1 + sub};
    return addon;
}

int SyntheticCatalog::WriteSharedFiles(const fs::path& generationFolder) const {
    int count = 0;
    auto save = [&](const art::Canvas& canvas, const std::string& key) {
        fs::path file = PathOf(generationFolder, key);
        fs::create_directories(file.parent_path());
        if (key.ends_with(".png"))
            art::SavePng(canvas, file);
        else
            art::SaveJpeg(canvas, file, 80);
        ++count;
    };
    // The seed affects only the pictures; texts, keys and categories depend on the index. Its
    // arithmetic is unsigned, so large seeds wrap around.
    for (int i = 0; i < PreviewCount; ++i)
        save(art::PaintPreview({Themes[i], _seed + i, _seed * 31 + i, "S" + std::to_string(i + 1)}, 128),
             PreviewKey(i));
    for (int i = 0; i < ScreenshotCount; ++i)
        save(art::PaintScreenshot({Themes[i], _seed + i, _seed * 17 + i, {}}, 320, 180), ScreenshotKey(i));
    for (int top = 0; top < TopCategories; ++top)
        save(art::PaintCategoryPicture({Themes[top], _seed + top, _seed * 7 + top, {}}, 128), CategoryPictureKey(top));
    fs::path file = PathOf(generationFolder, FileKey);
    fs::create_directories(file.parent_path());
    WriteFileBytes(file, "A sample add-on file shared by every add-on of a synthetic catalog.\n");
    // The lambda counted the pictures; the one added is the add-on file, 17 in all with the
    // present constants.
    return count + 1;
}

BuildReport BuildSyntheticCatalog(int addonCount, const fs::path& out, std::uint64_t seed, const BuildOptions& options,
                                  SyntheticTextLengths lengths) {
    BuildReport report;
    report.Destination = out / app::BucketData::AddonsFolderName;
    if (addonCount < 1) {
        report.Problems.Error({}, "a synthetic catalog needs at least one add-on");
        return report;
    }
    try {
        SyntheticCatalog catalog(addonCount, seed, lengths);
        // Declared before the writer, so when an exception unwinds the block the writer is
        // destroyed first and the partial folder is removed after it.
        StagedFolder staged(out, app::BucketData::AddonsFolderName);
        // The one added is the database, created just below; the search index is counted once it
        // is written.
        report.FileCount = catalog.WriteSharedFiles(staged.Path()) + 1;
        CatalogWriter writer(staged.Path() / FillFileNames::ObjectsListDataBaseFileName,
                             options.StatementsPerTransaction);
        for (const SyntheticCategory& category : catalog.Categories())
            writer.InsertCategory(category.Id, writer.InsertText(category.Title), category.PictureKey,
                                  category.ParentId);
        // Each add-on is generated, inserted and dropped before the next, so the generated data
        // held here does not grow with the count. Texts go in first because the add-on row needs
        // their ids, and the images, file and categories need the add-on's id.
        for (int index = 0; index < addonCount; ++index) {
            SyntheticAddon addon = catalog.Addon(index);
            int nameId = writer.InsertText(std::move(addon.Title));
            int descriptionId = writer.InsertText(std::move(addon.Description));
            int addonId = writer.InsertAddon(nameId, addon.PreviewKey, descriptionId, addon.Versions);
            writer.InsertAddonImages(addonId, std::move(addon.ImageKeys));
            writer.InsertAddonFile(addonId, addon.FileKey);
            writer.InsertAddonCategories(addonId, std::move(addon.CategoryIds));
        }
        // The rows must be complete before the search index is made from the database, and both
        // must be in the staged folder before Commit() moves it into place.
        writer.Finish();
        WriteSearchIndexBeside(staged.Path() / FillFileNames::ObjectsListDataBaseFileName);
        ++report.FileCount;
        staged.Commit();
        // Set only after Commit() returns, so a failed build never reports these counts or
        // success, though FileCount may already hold a number.
        report.AddonCount = addonCount;
        report.CategoryCount = static_cast<int>(catalog.Categories().size());
        report.Succeeded = true;
    } catch (const fs::filesystem_error& error) {
        // This handler has to stay ahead of the std::exception one, its base class, which would
        // otherwise catch the error and lose the path.
        report.Problems.Error(error.path1(), error.code().message());
    } catch (const std::exception& error) {
        report.Problems.Error({}, std::string("the catalog could not be written: ") + error.what());
    }
    return report;
}

}  // namespace catalog
