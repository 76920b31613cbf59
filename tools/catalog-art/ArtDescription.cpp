/*
 * Turns a text description of catalog pictures into picture files. The parser goes through the
 * text line by line, collects errors instead of stopping at the first, and keeps the entries that
 * pass its checks. The generator turns each picture into one independent job and lets several
 * threads take jobs from a shared list. Seeds come from the description's seed, the folder name
 * and a picture number, so neither the thread count nor the order of the lines changes a picture.
 */
#include "ArtDescription.h"

#include <SDL_image.h>

#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "ImageFiles.h"
#include "Random.h"
#include "Scenes.h"
#include "base/FillFileNames.h"

namespace art {
namespace fs = std::filesystem;
namespace {

// Also strips the carriage return that getline leaves at the end of a Windows line. The early
// return is needed because substr would throw when nothing but blanks is found.
std::string Trim(const std::string& text) {
    std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// An empty field between two bars is kept, but nothing follows a closing bar: "a | b |" gives two
// fields. Text that is not empty gives at least one field, which the parser relies on when it
// reads fields[0].
std::vector<std::string> SplitFields(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream stream(line);
    std::string field;
    while (std::getline(stream, field, '|')) fields.push_back(Trim(field));
    return fields;
}

// Case matters, and `format` keeps its value when the word is unknown.
bool ParseFormat(const std::string& word, FileFormat& format) {
    if (word == "png") return format = FileFormat::Png, true;
    if (word == "jpg") return format = FileFormat::Jpeg, true;
    return false;
}

const char* Extension(FileFormat format) { return format == FileFormat::Png ? ".png" : ".jpg"; }

// Jobs for the same add-on share folders, so a folder that exists already is no error here.
void Save(const Canvas& canvas, FileFormat format, const fs::path& file) {
    fs::create_directories(file.parent_path());
    if (format == FileFormat::Png)
        SavePng(canvas, file);
    else
        SaveJpeg(canvas, file, 84);
}

}  // namespace

ArtParse ParseArtDescription(const std::string& text, const std::string& fileName) {
    ArtParse parse;
    std::set<std::string> addonFolders, categoryFolders;
    std::stringstream stream(text);
    std::string raw;
    int number = 0;
    // Captures `number` by reference, so each message carries the line being read at that moment.
    auto error = [&](const std::string& message) {
        parse.Errors.push_back(fileName + ":" + std::to_string(number) + ": " + message);
    };
    while (std::getline(stream, raw)) {
        ++number;
        std::string line = Trim(raw);
        if (line.empty() || line.starts_with('#')) continue;
        // The line is already trimmed, so a bare "seed" does not match here and gets the general
        // error further down.
        if (line.starts_with("seed ")) {
            // stoull throws when there is no number or it is too large; the seed then keeps its
            // earlier value.
            try {
                parse.Description.Seed = std::stoull(line.substr(5));
            } catch (const std::exception&) {
                error("expected \"seed NUMBER\"");
            }
            continue;
        }
        std::vector<std::string> fields = SplitFields(line);
        const std::string& kind = fields[0];
        if (kind != "addon" && kind != "category") {
            error("expected a line \"addon | ...\", \"category | ...\" or \"seed N\"");
            continue;
        }
        const bool isAddon = kind == "addon";
        const std::size_t required = isAddon ? 4 : 3, allowed = isAddon ? 5 : 4;
        if (fields.size() < required || fields.size() > allowed) {
            error(isAddon ? "expected \"addon | folder | theme | screenshot formats [| preview format]\""
                          : "expected \"category | folder | theme [| picture format]\"");
            continue;
        }
        // The name becomes one step of the output path: an empty one, "." or ".." would lead to
        // another folder, and a slash would add a level.
        if (fields[1].empty() || fields[1].find('/') != std::string::npos || fields[1] == "." || fields[1] == "..") {
            error("\"" + fields[1] + "\" is not a folder name");
            continue;
        }
        if (std::string problem = ThemeProblem(fields[2]); !problem.empty()) {
            error(problem);
            continue;
        }
        // Add-ons and categories have separate sets, so one of each may use the same name. The
        // name is taken here, before the formats are checked.
        if (!(isAddon ? addonFolders : categoryFolders).insert(fields[1]).second) {
            error("\"" + fields[1] + "\" is described twice");
            continue;
        }
        // The optional format is the last allowed field: index 4 for an add-on, 3 for a category.
        // Without it the picture is a PNG.
        FileFormat single = FileFormat::Png;
        if (fields.size() == allowed && !ParseFormat(fields[allowed - 1], single)) {
            error("unknown picture format \"" + fields[allowed - 1] + "\" (png or jpg)");
            continue;
        }
        if (!isAddon) {
            parse.Description.Categories.push_back({fields[1], fields[2], single, number});
            continue;
        }
        AddonArt addon{fields[1], fields[2], {}, single, number};
        std::stringstream words(fields[3]);
        std::string word;
        bool ok = true;
        while (words >> word) {
            FileFormat format;
            if (!ParseFormat(word, format)) {
                error("unknown picture format \"" + word + "\" (png or jpg)");
                ok = false;
                break;
            }
            addon.Screenshots.push_back(format);
        }
        // `ok` keeps a line with an unknown format from getting a second error about its count. An
        // empty list arrives here as 0 screenshots.
        if (ok && (addon.Screenshots.size() < 2 || addon.Screenshots.size() > 6)) {
            error("an add-on gets 2 to 6 screenshots, not " + std::to_string(addon.Screenshots.size()));
            ok = false;
        }
        if (ok) parse.Description.Addons.push_back(std::move(addon));
    }
    return parse;
}

int GenerateArt(const ArtDescription& description, const fs::path& out, unsigned threads) {
    using app::FillFileNames;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    std::vector<std::function<void()>> jobs;
    for (const AddonArt& addon : description.Addons) {
        // The style seed is shared by the preview and the screenshots, so they look related. The
        // second seed differs: 1000 for the preview, 1 to 6 for the screenshots.
        const std::uint64_t style = SeedOf(description.Seed, addon.Folder);
        const fs::path folder = out / FillFileNames::SourceAddonsDirectoryName / addon.Folder;
        // The job runs after this loop has ended, so it captures copies, also of what the
        // references name.
        jobs.push_back([=] {
            PictureRequest request{addon.Theme, style, SeedOf(description.Seed, addon.Folder, 1000), {}};
            Save(PaintPreview(request), addon.Preview,
                 folder / (std::string(FillFileNames::PreviewImageName) + Extension(addon.Preview)));
        });
        for (std::size_t i = 0; i < addon.Screenshots.size(); ++i)
            jobs.push_back([=] {
                PictureRequest request{
                    addon.Theme, style, SeedOf(description.Seed, addon.Folder, i + 1), {}, static_cast<int>(i)};
                Save(PaintScreenshot(request), addon.Screenshots[i],
                     folder / FillFileNames::SourceScreenDirectoryName /
                         (std::to_string(i + 1) + Extension(addon.Screenshots[i])));
            });
    }
    for (const CategoryArt& category : description.Categories)
        jobs.push_back([=] {
            PictureRequest request{category.Theme,
                                   SeedOf(description.Seed, category.Folder),
                                   SeedOf(description.Seed, category.Folder, 1),
                                   {}};
            Save(PaintCategoryPicture(request), category.Picture,
                 out / FillFileNames::SourceCategoriesDirectoryName / category.Folder /
                     (std::string(FillFileNames::PreviewImageName) + Extension(category.Picture)));
        });

    // hardware_concurrency may return 0 when it is unknown, which gives 1 thread; 16 cores give 8.
    if (threads == 0) threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::atomic<std::size_t> next{0};
    std::mutex failureMutex;
    std::exception_ptr failure;
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            // The atomic increment hands each index to exactly one worker. `next` ends beyond the
            // list, since each worker takes one index too many before it stops.
            for (std::size_t job; (job = next++) < jobs.size();) {
                // An exception that left the thread would end the process. The first one is kept,
                // and the remaining jobs still run.
                try {
                    jobs[job]();
                } catch (...) {
                    std::lock_guard lock(failureMutex);
                    if (!failure) failure = std::current_exception();
                }
            }
        });
    // The workers use this function's locals, so they must end before it returns; after the joins
    // `failure` can be read without the lock.
    for (std::thread& worker : workers) worker.join();
    if (failure) std::rethrow_exception(failure);
    // Each job saves one file, so the number of jobs is the number of files.
    return static_cast<int>(jobs.size());
}

}  // namespace art
