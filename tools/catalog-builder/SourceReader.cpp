/*
 * Reads a folder of catalog source into a CatalogSource, reporting what is wrong or doubtful to
 * Diagnostics. ReadCatalogSource makes one Reader, which carries the root, the bounds, the report
 * and the place for kept files down to the other functions. Categories are read first and numbered
 * as a tree, because each add-on's list of category names is then turned into their ids. An error
 * seldom stops the reading, so that one run reports as much as it can; the result may therefore be
 * incomplete, and a caller has to ask the Diagnostics for errors before using it. Once there is an
 * error, no further files are kept.
 */
#include "SourceReader.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <span>

#include "FileBytes.h"
#include "Hints.h"
#include "SourceFiles.h"
#include "SourceFolder.h"
#include "SourceText.h"
#include "TextMarkupCheck.h"
#include "base/CatalogNameSlots.h"
#include "base/CatalogPictureSizes.h"
#include "base/FillFileNames.h"

namespace catalog {
namespace fs = std::filesystem;
using app::FillFileNames;

namespace {

// Changes the letters A to Z alone, whatever the locale, so the bytes of other UTF-8 characters
// pass through untouched.
std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

std::string QuotedList(const std::vector<std::string>& names) {
    std::string list;
    for (const auto& name : names) list += (list.empty() ? "" : ", ") + Quoted(name);
    return list;
}

std::vector<std::string> NamesOf(const std::vector<FolderEntry>& entries) {
    std::vector<std::string> names;
    names.reserve(entries.size());
    for (const auto& entry : entries) names.push_back(entry.Name);
    return names;
}

// ClosestName may find nothing near enough; the message then ends after the name that was not
// found.
std::string NoCategoryNamed(const std::string& name, const std::vector<std::string>& categories) {
    std::string message = "no category named " + Quoted(name);
    if (auto hint = ClosestName(name, categories)) message += "; there is " + Quoted(*hint);
    return message;
}

// Lower-cased and with its dot, so "Mod.ZIP" gives ".zip". A name without an extension gives an
// empty string, and so does one that merely starts with a dot, such as ".md".
std::string Extension(std::string_view name) { return AsciiLower(fs::path(name).extension().string()); }

// The files a maker keeps beside an add-on or a category: notes, licences, any .md or .txt.
bool IsMakersFile(std::string_view name) {
    // These names count with whatever extension, or with none.
    static const std::set<std::string> stems{"readme",  "license", "licence", "changelog", "changes",
                                             "copying", "authors", "credits", "notice"};
    const std::string lower = AsciiLower(name);
    const std::string extension = Extension(name);
    // The stem ends at the first dot, not the last: "LICENSE.en.html" gives "license". Without a
    // dot, find returns npos and substr takes the whole name. As any .txt file matches here,
    // callers test for the text files of the format first.
    return extension == ".md" || extension == ".txt" || stems.contains(lower.substr(0, lower.find('.')));
}

bool IsAddonFileName(std::string_view name) {
    const std::string extension = Extension(name);
    // The extension has been lower-cased, so an entry of AddonFileExtensions can match only if it
    // is written in lower case and with its dot.
    return std::find(AddonFileExtensions.begin(), AddonFileExtensions.end(), extension) != AddonFileExtensions.end();
}

std::string AddonExtensionList() {
    std::string list;
    for (auto extension : AddonFileExtensions) list += (list.empty() ? "" : ", ") + std::string(extension);
    return list;
}

// Everything the reader needs to hand down: where the source ends, its bounds, its report, and
// where the checked files are kept.
struct Reader {
    // The root as the caller gave it, not made canonical: paths from listings start with it, and
    // lexically_relative uses it to shorten them in messages.
    fs::path Root;
    const SourceLimits& Limits;
    // A reference, like SeenPictures, so functions that take a const Reader can still add to it.
    // What the references name has to outlive the Reader.
    Diagnostics& Problems;
    const SourceFiles& Files;
    KeptFiles* Kept;  // none when the source is only checked
    // The pictures read so far, by role and pixels: a copy of one is warned about.
    std::map<std::pair<int, std::uint64_t>, fs::path>& SeenPictures;

    std::vector<FolderEntry> List(const fs::path& folder) const { return ListFolder(folder, Root, Problems); }

    // Where to keep a checked file: nowhere once the build has failed, as it will write nothing.
    KeptFiles* Keeper() const { return Problems.HasErrors() ? nullptr : Kept; }

    // The meaningful lines of the text file `file`, read once (SourceLinesOf), or none after an
    // error.
    std::optional<std::vector<SourceLine>> ReadLines(const fs::path& file) const {
        // The file is opened once, and both the size check and the reading use that descriptor, so
        // a file swapped in between cannot get past the bound.
        OpenedFile opened = Files.Open(file);
        if (!opened.Ok()) {
            Problems.Error(file, opened.Problem);
            return std::nullopt;
        }
        FileBytes read;
        ReadRest(opened.Descriptor.Get(), opened.Size, Limits.TextFileMaxBytes, read);
        if (!read.Ok) {
            // The two failures share one message: the reason follows a prefix that tells a file
            // over the bound from one that could not be read.
            Problems.Error(file, (read.TooLarge ? "is too large a text file: " : "cannot be read: ") + read.Reason);
            return std::nullopt;
        }
        // Lines may have been reported as faulty by now and still be returned, so a caller that
        // must know compares the error count before and after.
        return SourceLinesOf(read.Bytes, file, Problems);
    }
};

// Reports and returns nothing: the caller goes on reading the entry, so its other problems show in
// the same run.
void CheckKeySegment(const FolderEntry& entry, Diagnostics& diagnostics) {
    std::string problem = KeySegmentProblem(entry.Name);
    if (!problem.empty()) diagnostics.Error(entry.Path, "this name cannot be part of an asset key: " + problem);
}

// ---- pictures -----------------------------------------------------------------------------

enum class PictureRole { Preview, Screenshot, CategoryPicture };

// The article is part of the name, as the messages put it straight into a sentence, such as "a
// preview should be square".
const char* RoleName(PictureRole role) {
    switch (role) {
        case PictureRole::Preview:
            return "a preview";
        case PictureRole::Screenshot:
            return "a screenshot";
        case PictureRole::CategoryPicture:
            return "a category picture";
    }
    // Reached only by a value outside the enumeration; the cases above return for each role.
    return "";
}

constexpr int PreviewMinSide = 128;
constexpr int ScreenshotMinSide = 128;
constexpr double SquareEnough = 0.02;       // the sides of a square picture may differ by this share
constexpr double MostlyTransparent = 0.75;  // share of pixels under half opacity
constexpr double MostlyOneColour = 0.98;    // share of pixels that look like the dominant colour
constexpr double ScreenshotMinAspect = 4.0 / 3.0;
constexpr double ScreenshotMaxAspect = 21.0 / 9.0;

// Rounds to whole per cent: 0.756 becomes "76 %". A share just over a bound can therefore be shown
// as the bound itself, as 0.752 is shown as "75 %".
std::string Percent(double share) { return std::to_string(std::lround(share * 100)) + " %"; }

// The box a picture of `role` is written into: its largest slot in the app.
PictureBox BoxOf(PictureRole role) {
    namespace sizes = app::CatalogPictureSizes;
    switch (role) {
        case PictureRole::Preview:
            return {sizes::PreviewSide, sizes::PreviewSide};
        case PictureRole::Screenshot:
            return {sizes::ScreenshotWidth, sizes::ScreenshotBoxHeight};
        case PictureRole::CategoryPicture:
            return {sizes::CategoryPictureSide, sizes::CategoryPictureSide};
    }
    return {};
}

// The warnings of the picture rules: what the app can show, but not well.
void CheckPictureLook(const fs::path& file, const PictureCheck& check, PictureRole role, Diagnostics& diagnostics) {
    // The start of each warning below, so a maker sees the picture's real size beside the advice.
    const std::string size = "is " + SizeText(check.Width, check.Height) + " pixels";
    if (role == PictureRole::Screenshot) {
        // The cast keeps the fraction: 1280 × 720 gives 1.78, where whole-number division would
        // give 1. The height must not be zero here; the function is called only for pictures that
        // passed ReadAndCheckPicture.
        const double aspect = static_cast<double>(check.Width) / check.Height;
        // A hundredth of slack, for sizes such as 1366 × 768.
        if (aspect < ScreenshotMinAspect - 0.01 || aspect > ScreenshotMaxAspect + 0.01) {
            char shown[16];
            std::snprintf(shown, sizeof shown, "%.2f", aspect);
            diagnostics.Warning(file, size + " (aspect " + shown +
                                          "); a screenshot should be landscape, from 4:3 to 21:9 "
                                          "(16:9, such as 1280 × 720, is best)");
        } else if (std::min(check.Width, check.Height) < ScreenshotMinSide) {
            // The aspect has passed by now, so the picture is wider than high and the smaller side
            // is its height. A picture that fails on aspect gets that warning alone.
            diagnostics.Warning(file, size + "; a screenshot should be at least " + std::to_string(ScreenshotMinSide) +
                                          " pixels high, or it shows blurred across the add-on page "
                                          "(1280 × 720 is best)");
        }
        // The rules below, on square sides and on empty or plain pictures, are for previews and
        // category pictures.
        return;
    }
    const int longer = std::max(check.Width, check.Height);
    // The allowed difference grows with the picture: 512 × 502 differs by 10, within 2 % of 512
    // (10.24), and counts as square; 256 × 250 differs by 6, over 5.12, and does not.
    const bool square = longer - std::min(check.Width, check.Height) <= SquareEnough * longer;
    const bool small = std::min(check.Width, check.Height) < PreviewMinSide;
    if (!square || small)
        diagnostics.Warning(file, size + "; " + RoleName(role) + " should be " + (square ? "" : "square") +
                                      (!square && small ? " and " : "") +
                                      (small ? "at least " + SizeText(PreviewMinSide, PreviewMinSide) : "") +
                                      " (256 × 256 to 512 × 512 is best)");
    // At most one of these two warnings is given. Transparency is tested first, so a picture that
    // is both nearly empty and of one colour is reported as transparent.
    if (check.Look.Transparent > MostlyTransparent) {
        diagnostics.Warning(file, size + ", " + Percent(check.Look.Transparent) + " of them transparent; " +
                                      RoleName(role) + " this empty is hard to see on its card");
    } else if (check.Look.DominantColour > MostlyOneColour) {
        diagnostics.Warning(file, size + ", " + Percent(check.Look.DominantColour) +
                                      " of them one colour on a light background; " + RoleName(role) +
                                      " this plain is hard to see on its card");
    }
}

// Opens the file, reads and checks it from that one descriptor, adds the warnings, and keeps the
// bytes last. Nothing is returned after an error in opening or checking; warnings alone still give
// a picture.
std::optional<SourcePicture> ReadPicture(const Reader& reader, const fs::path& file, PictureRole role) {
    const bool screenshot = role == PictureRole::Screenshot;
    // A category picture shares the bound of a preview.
    const int maxSide = screenshot ? reader.Limits.ScreenshotMaxSide : reader.Limits.PreviewMaxSide;
    OpenedFile opened = reader.Files.Open(file);
    if (!opened.Ok()) {
        reader.Problems.Error(file, opened.Problem);
        return std::nullopt;
    }
    std::string bytes;
    // Receives the file's bytes in `bytes`, so what is kept below is what was checked here and the
    // path is not read a second time. BoxOf gives the size the picture is wanted at.
    PictureCheck check = ReadAndCheckPicture(opened.Descriptor.Get(), opened.Size, bytes, maxSide,
                                             reader.Limits.PictureMaxBytes, LookAnalysis::Measure, BoxOf(role));
    if (!check.Ok) {
        // The role is named only for a picture over a bound, because the bound on its sides
        // depends on the role; other faults are the same for any picture.
        reader.Problems.Error(file, check.OverLimit ? check.Problem + " for " + RoleName(role) : check.Problem);
        return std::nullopt;
    }
    if (!check.DecoderWarning.empty())
        reader.Problems.Warning(file, "libpng warns: " + check.DecoderWarning +
                                          "; the app shows the picture anyway (saving it again from an image "
                                          "editor usually ends the warning)");
    // The format found in the content wins over the file name: a JPEG saved as "a.png" is warned
    // about and goes on as a JPEG.
    if (check.Format != FormatOfExtension(file.filename().string()))
        reader.Problems.Warning(file, std::string("holds a ") + (check.Format == PictureFormat::Png ? "PNG" : "JPEG") +
                                          " picture under another extension; its key ends with " +
                                          KeyExtension(check.Format));
    CheckPictureLook(file, check, role, reader.Problems);
    // emplace leaves an existing entry alone, so a third copy is also compared with the first file
    // and names it. The role is part of the key, hence a preview that repeats one of the
    // screenshots is not reported.
    auto [seen, first] = reader.SeenPictures.emplace(std::pair{static_cast<int>(role), check.PixelHash}, file);
    if (!first)
        reader.Problems.Warning(file, "shows the same picture as " +
                                          seen->second.lexically_relative(reader.Root).string() +
                                          "; the app would show it twice");
    SourcePicture picture{file, check.Format, {}};
    // Asked for here and not earlier, so that any error reported so far, in this or another file,
    // already counts. The scaled picture is kept when there is one, else the file's own bytes.
    // Without a keeper, Kept stays empty though the picture is returned.
    if (KeptFiles* kept = reader.Keeper()) picture.Kept = kept->Keep(check.Scaled.empty() ? bytes : check.Scaled);
    return picture;
}

// ---- texts --------------------------------------------------------------------------------

// Warns once per slot about the languages whose name the app ends in "…" there, even at the
// smallest size the slot's label shrinks to, at the line of the first of them.
void CheckNameFits(const LocalizedEntries& entries, const fs::path& file, std::string_view what,
                   std::span<const app::CatalogNameSlot> slots, Diagnostics& diagnostics) {
    // With no slots, the default of ReadText, nothing is measured; that is how descriptions pass
    // through.
    for (const app::CatalogNameSlot& slot : slots) {
        std::string cut;
        int line = 0;
        for (std::size_t locale = 0; locale < LocaleCount; ++locale) {
            // A language without text has nothing to cut; CompleteFromEnglish deals with it
            // afterwards.
            if (!entries.Texts[locale] || entries.Texts[locale]->empty()) continue;
            if (!app::IsCutInSlot(slot, *entries.Texts[locale])) continue;
            cut += (cut.empty() ? "" : ", ") + std::string(LocaleCodes[locale]);
            // Zero stands for no line yet, so the line of the first cut language is kept while
            // later ones only join the list.
            if (line == 0) line = entries.Lines[locale];
        }
        if (!cut.empty())
            diagnostics.Warning(file, line,
                                std::string(what) + " in " + cut + " does not fit " + std::string(slot.Where) +
                                    " even at its smallest size: the app cuts it short with \"…\" there");
    }
}

// `untranslated`, when given, receives the languages filled from English instead of a warning;
// a name is measured in the `nameSlots` the app shows it in.
std::optional<LocalizedText> ReadText(const Reader& reader, const LocalizedEntries& entries, const fs::path& file,
                                      std::string_view what, std::size_t maxLength, std::string* untranslated = nullptr,
                                      std::span<const app::CatalogNameSlot> nameSlots = {}) {
    // The checks run on the entries as the maker wrote them, before missing languages are filled
    // from English; otherwise one fault in the English text could be reported again for each
    // language it fills.
    CheckTextSize(entries, file, what, maxLength, reader.Limits, reader.Problems);
    CheckTextMarkup(entries, file, what, reader.Problems);
    // Entries that already had errors are not measured, which spares the maker advice about text
    // that has to be corrected anyway.
    if (!entries.HadErrors) CheckNameFits(entries, file, what, nameSlots, reader.Problems);
    return CompleteFromEnglish(entries, file, what, reader.Problems, untranslated);
}

// ---- categories ---------------------------------------------------------------------------

struct CategoryEntry {
    SourceCategory Category;
    // Kept as a name, since the parent's folder may come later in the listing; ResolveCategoryTree
    // looks it up once all the folders are read. Unset means top level.
    std::optional<std::string> ParentName;
    // Where the name was given, so that an unknown parent or a cycle, found only later, can still
    // be reported at its line.
    fs::path ParentFile;
    int ParentLine = 0;
};

// Sorts the folder's entries in one pass, then reports what is missing. The parent's name is
// recorded but not checked here. An entry is returned even after errors, so other categories and
// add-ons that name this one do not get a second, misleading error.
CategoryEntry ReadCategory(const Reader& reader, const FolderEntry& folder) {
    Diagnostics& diagnostics = reader.Problems;
    CategoryEntry entry;
    entry.Category.Name = folder.Name;
    entry.Category.Folder = folder.Path;
    CheckKeySegment(folder, diagnostics);

    bool hasTitle = false;
    // A refused entry may be the very file that seems to be missing, and it has been reported; so
    // with any of them, nothing is called missing.
    int refused = 0;
    std::vector<FolderEntry> pictures;
    for (const FolderEntry& item : reader.List(folder.Path)) {
        if (item.Refused) {
            ++refused;
        } else if (item.Name == FillFileNames::SourceCategoryLocalizationFileName && !item.IsFolder) {
            // Set before the file is read: a file that is there but fails gets its own error, and
            // not "has no" as well.
            hasTitle = true;
            auto lines = reader.ReadLines(item.Path);
            if (!lines) continue;
            // No section names are passed, so the whole file is one set of entries, taken from the
            // first section. The parser has to return at least one section even for an empty file,
            // or front() would be undefined.
            auto sections = ParseLocalizedEntries(*lines, item.Path, {}, diagnostics);
            if (auto title = ReadText(reader, sections.front().Entries, item.Path, "the category's name",
                                      reader.Limits.NameMaxLength, nullptr, app::CategoryNameSlots()))
                entry.Category.Title = *title;
        } else if (item.Name == FillFileNames::SourceParentCategoryFileName && !item.IsFolder) {
            auto lines = reader.ReadLines(item.Path);
            if (!lines || lines->empty()) continue;  // an empty file: a top-level category
            // This is an error, but the first line is still used as the parent, so the check of
            // the tree can go on.
            if (lines->size() > 1)
                diagnostics.Error(item.Path, (*lines)[1].Number,
                                  "a category has one parent: give its folder name on one line");
            entry.ParentName = lines->front().Text;
            entry.ParentFile = item.Path;
            entry.ParentLine = lines->front().Number;
        } else if (!item.IsFolder && HasPictureExtension(item.Name)) {
            // Collected first and read after the loop, because only the full count tells whether
            // there is a single one.
            pictures.push_back(item);
        } else if (!item.IsFolder && IsMakersFile(item.Name)) {
            diagnostics.Note(item.Path, "is not part of the catalog; ignored");
        } else {
            diagnostics.Warning(item.Path, "is not part of a category; ignored");
        }
    }
    if (!hasTitle && refused == 0)
        diagnostics.Error(folder.Path, std::string("has no ") + FillFileNames::SourceCategoryLocalizationFileName +
                                           " (the category's name)");
    if (pictures.size() > 1) {
        // None of them is read: which one is meant cannot be told, and warnings about their looks
        // would only add noise.
        diagnostics.Error(folder.Path, "has " + std::to_string(pictures.size()) + " pictures (" +
                                           QuotedList(NamesOf(pictures)) + "); a category has one");
    } else if (pictures.empty()) {
        if (refused == 0) diagnostics.Warning(folder.Path, "has no picture; its card shows none");
    } else {
        entry.Category.Picture = ReadPicture(reader, pictures.front().Path, PictureRole::CategoryPicture);
    }
    return entry;
}

// Checks the parents, then numbers the categories in tree order: each top-level category in
// folder order, followed by its subtree. Returns them in id order.
std::vector<SourceCategory> ResolveCategoryTree(std::vector<CategoryEntry> entries, Diagnostics& diagnostics) {
    // Maps a folder name to its place in `entries`; from here on categories are handled by that
    // index, which follows the folder order.
    std::map<std::string, std::size_t> byName;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        byName.emplace(entries[i].Category.Name, i);
        names.push_back(entries[i].Category.Name);
    }

    // Marks a category without a parent. It cannot clash with an index, as no vector can hold that
    // many entries.
    constexpr std::size_t None = static_cast<std::size_t>(-1);
    std::vector<std::size_t> parent(entries.size(), None);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const CategoryEntry& entry = entries[i];
        if (!entry.ParentName) continue;
        auto found = byName.find(*entry.ParentName);
        if (found == byName.end()) {
            diagnostics.Error(entry.ParentFile, entry.ParentLine, NoCategoryNamed(*entry.ParentName, names));
            // The category stays at the top level, so it is still numbered and add-ons that list
            // it still find it.
            continue;
        }
        parent[i] = found->second;
    }

    // Walks up from each category; a walk that meets its own path has found a cycle. Each
    // cycle is reported once, at the member that comes first in folder order.
    enum class Mark { New, OnPath, Done };
    // New has not been visited, OnPath belongs to the walk now going on, and Done to an earlier
    // walk. Since a walk enters only New categories, each is entered once and the total work grows
    // with their number, not with the depth of the tree.
    std::vector<Mark> marks(entries.size(), Mark::New);
    for (std::size_t start = 0; start < entries.size(); ++start) {
        std::vector<std::size_t> path;
        std::size_t at = start;
        while (at != None && marks[at] == Mark::New) {
            marks[at] = Mark::OnPath;
            path.push_back(at);
            at = parent[at];
        }
        // A walk can stop in three ways: at the top, at a Done category, whose way up has been
        // examined already, or at one still OnPath. The last can only be from this same walk,
        // which means a cycle.
        if (at != None && marks[at] == Mark::OnPath) {
            // The path may begin with categories that merely lead into the cycle. If A has parent
            // B, B has C and C has B, the path is A, B, C and the walk stops at B; the cycle is B,
            // C, and A is left out.
            auto begin = std::find(path.begin(), path.end(), at);
            std::vector<std::size_t> cycle(begin, path.end());
            std::size_t first = *std::min_element(cycle.begin(), cycle.end());
            std::string chain = Quoted(entries[first].Category.Name);
            // Follows the parents from the first member until it comes round again, which gives
            // "B" -> "C" -> "B" for that example. A category that names itself gives "A" -> "A".
            // The parents must still be intact here, so they are cut only after the message.
            for (std::size_t member = parent[first];; member = parent[member]) {
                chain += " -> " + Quoted(entries[member].Category.Name);
                if (member == first) break;
            }
            diagnostics.Error(entries[first].ParentFile, entries[first].ParentLine,
                              "the parent categories make a cycle: " + chain);
            // All members become top-level categories. Left linked, none of them could be reached
            // from a root, and they would be missing from the result. A category that leads into
            // the cycle keeps its parent.
            for (std::size_t member : cycle) parent[member] = None;  // so the numbering below ends
        }
        // Has to come before the next walk starts, which would otherwise take these marks for its
        // own path and see a cycle that is not there.
        for (std::size_t member : path) marks[member] = Mark::Done;
    }

    std::vector<std::vector<std::size_t>> children(entries.size());
    std::vector<std::size_t> roots;
    // The indices are taken in ascending order, so the roots and each list of children stay in
    // folder order.
    for (std::size_t i = 0; i < entries.size(); ++i) (parent[i] == None ? roots : children[parent[i]]).push_back(i);

    std::vector<SourceCategory> ordered;
    ordered.reserve(entries.size());
    std::vector<int> idOf(entries.size(), 0);
    // Filled in reverse, since the stack is taken from its end: the first root has to lie on top.
    std::vector<std::size_t> stack(roots.rbegin(), roots.rend());
    while (!stack.empty()) {
        std::size_t at = stack.back();
        stack.pop_back();
        // Ids start at 1 and equal the place in `ordered` plus one. With roots A and D, and B and
        // C below A, the stack gives A 1, B 2, C 3, D 4.
        idOf[at] = static_cast<int>(ordered.size()) + 1;
        // Moving the category out is fine because each index comes off the stack once; only its
        // entry in `parent` is used afterwards.
        SourceCategory category = std::move(entries[at].Category);
        category.Id = idOf[at];
        // A category is pushed only when its parent is taken off, so the parent's id is set by
        // now.
        if (parent[at] != None) category.ParentId = idOf[parent[at]];
        ordered.push_back(std::move(category));
        stack.insert(stack.end(), children[at].rbegin(), children[at].rend());
    }
    return ordered;
}

// ---- add-ons ------------------------------------------------------------------------------

struct CategoryIndex {
    // Names as the add-ons' lists write them, matched exactly, letter case included.
    std::map<std::string, int> IdByName;
    // Holds an entry for each id, with no value for a top-level category; the walk up through the
    // ancestors relies on finding every id it meets.
    std::map<int, std::optional<int>> ParentOf;
    // The names to search for a near match when a listed name is unknown.
    std::vector<std::string> Names;
};

// The ids of the categories listed in `file` and of all their ancestors, ascending.
std::vector<int> ReadAddonCategories(const Reader& reader, const fs::path& file, const CategoryIndex& index) {
    Diagnostics& diagnostics = reader.Problems;
    auto lines = reader.ReadLines(file);
    // The error is reported already; the empty result alone does not say so, which is why
    // ReadAddon compares error counts.
    if (!lines) return {};
    std::set<int> ids;
    std::map<std::string, int> listedOn;
    for (const SourceLine& line : *lines) {
        // Remembers the line of the first mention, and does so for unknown names too: a misspelt
        // name listed twice gives one error and one warning.
        auto [first, isNew] = listedOn.emplace(line.Text, line.Number);
        if (!isNew) {
            diagnostics.Warning(
                file, line.Number,
                "lists " + Quoted(line.Text) + " again (first on line " + std::to_string(first->second) + ")");
            continue;
        }
        auto found = index.IdByName.find(line.Text);
        if (found == index.IdByName.end()) {
            diagnostics.Error(file, line.Number, NoCategoryNamed(line.Text, index.Names));
            continue;
        }
        // The category and its ancestors; an id already present has its ancestors present too.
        std::optional<int> id = found->second;
        while (id && ids.insert(*id).second) id = index.ParentOf.at(*id);
    }
    // The set gives the ids in ascending order and without repeats, however the file orders the
    // names.
    return {ids.begin(), ids.end()};
}

std::optional<std::string> ReadVersions(const Reader& reader, const fs::path& file) {
    auto lines = reader.ReadLines(file);
    // A file that failed and one without meaningful lines give the same result; the caller tells
    // them apart by whether an error was added.
    if (!lines || lines->empty()) return std::nullopt;
    std::string versions;
    for (const SourceLine& line : *lines) {
        // Two lines, 1.0 and 1.1, become "1.0, 1.1". They are joined before the markup check,
        // which therefore sees the text as a whole.
        if (!versions.empty()) versions += ", ";
        versions += line.Text;
    }
    CheckTextMarkup(versions, file, "the versions", reader.Problems);
    return versions;
}

// Fills in the add-on's title and description. The two are handled apart, so a fault in one does
// not keep the other from being read and checked.
void ReadDescription(const Reader& reader, const fs::path& file, SourceAddon& addon) {
    Diagnostics& diagnostics = reader.Problems;
    auto lines = reader.ReadLines(file);
    if (!lines) return;
    // The parser returns its sections whether or not it met errors, so a rise in the count is how
    // a failed parse is known.
    const int errorsBefore = diagnostics.ErrorCount();
    auto sections = ParseLocalizedEntries(*lines, file, {"name", "description"}, diagnostics);
    const bool parseFailed = diagnostics.ErrorCount() > errorsBefore;
    const LocalizedSection* name = nullptr;
    const LocalizedSection* description = nullptr;
    // The pointers refer into `sections`, which has to stay unchanged while they are used.
    // Whatever is not "name" is taken as the description, which holds because only these two
    // section names are given to the parser.
    for (const auto& section : sections) (section.Name == "name" ? name : description) = &section;

    // The languages either text lacks make one warning for the add-on.
    std::string nameUntranslated;
    std::string descriptionUntranslated;
    if (!name) {
        // A misspelt header has been reported already, and the build fails.
        if (!parseFailed) diagnostics.Error(file, "has no [name] section (the add-on's name)");
    } else if (auto title = ReadText(reader, name->Entries, file, "the [name]", reader.Limits.NameMaxLength,
                                     &nameUntranslated, app::AddonNameSlots())) {
        addon.Title = *title;
    }
    // A missing description, or one without text in any language, is only a warning, while a
    // missing name is an error. After a failed parse neither is called missing, as the section may
    // be there under a bad header.
    if (!description || !description->Entries.HasAnyText()) {
        if (!parseFailed) diagnostics.Warning(file, "has no description; the add-on page shows an empty one");
    } else if (auto text = ReadText(reader, description->Entries, file, "the [description]",
                                    reader.Limits.DescriptionMaxLength, &descriptionUntranslated)) {
        addon.Description = *text;
    }
    std::string untranslated;
    // Equal lists make one short sentence: if both lack "de, fr", those are named once. Different
    // lists are given separately, and a list that is empty is left out.
    if (!nameUntranslated.empty() && nameUntranslated == descriptionUntranslated)
        untranslated = "the [name] and the [description] have no text in " + nameUntranslated;
    else if (!nameUntranslated.empty() && !descriptionUntranslated.empty())
        untranslated = "the [name] has no text in " + nameUntranslated + " and the [description] none in " +
                       descriptionUntranslated;
    else if (!nameUntranslated.empty())
        untranslated = "the [name] has no text in " + nameUntranslated;
    else if (!descriptionUntranslated.empty())
        untranslated = "the [description] has no text in " + descriptionUntranslated;
    if (!untranslated.empty()) diagnostics.Warning(file, untranslated + "; the English text is shown there");
}

std::vector<SourcePicture> ReadScreenshots(const Reader& reader, const fs::path& folder) {
    Diagnostics& diagnostics = reader.Problems;
    std::vector<SourcePicture> screenshots;
    // Counts what was meant as a screenshot, even when it was refused or is no picture. Those have
    // errors of their own, so only a folder with nothing but subfolders, or nothing at all, is
    // reported as holding none.
    int found = 0;
    for (const FolderEntry& item : reader.List(folder)) {
        if (item.Refused) {
            ++found;
            continue;
        }
        if (item.IsFolder) {
            diagnostics.Warning(item.Path, "is a folder among the screenshots; ignored");
            continue;
        }
        ++found;
        if (!HasPictureExtension(item.Name)) {
            diagnostics.Error(item.Path, "is not a PNG or JPEG picture (.png, .jpg or .jpeg)");
            continue;
        }
        // A picture that fails is left out and the loop goes on, so the list keeps the natural
        // order of the names and one run reports all the faulty ones.
        if (auto picture = ReadPicture(reader, item.Path, PictureRole::Screenshot)) screenshots.push_back(*picture);
    }
    if (found == 0) diagnostics.Error(folder, "holds no screenshots; the app cannot show an add-on without them");
    return screenshots;
}

// " (there is описание.txt: names are matched exactly, letter case included)" when the folder
// holds a file whose name is close to `expected`, else nothing.
std::string MisspeltHint(std::string_view expected, const std::vector<std::string>& others) {
    // Looks only among the names passed in, so a misspelt file is found only if the caller put it
    // in that list.
    auto close = ClosestName(expected, others);
    if (!close) return {};
    return " (there is " + Quoted(*close) + ": names are matched exactly, letter case included)";
}

// Sorts the folder's entries into kinds, reading the files of the format as they come, then
// reports what is missing or doubled, and last picks, opens and keeps the add-on file. The order
// of the tests in the loop matters: the format's own names come before the makers' files, which
// take in any .txt, and the add-on extensions come before both of the leftover groups.
SourceAddon ReadAddon(const Reader& reader, const FolderEntry& folder, const CategoryIndex& categories) {
    Diagnostics& diagnostics = reader.Problems;
    SourceAddon addon;
    addon.Name = folder.Name;
    addon.Folder = folder.Path;
    CheckKeySegment(folder, diagnostics);

    bool hasDescription = false;
    bool hasVersions = false;
    bool hasCategoryList = false;
    // Tells a list that could not be used from one that is truly empty; only the second deserves
    // the warning that the add-on is in no category.
    bool categoryListFailed = false;
    bool hasScreenshots = false;
    std::vector<FolderEntry> previews;
    std::vector<FolderEntry> addonFiles;   // with an extension of AddonFileExtensions
    std::vector<FolderEntry> otherFiles;   // anything else that is not a file of the format
    std::vector<FolderEntry> makersFiles;  // README, LICENSE, notes: ignored with a note
    std::vector<FolderEntry> folders;
    int refused = 0;  // reported already; nothing is reported missing in their wake
    for (const FolderEntry& item : reader.List(folder.Path)) {
        if (item.Refused) {
            ++refused;
        } else if (item.IsFolder) {
            if (item.Name == FillFileNames::SourceScreenDirectoryName) {
                // Set by the folder's being there; ReadScreenshots reports for itself if nothing
                // usable is in it.
                hasScreenshots = true;
                addon.Screenshots = ReadScreenshots(reader, item.Path);
            } else {
                folders.push_back(item);
            }
        } else if (item.Name == FillFileNames::SourceDescriptionFileName) {
            hasDescription = true;
            ReadDescription(reader, item.Path, addon);
        } else if (item.Name == FillFileNames::SourceVersionsFileName) {
            hasVersions = true;
            // The count before the reading shows afterwards whether an empty result comes from an
            // error, already reported, or from a file with nothing in it.
            const int errorsBefore = diagnostics.ErrorCount();
            addon.Versions = ReadVersions(reader, item.Path);
            if (!addon.Versions && diagnostics.ErrorCount() == errorsBefore)
                diagnostics.Warning(item.Path, "is empty; the add-on page shows no supported versions");
        } else if (item.Name == FillFileNames::SourceCategoriesFileName) {
            hasCategoryList = true;
            const int errorsBefore = diagnostics.ErrorCount();
            addon.CategoryIds = ReadAddonCategories(reader, item.Path, categories);
            categoryListFailed = diagnostics.ErrorCount() > errorsBefore;
        } else if (HasPictureExtension(item.Name) &&
                   AsciiLower(PictureStem(item.Name)) == FillFileNames::PreviewImageName) {
            // Only the stem is compared without regard to letter case, and several can match, such
            // as one .png and one .jpg; the count is judged after the loop.
            previews.push_back(item);
        } else if (IsAddonFileName(item.Name)) {
            addonFiles.push_back(item);
        } else if (IsMakersFile(item.Name)) {
            makersFiles.push_back(item);
        } else {
            // Kept for the choice of the add-on file below: what these files mean depends on
            // whether a file with a known extension exists.
            otherFiles.push_back(item);
        }
    }

    // A misspelt text file of the format is named in the message about the missing one, and
    // gets no note of its own.
    std::vector<std::string> makersNames = NamesOf(makersFiles);
    auto missing = [&](const char* expected) {
        std::string hint = MisspeltHint(expected, makersNames);
        if (!hint.empty()) {
            auto close = ClosestName(expected, makersNames);
            // Each file is offered as a hint once. Without this, one misspelt name could be
            // suggested for two missing files, and the loop over makersFiles below would also note
            // it as ignored. The calls run in the order description, versions, categories, so the
            // earlier one gets the file.
            makersNames.erase(std::find(makersNames.begin(), makersNames.end(), *close));
        }
        return hint;
    };
    if (!hasDescription && refused == 0)
        diagnostics.Error(folder.Path, std::string("has no ") + FillFileNames::SourceDescriptionFileName +
                                           " (the add-on's name and description)" +
                                           missing(FillFileNames::SourceDescriptionFileName));
    if (!hasVersions)
        diagnostics.Warning(folder.Path, std::string("has no ") + FillFileNames::SourceVersionsFileName +
                                             "; the add-on page shows no supported versions" +
                                             missing(FillFileNames::SourceVersionsFileName));
    if (!hasCategoryList) {
        diagnostics.Warning(folder.Path, "is in no category; it shows only in the list of all add-ons" +
                                             missing(FillFileNames::SourceCategoriesFileName));
    } else if (addon.CategoryIds.empty() && !categoryListFailed) {
        // The file is there and was read without an error, but lists nothing; no misspelt name is
        // looked for in that case.
        diagnostics.Warning(folder.Path, "is in no category; it shows only in the list of all add-ons");
    }
    for (const FolderEntry& item : makersFiles)
        if (std::find(makersNames.begin(), makersNames.end(), item.Name) != makersNames.end())
            diagnostics.Note(item.Path, "is not part of the catalog; ignored");
    if (!hasScreenshots && refused == 0)
        diagnostics.Error(folder.Path, std::string("has no ") + FillFileNames::SourceScreenDirectoryName +
                                           " folder; the app cannot show an add-on without screenshots");

    const std::string previewName = std::string(FillFileNames::PreviewImageName);
    if (previews.empty()) {
        if (refused == 0)
            diagnostics.Error(folder.Path,
                              "has no preview picture (" + previewName + ".png or " + previewName + ".jpg)");
    } else if (previews.size() > 1) {
        // As with category pictures, none is read when there are several.
        diagnostics.Error(folder.Path, "has " + std::to_string(previews.size()) + " preview pictures (" +
                                           QuotedList(NamesOf(previews)) + "); keep one");
    } else if (auto preview = ReadPicture(reader, previews.front().Path, PictureRole::Preview)) {
        addon.Preview = *preview;
    }

    // The add-on file is the one with an extension of the format. A source of the time before
    // the list, whose one other file is its add-on file, still builds.
    std::optional<FolderEntry> file;
    // A single file with a known extension settles the choice, and the other files are only
    // ignored with a warning. Several of them are an error, and `file` stays empty, so nothing is
    // opened or kept.
    if (addonFiles.size() == 1) {
        file = addonFiles.front();
        for (const FolderEntry& item : otherFiles) diagnostics.Warning(item.Path, "is not part of an add-on; ignored");
    } else if (addonFiles.size() > 1) {
        diagnostics.Error(folder.Path, "has several add-on files (" + QuotedList(NamesOf(addonFiles)) + "); keep one");
    } else if (otherFiles.size() == 1) {
        // Reached only when no file has a known extension.
        file = otherFiles.front();
        diagnostics.Warning(file->Path, "is taken as the add-on file, though its extension is none of " +
                                            AddonExtensionList() +
                                            "; the game may not take it (pack the add-on into one of these)");
    } else if (otherFiles.size() > 1) {
        diagnostics.Error(folder.Path, "has no add-on file (one ending in " + AddonExtensionList() +
                                           "), and several files that could be one (" +
                                           QuotedList(NamesOf(otherFiles)) + "); keep one");
    } else if (refused == 0) {
        // Folders lying in the add-on earn an extra hint, as an unpacked add-on is a likely reason
        // for the missing file.
        diagnostics.Error(folder.Path, "has no add-on file (one ending in " + AddonExtensionList() + ")" +
                                           (folders.empty() ? "" : "; a folder is not one: pack it into a file"));
    }
    for (const FolderEntry& item : folders) diagnostics.Warning(item.Path, "is a folder inside an add-on; ignored");
    if (file) {
        // The file's name, like the folder's, becomes part of an asset key.
        CheckKeySegment(*file, diagnostics);
        addon.File = file->Path;
        // Opened even when nothing will be kept, so that a run that only checks the source still
        // reports a file that cannot be opened or is of the wrong type.
        OpenedFile opened = reader.Files.Open(file->Path);
        if (!opened.Ok()) {
            diagnostics.Error(file->Path, opened.Problem);
        } else if (KeptFiles* kept = reader.Keeper()) {
            std::string problem;
            // Nothing has been read from the descriptor yet, so the start is empty and the whole
            // file is copied. It goes over in pieces, without being held in memory, and no bound
            // on its size is applied here.
            addon.KeptFile = kept->KeepRest(opened.Descriptor.Get(), {}, problem);
            // An empty path is the sign that reading failed; a failure to write is thrown instead
            // and leaves this function.
            if (addon.KeptFile.empty()) diagnostics.Error(file->Path, "cannot be read: " + problem);
        }
    }
    return addon;
}

// True when the source is laid out for painted pictures (an art.txt at its top) that have not
// been painted: no add-on has a preview or a screenshot folder.
bool PicturesAreUnpainted(const Reader& reader, const fs::path& addonsFolder) {
    std::error_code error;
    if (!fs::is_regular_file(reader.Root / "art.txt", error)) return false;
    // A throwaway report: the same folders are listed again for the real reading, and their
    // problems would otherwise show twice.
    Diagnostics ignored;
    bool anyAddon = false;
    for (const FolderEntry& folder : ListFolder(addonsFolder, reader.Root, ignored)) {
        if (!folder.IsFolder || folder.Refused) continue;
        anyAddon = true;
        if (fs::exists(folder.Path / FillFileNames::SourceScreenDirectoryName, error)) return false;
        // One picture file of any name in any add-on is enough to count the source as painted, and
        // the ordinary messages then tell what else is missing.
        for (const FolderEntry& item : ListFolder(folder.Path, reader.Root, ignored))
            if (HasPictureExtension(item.Name)) return false;
    }
    // Without any add-on folder the answer is no, so the source goes on to the plain error that it
    // holds no add-ons.
    return anyAddon;
}

// Refused means an error was reported already, so the caller stays silent. Missing is left to the
// caller, as it is an error for the add-ons but only a warning for the categories.
enum class TopFolder { Present, Missing, Refused };

// A folder of the source's top level, when it is one and stays inside the source.
TopFolder FindTopFolder(const Reader& reader, const fs::path& folder) {
    fs::path target;
    // Asked first, because is_directory follows links and would accept a folder outside the
    // source.
    if (LeadsOutOf(folder, reader.Root, target)) {
        reader.Problems.Error(folder, "is a symbolic link that leads out of the source (to " + target.string() +
                                          "); only files inside the source are read");
        return TopFolder::Refused;
    }
    std::error_code error;
    return fs::is_directory(folder, error) ? TopFolder::Present : TopFolder::Missing;
}

}  // namespace

// Returns what could be read, which may be an empty or partial source; success is known only from
// `diagnostics`. With `kept` null the same checks run, but no bytes are stored.
CatalogSource ReadCatalogSource(const fs::path& root, Diagnostics& diagnostics, const SourceLimits& limits,
                                KeptFiles* kept) {
    CatalogSource source;
    std::error_code error;
    if (!fs::is_directory(root, error)) {
        diagnostics.Error(root, "is not a folder of catalog source material");
        return source;
    }
    // The constructor can throw, and the object is needed beyond the try block; the optional lets
    // it be built inside and used after.
    std::optional<SourceFiles> files;
    try {
        files.emplace(root);
    } catch (const fs::filesystem_error& failure) {
        diagnostics.Error(root, "cannot be read: " + failure.code().message());
        return source;
    }
    // Shared by the whole run, so a picture copied from one add-on to another is noticed too.
    std::map<std::pair<int, std::uint64_t>, fs::path> seenPictures;
    const Reader reader{root, limits, diagnostics, *files, kept, seenPictures};

    const fs::path addonsFolder = root / FillFileNames::SourceAddonsDirectoryName;
    const TopFolder addons = FindTopFolder(reader, addonsFolder);
    // Tested before anything else is read: an unpainted source would otherwise give errors for
    // missing previews and screenshots in each add-on, and hide the one step that helps.
    if (addons == TopFolder::Present && PicturesAreUnpainted(reader, addonsFolder)) {
        diagnostics.Error(root / "art.txt",
                          "the pictures of this source are painted from art.txt and are not painted yet: run "
                          "\"catalog-art " +
                              (root / "art.txt").string() +
                              " PICTURES\", copy PICTURES over a copy of this folder and build that copy "
                              "(docs/catalog-format.md, \"The default catalog's pictures\")");
        return source;
    }

    const fs::path categoriesFolder = root / FillFileNames::SourceCategoriesDirectoryName;
    std::vector<CategoryEntry> entries;
    const TopFolder categories = FindTopFolder(reader, categoriesFolder);
    if (categories == TopFolder::Present) {
        for (const FolderEntry& folder : reader.List(categoriesFolder)) {
            // ListFolder has reported it already.
            if (folder.Refused) continue;
            if (!folder.IsFolder) {
                diagnostics.Warning(folder.Path, "is not a category folder; ignored");
                continue;
            }
            entries.push_back(ReadCategory(reader, folder));
        }
    } else if (categories == TopFolder::Missing) {
        diagnostics.Warning(root, std::string("has no ") + FillFileNames::SourceCategoriesDirectoryName +
                                      " folder; the catalog has no categories");
    }
    // Runs once all folders are read, as a parent may be listed after its child. With no entries
    // it returns an empty list, and the add-ons are still read.
    source.Categories = ResolveCategoryTree(std::move(entries), diagnostics);

    // Built from the numbered categories, so it holds final ids, and parents as they stand after
    // cycles were cut.
    CategoryIndex index;
    for (const SourceCategory& category : source.Categories) {
        index.IdByName.emplace(category.Name, category.Id);
        index.ParentOf.emplace(category.Id, category.ParentId);
        index.Names.push_back(category.Name);
    }

    if (addons != TopFolder::Present) {
        if (addons == TopFolder::Missing)
            diagnostics.Error(
                root, std::string("has no ") + FillFileNames::SourceAddonsDirectoryName + " folder (the add-ons)");
        // The categories read so far are returned as well, though a source without add-ons has an
        // error or was refused.
        return source;
    }
    bool refused = false;
    for (const FolderEntry& folder : reader.List(addonsFolder)) {
        // Remembered so that a folder whose entries were all refused is not also said to hold no
        // add-ons.
        refused = refused || folder.Refused;
        if (folder.Refused) continue;
        if (!folder.IsFolder) {
            diagnostics.Warning(folder.Path, "is not an add-on folder; ignored");
            continue;
        }
        source.Addons.push_back(ReadAddon(reader, folder, index));
    }
    if (source.Addons.empty() && !refused) diagnostics.Error(addonsFolder, "holds no add-ons");

    std::set<int> used;
    // The ids of an add-on include the ancestors of its categories, so a category whose add-ons
    // all sit in its subcategories counts as used and gets no warning below.
    for (const SourceAddon& addon : source.Addons) used.insert(addon.CategoryIds.begin(), addon.CategoryIds.end());
    for (const SourceCategory& category : source.Categories)
        if (!used.contains(category.Id)) diagnostics.Warning(category.Folder, "has no add-ons; its list is empty");
    return source;
}

}  // namespace catalog
