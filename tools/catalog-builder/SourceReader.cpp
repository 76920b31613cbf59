#include "SourceReader.h"

#include <algorithm>
#include <map>
#include <set>

#include "SourceFolder.h"
#include "SourceText.h"
#include "app/FillFileNames.h"

namespace catalog {
namespace fs = std::filesystem;
using app::FillFileNames;

namespace {

std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

void CheckKeySegment(const FolderEntry& entry, Diagnostics& diagnostics) {
    std::string problem = KeySegmentProblem(entry.Name);
    if (!problem.empty())
        diagnostics.Error(entry.Path, "this name cannot be part of an asset key: " + problem);
}

std::optional<SourcePicture> ReadPicture(const fs::path& file, Diagnostics& diagnostics) {
    PictureCheck check = CheckPicture(file);
    if (!check.Ok) {
        diagnostics.Error(file, check.Problem);
        return std::nullopt;
    }
    if (check.Format != FormatOfExtension(file.filename().string()))
        diagnostics.Warning(file, std::string("holds a ") + (check.Format == PictureFormat::Png ? "PNG" : "JPEG") +
                                      " picture under another extension; its key ends with " +
                                      KeyExtension(check.Format));
    return SourcePicture{file, check.Format};
}

// ---- categories ---------------------------------------------------------------------------

struct CategoryEntry {
    SourceCategory Category;
    std::optional<std::string> ParentName;
    fs::path ParentFile;
    int ParentLine = 0;
};

CategoryEntry ReadCategory(const FolderEntry& folder, Diagnostics& diagnostics) {
    CategoryEntry entry;
    entry.Category.Name = folder.Name;
    entry.Category.Folder = folder.Path;
    CheckKeySegment(folder, diagnostics);

    bool hasTitle = false;
    std::vector<fs::path> pictures;
    for (const FolderEntry& item : ListFolder(folder.Path, diagnostics)) {
        if (item.Name == FillFileNames::SourceCategoryLocalizationFileName && !item.IsFolder) {
            hasTitle = true;
            auto lines = ReadSourceLines(item.Path, diagnostics);
            if (!lines) continue;
            auto sections = ParseLocalizedEntries(*lines, item.Path, {}, diagnostics);
            if (auto title = RequireAllLocales(sections.front().Entries, item.Path, "the category's name", diagnostics))
                entry.Category.Title = *title;
        } else if (item.Name == FillFileNames::SourceParentCategoryFileName && !item.IsFolder) {
            auto lines = ReadSourceLines(item.Path, diagnostics);
            if (!lines || lines->empty()) continue;  // an empty file: a top-level category
            if (lines->size() > 1)
                diagnostics.Error(item.Path, (*lines)[1].Number,
                                  "a category has one parent: give its folder name on one line");
            entry.ParentName = lines->front().Text;
            entry.ParentFile = item.Path;
            entry.ParentLine = lines->front().Number;
        } else if (!item.IsFolder && HasPictureExtension(item.Name)) {
            pictures.push_back(item.Path);
        } else {
            diagnostics.Warning(item.Path, "is not part of a category; ignored");
        }
    }
    if (!hasTitle)
        diagnostics.Error(folder.Path, std::string("has no ") + FillFileNames::SourceCategoryLocalizationFileName +
                                           " (the category's name in every language)");
    if (pictures.size() > 1) {
        diagnostics.Error(folder.Path, "has " + std::to_string(pictures.size()) + " pictures; a category has one");
    } else if (pictures.empty()) {
        diagnostics.Warning(folder.Path, "has no picture; its card shows none");
    } else {
        entry.Category.Picture = ReadPicture(pictures.front(), diagnostics);
    }
    return entry;
}

// Checks the parents, then numbers the categories in tree order: each top-level category in
// folder order, followed by its subtree. Returns them in id order.
std::vector<SourceCategory> ResolveCategoryTree(std::vector<CategoryEntry> entries, Diagnostics& diagnostics) {
    std::map<std::string, std::size_t> byName;
    for (std::size_t i = 0; i < entries.size(); ++i) byName.emplace(entries[i].Category.Name, i);

    constexpr std::size_t None = static_cast<std::size_t>(-1);
    std::vector<std::size_t> parent(entries.size(), None);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const CategoryEntry& entry = entries[i];
        if (!entry.ParentName) continue;
        auto found = byName.find(*entry.ParentName);
        if (found == byName.end()) {
            diagnostics.Error(entry.ParentFile, entry.ParentLine,
                              "names the parent category " + Quoted(*entry.ParentName) + ", which does not exist");
            continue;
        }
        parent[i] = found->second;
    }

    // Walks up from each category; a walk that meets its own path has found a cycle. Each
    // cycle is reported once, at the member that comes first in folder order.
    enum class Mark { New, OnPath, Done };
    std::vector<Mark> marks(entries.size(), Mark::New);
    for (std::size_t start = 0; start < entries.size(); ++start) {
        std::vector<std::size_t> path;
        std::size_t at = start;
        while (at != None && marks[at] == Mark::New) {
            marks[at] = Mark::OnPath;
            path.push_back(at);
            at = parent[at];
        }
        if (at != None && marks[at] == Mark::OnPath) {
            auto begin = std::find(path.begin(), path.end(), at);
            std::vector<std::size_t> cycle(begin, path.end());
            std::size_t first = *std::min_element(cycle.begin(), cycle.end());
            std::string chain = Quoted(entries[first].Category.Name);
            for (std::size_t member = parent[first]; ; member = parent[member]) {
                chain += " -> " + Quoted(entries[member].Category.Name);
                if (member == first) break;
            }
            diagnostics.Error(entries[first].ParentFile, entries[first].ParentLine,
                              "the parent categories make a cycle: " + chain);
            for (std::size_t member : cycle) parent[member] = None;  // so the numbering below ends
        }
        for (std::size_t member : path) marks[member] = Mark::Done;
    }

    std::vector<std::vector<std::size_t>> children(entries.size());
    std::vector<std::size_t> roots;
    for (std::size_t i = 0; i < entries.size(); ++i) (parent[i] == None ? roots : children[parent[i]]).push_back(i);

    std::vector<SourceCategory> ordered;
    ordered.reserve(entries.size());
    std::vector<int> idOf(entries.size(), 0);
    std::vector<std::size_t> stack(roots.rbegin(), roots.rend());
    while (!stack.empty()) {
        std::size_t at = stack.back();
        stack.pop_back();
        idOf[at] = static_cast<int>(ordered.size()) + 1;
        SourceCategory category = std::move(entries[at].Category);
        category.Id = idOf[at];
        if (parent[at] != None) category.ParentId = idOf[parent[at]];
        ordered.push_back(std::move(category));
        stack.insert(stack.end(), children[at].rbegin(), children[at].rend());
    }
    return ordered;
}

// ---- add-ons ------------------------------------------------------------------------------

struct CategoryIndex {
    std::map<std::string, int> IdByName;
    std::map<int, std::optional<int>> ParentOf;
};

// The ids of the categories listed in `file` and of all their ancestors, ascending.
std::vector<int> ReadAddonCategories(const fs::path& file, const CategoryIndex& index, Diagnostics& diagnostics) {
    auto lines = ReadSourceLines(file, diagnostics);
    if (!lines) return {};
    std::set<int> ids;
    std::map<std::string, int> listedOn;
    for (const SourceLine& line : *lines) {
        auto [first, isNew] = listedOn.emplace(line.Text, line.Number);
        if (!isNew) {
            diagnostics.Warning(file, line.Number,
                                "lists " + Quoted(line.Text) + " again (first on line " + std::to_string(first->second) + ")");
            continue;
        }
        auto found = index.IdByName.find(line.Text);
        if (found == index.IdByName.end()) {
            diagnostics.Error(file, line.Number, "names the category " + Quoted(line.Text) + ", which does not exist");
            continue;
        }
        // The category and its ancestors; an id already present has its ancestors present too.
        std::optional<int> id = found->second;
        while (id && ids.insert(*id).second) id = index.ParentOf.at(*id);
    }
    return {ids.begin(), ids.end()};
}

std::optional<std::string> ReadVersions(const fs::path& file, Diagnostics& diagnostics) {
    auto lines = ReadSourceLines(file, diagnostics);
    if (!lines || lines->empty()) return std::nullopt;
    std::string versions;
    for (const SourceLine& line : *lines) {
        if (!versions.empty()) versions += ", ";
        versions += line.Text;
    }
    return versions;
}

void ReadDescription(const fs::path& file, SourceAddon& addon, Diagnostics& diagnostics) {
    auto lines = ReadSourceLines(file, diagnostics);
    if (!lines) return;
    auto sections = ParseLocalizedEntries(*lines, file, {"name", "description"}, diagnostics);
    const LocalizedSection* name = nullptr;
    const LocalizedSection* description = nullptr;
    for (const auto& section : sections) (section.Name == "name" ? name : description) = &section;

    if (!name) {
        diagnostics.Error(file, "has no [name] section (the add-on's name in every language)");
    } else if (auto title = RequireAllLocales(name->Entries, file, "the [name]", diagnostics)) {
        addon.Title = *title;
    }
    if (!description || !description->Entries.HasAnyText()) {
        diagnostics.Warning(file, "has no description; the add-on page shows an empty one");
    } else if (auto text = RequireAllLocales(description->Entries, file, "the [description]", diagnostics)) {
        addon.Description = *text;
    }
}

std::vector<SourcePicture> ReadScreenshots(const fs::path& folder, Diagnostics& diagnostics) {
    std::vector<SourcePicture> screenshots;
    int found = 0;
    for (const FolderEntry& item : ListFolder(folder, diagnostics)) {
        if (item.IsFolder) {
            diagnostics.Warning(item.Path, "is a folder among the screenshots; ignored");
            continue;
        }
        ++found;
        if (!HasPictureExtension(item.Name)) {
            diagnostics.Error(item.Path, "is not a PNG or JPEG picture (.png, .jpg or .jpeg)");
            continue;
        }
        if (auto picture = ReadPicture(item.Path, diagnostics)) screenshots.push_back(*picture);
    }
    if (found == 0)
        diagnostics.Error(folder, "holds no screenshots; the app cannot show an add-on without them");
    return screenshots;
}

SourceAddon ReadAddon(const FolderEntry& folder, const CategoryIndex& categories, Diagnostics& diagnostics) {
    SourceAddon addon;
    addon.Name = folder.Name;
    addon.Folder = folder.Path;
    CheckKeySegment(folder, diagnostics);

    bool hasDescription = false;
    bool hasVersions = false;
    bool categoryListFailed = false;
    bool hasScreenshots = false;
    std::vector<FolderEntry> previews;
    std::vector<FolderEntry> candidates;
    std::vector<FolderEntry> folders;
    for (const FolderEntry& item : ListFolder(folder.Path, diagnostics)) {
        if (item.IsFolder) {
            if (item.Name == FillFileNames::SourceScreenDirectoryName) {
                hasScreenshots = true;
                addon.Screenshots = ReadScreenshots(item.Path, diagnostics);
            } else {
                folders.push_back(item);
                diagnostics.Warning(item.Path, "is a folder inside an add-on; ignored");
            }
        } else if (item.Name == FillFileNames::SourceDescriptionFileName) {
            hasDescription = true;
            ReadDescription(item.Path, addon, diagnostics);
        } else if (item.Name == FillFileNames::SourceVersionsFileName) {
            hasVersions = true;
            addon.Versions = ReadVersions(item.Path, diagnostics);
            if (!addon.Versions)
                diagnostics.Warning(item.Path, "is empty; the add-on page shows no supported versions");
        } else if (item.Name == FillFileNames::SourceCategoriesFileName) {
            const int errorsBefore = diagnostics.ErrorCount();
            addon.CategoryIds = ReadAddonCategories(item.Path, categories, diagnostics);
            categoryListFailed = diagnostics.ErrorCount() > errorsBefore;
        } else if (HasPictureExtension(item.Name) &&
                   AsciiLower(PictureStem(item.Name)) == FillFileNames::PreviewImageName) {
            previews.push_back(item);
        } else if (AsciiLower(fs::path(item.Name).extension().string()) == ".txt") {
            // A misspelt description must not become the add-on's file.
            diagnostics.Warning(item.Path, "is not one of the text files of an add-on; ignored");
        } else {
            candidates.push_back(item);
        }
    }

    if (!hasDescription)
        diagnostics.Error(folder.Path, std::string("has no ") + FillFileNames::SourceDescriptionFileName +
                                           " (the add-on's name and description)");
    if (!hasVersions)
        diagnostics.Warning(folder.Path, std::string("has no ") + FillFileNames::SourceVersionsFileName +
                                             "; the add-on page shows no supported versions");
    if (addon.CategoryIds.empty() && !categoryListFailed)
        diagnostics.Warning(folder.Path, "is in no category; it shows only in the list of all add-ons");
    if (!hasScreenshots)
        diagnostics.Error(folder.Path, std::string("has no ") + FillFileNames::SourceScreenDirectoryName +
                                           " folder; the app cannot show an add-on without screenshots");

    const std::string previewName = std::string(FillFileNames::PreviewImageName);
    if (previews.empty()) {
        diagnostics.Error(folder.Path, "has no preview picture (" + previewName + ".png or " + previewName + ".jpg)");
    } else if (previews.size() > 1) {
        diagnostics.Error(folder.Path, "has " + std::to_string(previews.size()) + " preview pictures; keep one");
    } else if (auto preview = ReadPicture(previews.front().Path, diagnostics)) {
        addon.Preview = *preview;
    }

    if (candidates.empty()) {
        diagnostics.Error(folder.Path, folders.empty() ? "has no add-on file"
                                                       : "has no add-on file (a folder is not one: pack it into a file)");
    } else if (candidates.size() > 1) {
        std::string names;
        for (const auto& candidate : candidates) names += (names.empty() ? "" : ", ") + Quoted(candidate.Name);
        diagnostics.Error(folder.Path, "has several files that could be its add-on file (" + names + "); keep one");
    } else {
        CheckKeySegment(candidates.front(), diagnostics);
        addon.File = candidates.front().Path;
    }
    return addon;
}

}  // namespace

CatalogSource ReadCatalogSource(const fs::path& root, Diagnostics& diagnostics) {
    CatalogSource source;
    std::error_code error;
    if (!fs::is_directory(root, error)) {
        diagnostics.Error(root, "is not a folder of catalog source material");
        return source;
    }

    const fs::path categoriesFolder = root / FillFileNames::SourceCategoriesDirectoryName;
    std::vector<CategoryEntry> entries;
    if (fs::is_directory(categoriesFolder, error)) {
        for (const FolderEntry& folder : ListFolder(categoriesFolder, diagnostics)) {
            if (!folder.IsFolder) {
                diagnostics.Warning(folder.Path, "is not a category folder; ignored");
                continue;
            }
            entries.push_back(ReadCategory(folder, diagnostics));
        }
    } else {
        diagnostics.Warning(root, std::string("has no ") + FillFileNames::SourceCategoriesDirectoryName +
                                      " folder; the catalog has no categories");
    }
    source.Categories = ResolveCategoryTree(std::move(entries), diagnostics);

    CategoryIndex index;
    for (const SourceCategory& category : source.Categories) {
        index.IdByName.emplace(category.Name, category.Id);
        index.ParentOf.emplace(category.Id, category.ParentId);
    }

    const fs::path addonsFolder = root / FillFileNames::SourceAddonsDirectoryName;
    if (!fs::is_directory(addonsFolder, error)) {
        diagnostics.Error(root, std::string("has no ") + FillFileNames::SourceAddonsDirectoryName + " folder (the add-ons)");
        return source;
    }
    for (const FolderEntry& folder : ListFolder(addonsFolder, diagnostics)) {
        if (!folder.IsFolder) {
            diagnostics.Warning(folder.Path, "is not an add-on folder; ignored");
            continue;
        }
        source.Addons.push_back(ReadAddon(folder, index, diagnostics));
    }
    if (source.Addons.empty()) diagnostics.Error(addonsFolder, "holds no add-ons");

    std::set<int> used;
    for (const SourceAddon& addon : source.Addons) used.insert(addon.CategoryIds.begin(), addon.CategoryIds.end());
    for (const SourceCategory& category : source.Categories)
        if (!used.contains(category.Id))
            diagnostics.Warning(category.Folder, "has no add-ons; its list is empty");
    return source;
}

}  // namespace catalog
