#include "loaders/RawRequestLoader.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>
#include <set>
#include <system_error>

#include "engine/async/Awaitables.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Mathf.h"
#include "engine/platform/DownloadHandlerFile.h"
#include "engine/platform/Random.h"

namespace app {
namespace fs = std::filesystem;
namespace {

// The engine's float equality for values that went through arithmetic: equal within a relative
// tolerance of 1e-6, or within a few of the smallest floats near zero.
// Eight letters or digits, a dot and three more, as temporary files are named on the platform.
std::string RandomFileName() {
    // A source of its own: temporary names must neither follow nor disturb the app's seeded draws.
    static engine::RandomSource random;
    static constexpr char Alphabet[] = "abcdefghijklmnopqrstuvwxyz012345";
    std::string name;
    for (int i = 0; i < 11; ++i) {
        if (i == 8) name.push_back('.');
        name.push_back(Alphabet[random.Range(0, 32)]);
    }
    return name;
}

// A regular file (following links) is there. Folders do not count.
bool FileExists(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

void DeleteFile(const fs::path& path) {
    std::error_code error;
    if (!fs::remove(path, error) && error)
        engine::ThrowForErrno(error.value(), "Cannot delete the file", path.string());
}

void CreateFolders(const fs::path& folder) {
    if (folder.empty()) return;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) engine::ThrowForErrno(error.value(), "Cannot create the folder", folder.string(), true);
}

void MoveFile(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::rename(from, to, error);
    if (error) engine::ThrowForErrno(error.value(), "Cannot move the file to", to.string());
}

// The temporary files of copies running in this process: never stale. Main thread only.
std::set<fs::path>& LiveTemporaryFiles() {
    static std::set<fs::path> live;
    return live;
}

bool IsTemporaryName(const fs::path& path) { return path.extension() == ".temp"; }

// Removes the stale temporary files of copies to `destination` left by a process that died.
void RemoveStaleTemporaryFilesOf(const fs::path& destination) {
    const std::string prefix = RawRequestLoader::TemporaryPrefix(destination);
    const fs::path folder = destination.parent_path().empty() ? fs::path(".") : destination.parent_path();
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path& path = it->path();
        if (!IsTemporaryName(path) || !path.filename().string().starts_with(prefix)) continue;
        if (LiveTemporaryFiles().contains(path)) continue;
        std::error_code ignored;
        if (it->is_regular_file(ignored)) fs::remove(path, ignored);
    }
}

}  // namespace

std::string RawRequestLoader::TemporaryPrefix(const fs::path& destination) {
    // Cut so that prefix, random name and extension stay within a file name's 255 bytes.
    constexpr size_t MaxNameBytes = 200;
    std::string name = destination.filename().string();
    if (name.size() > MaxNameBytes) name.resize(MaxNameBytes);
    return name + "~";
}

int RawRequestLoader::RemoveStaleTemporaryFiles(const fs::path& folder) {
    int removed = 0;
    std::error_code error;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
    for (fs::recursive_directory_iterator end; !error && it != end; it.increment(error)) {
        const fs::path& path = it->path();
        std::error_code ignored;
        if (!IsTemporaryName(path) || !it->is_regular_file(ignored) || it->is_symlink(ignored)) continue;
        if (LiveTemporaryFiles().contains(path)) continue;
        if (fs::remove(path, ignored)) ++removed;
    }
    return removed;
}

engine::Task<LoadResult> RawRequestLoader::Load(std::string urlToDownloadFrom, std::string filePathToWrite,
                                                bool overwriteFile, engine::CancellationToken token) {
    auto keepAlive = weak_from_this().lock();
    const fs::path destination(filePathToWrite);
    if (overwriteFile && FileExists(destination)) DeleteFile(destination);
    if (FileExists(destination)) co_return LoadResult(200, "", urlToDownloadFrom);

    RemoveStaleTemporaryFilesOf(destination);
    const fs::path temporary = destination.parent_path() / (TemporaryPrefix(destination) + RandomFileName() + ".temp");
    LiveTemporaryFiles().insert(temporary);
    std::optional<LoadResult> result;
    std::exception_ptr failure;
    try {
        CreateFolders(destination.parent_path());
        std::unique_ptr<engine::WebRequest> request = co_await LoadInternal(urlToDownloadFrom, temporary, token);
        std::string error = request->Error();
        // Another loader of the same key may have finished first; its copy stays.
        if (error.empty() && !FileExists(destination)) MoveFile(temporary, destination);
        result.emplace(request->ResponseCode(), std::move(error), urlToDownloadFrom);
    } catch (...) {
        failure = std::current_exception();
    }
    std::error_code ignored;
    fs::remove(temporary, ignored);
    LiveTemporaryFiles().erase(temporary);
    if (failure) std::rethrow_exception(failure);
    co_return std::move(*result);
}

engine::Task<std::unique_ptr<engine::WebRequest>> RawRequestLoader::LoadInternal(std::string urlToDownloadFrom,
                                                                                 fs::path filePathToWrite,
                                                                                 engine::CancellationToken token) {
    auto request = engine::WebRequest::Get(std::move(urlToDownloadFrom));
    // Opens the file now, so that a folder we may not write fails here with its own exception.
    auto handler = std::make_unique<engine::DownloadHandlerFile>(filePathToWrite);
    handler->SetRemoveFileOnAbort(true);
    request->SetDownloadHandler(std::move(handler));

    struct BackToIdle {
        RawRequestLoader& loader;
        ~BackToIdle() {
            loader._webRequest = nullptr;
            loader._preventProgress = -1.0f;
        }
    };
    _webRequest = request.get();
    BackToIdle backToIdle{*this};
    request->SendWebRequest();
    try {
        // The copy is first looked at in the next frame, however fast its thread is: a load never
        // ends, nor reports more than nothing done, inside the call that started it.
        InvokeOnProgressUpdateIfProgressChanged(0.0f);
        co_await engine::NextFrame(token);
        while (!request->IsDone()) {
            InvokeOnProgressUpdateIfProgressChanged(request->DownloadProgress());
            co_await engine::NextFrame(token);
        }
    } catch (const engine::OperationCanceled&) {
        request->Abort();
        throw;
    }
    request->GetDownloadHandler()->ThrowIfWriteFailed();
    co_return request;
}

void RawRequestLoader::InvokeOnProgressUpdateIfProgressChanged(float progress) {
    if (engine::Approximately(progress, _preventProgress)) return;
    _onProgressUpdate.Invoke(progress);
    _preventProgress = progress;
}

}  // namespace app
