/*
 * Brings one asset, named by a relative key, to the same key under the save folder and turns what
 * happens on the way into a LoadStatus. Load answers the cases that need no copy, then
 * LoadWithTryCatch checks the key, lets LocateSource choose the source path and hands both paths
 * to the raw loader. Both stages report through one progress event; _downloaded, set while
 * locating, decides how the copy's fraction is scaled.
 */
#include "loaders/FileLoader.h"

#include <filesystem>
#include <system_error>

#include "base/AssetSource.h"
#include "base/FolderToSave.h"
#include "engine/base/Log.h"
#include "engine/core/Exceptions.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Paths.h"

namespace app {
namespace fs = std::filesystem;
namespace {

// A key names a file below a folder only as a non-empty relative path without ".." segments.
// A NUL would end the path early when it reaches the system, so it is refused as well.
bool IsSafeKey(const std::string& key) {
    if (key.empty() || key.find('\0') != std::string::npos) return false;
    fs::path path(key);
    // Joining paths with operator/ drops the left side when the right one is absolute, so a rooted
    // key would replace the folder instead of extending it.
    if (path.has_root_path()) return false;
    // Whole segments are compared: "a/../b" is refused, "a..b/c" passes.
    for (const auto& segment : path)
        if (segment == "..") return false;
    return true;
}

// The key as it can be shown in a log line: control characters as \xNN.
std::string Printable(const std::string& key) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string text;
    for (unsigned char c : key) {
        // As unsigned values, bytes from 0x80 up miss this branch and UTF-8 text stays intact; a
        // line feed (0x0A) gives Hex[0] and Hex[10], so "\x0A".
        if (c < 0x20 || c == 0x7F) {
            text += "\\x";
            text.push_back(Hex[c >> 4]);
            text.push_back(Hex[c & 0xF]);
        } else {
            text.push_back(static_cast<char>(c));
        }
    }
    return text;
}

}  // namespace

FileLoader::FileLoader(std::string fileKey)
    : _fileKey(std::move(fileKey)), _loader(std::make_shared<RawRequestLoader>()) {
    // After a download, a copy half done reports 0.9 + 0.1 * 0.5 = 0.95.
    _loaderProgress = _loader->OnProgressUpdate().Listen([this](float progress) {
        _onProgressUpdate.Invoke(_downloaded ? DownloadShare + (1 - DownloadShare) * progress : progress);
    });
}

std::string FileLoader::PathToFile() const {
    if (!IsSafeKey(_fileKey)) return {};
    return (fs::path(FolderToSave::FolderPath()) / _fileKey).string();
}

bool FileLoader::IsLoaded() const {
    std::string path = PathToFile();
    std::error_code error;
    // With the error_code overload a failed query counts as not loaded instead of throwing.
    return !path.empty() && fs::is_regular_file(path, error);
}

engine::Task<LoadStatus> FileLoader::Load(engine::CancellationToken token) {
    // Unlike shared_from_this(), this gives null rather than throwing when no shared_ptr owns the
    // loader.
    auto keepAlive = weak_from_this().lock();
    if (IsLoading()) co_return LoadStatus::InProgress;
    if (IsLoaded() && !IsOverwriteFile()) co_return LoadStatus::Success;
    co_return co_await LoadWithTryCatch(std::move(token));
}

engine::Task<std::string> FileLoader::LocateSource(engine::CancellationToken token) {
    // Cleared for each load, or a copy without a download would start at 0.9 after an earlier one
    // that had it.
    _downloaded = false;
    std::string packaged = (engine::Paths::PackagedAssetsFolder() / _fileKey).string();
    std::shared_ptr<IAssetSource> assets = AssetSource::Get();
    if (!assets) co_return packaged;
    // Lowered by the destructor even when Locate throws; a flag left up would make each later Load
    // return InProgress.
    struct Locating {
        bool& Flag;
        explicit Locating(bool& flag) : Flag(flag) { Flag = true; }
        ~Locating() { Flag = false; }
    } locating(_isLocating);
    // Only a progress call marks a download, so a source that reports none leaves the copy the
    // whole range.
    std::string located = co_await assets->Locate(_fileKey, std::move(token), [this](float fraction) {
        _downloaded = true;
        _onProgressUpdate.Invoke(DownloadShare * fraction);
    });
    co_return located.empty() ? packaged : located;
}

engine::Task<std::optional<uint64_t>> FileLoader::SizeOf(std::string key) {
    if (!IsSafeKey(key)) co_return std::nullopt;
    if (std::shared_ptr<IAssetSource> assets = AssetSource::Get()) {
        std::optional<uint64_t> size = co_await assets->SizeOf(key);
        if (size) co_return size;
    }
    // On failure file_size returns the largest value of its type, so the error code decides, not
    // the number.
    std::error_code error;
    const uint64_t size = fs::file_size(engine::Paths::PackagedAssetsFolder() / key, error);
    co_return error ? std::nullopt : std::optional<uint64_t>(size);
}

engine::Task<LoadStatus> FileLoader::LoadWithTryCatch(engine::CancellationToken token) {
    if (IsLoading()) co_return LoadStatus::InProgress;
    LoadStatus status = LoadStatus::UnknownError;
    try {
        // Checked before LocateSource, which joins the key to the packaged folder without a check
        // of its own.
        if (!IsSafeKey(_fileKey))
            throw engine::ArgumentException("The asset key is not a relative path inside its folder: \"" +
                                            Printable(_fileKey) + "\"");
        std::string source = co_await LocateSource(token);
        LoadResult result = co_await _loader->Load(std::move(source), PathToFile(), IsOverwriteFile(), token);
        status = result.GetLoadStatus();
    } catch (const engine::OperationCanceled&) {
        status = LoadStatus::Cancel;
    } catch (const engine::HttpRequestException& e) {
        engine::Log::Exception(e);
        status = LoadStatus::ConnectionError;
    } catch (const engine::WebException& e) {
        engine::Log::Exception(e);
        status = LoadStatus::ConnectionError;
    } catch (const engine::FileNotFoundException& e) {
        engine::Log::Exception(e);
        status = LoadStatus::InternalError;
    } catch (const std::invalid_argument& e) {
        engine::Log::Exception(e);
        status = LoadStatus::InternalError;
    } catch (const engine::UnauthorizedAccessException& e) {
        engine::Log::Exception(e);
        status = LoadStatus::NoAccess;
    } catch (const std::exception& e) {
        // Recognised by message text alone; any other wording takes the branch below and reaches
        // analytics.
        if (std::string_view(e.what()).find("Disk full.") != std::string_view::npos) {
            status = LoadStatus::DiskIsFull;
        } else {
            engine::Log::Exception(e);
            engine::Analytics::ReportException(std::current_exception());
            status = LoadStatus::UnknownError;
        }
    } catch (...) {
        // Takes thrown objects not derived from std::exception, so these too end in a status.
        engine::Log::Exception(std::current_exception());
        engine::Analytics::ReportException(std::current_exception());
        status = LoadStatus::UnknownError;
    }
    co_return status;
}

}  // namespace app
