#include "loaders/RawRequestLoader.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>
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
    if (!fs::remove(path, error) && error) engine::ThrowForErrno(error.value(), "Cannot delete the file", path.string());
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

}  // namespace

engine::Task<LoadResult> RawRequestLoader::Load(std::string urlToDownloadFrom, std::string filePathToWrite,
                                                bool overwriteFile, engine::CancellationToken token) {
    auto keepAlive = weak_from_this().lock();
    const fs::path destination(filePathToWrite);
    if (overwriteFile && FileExists(destination)) DeleteFile(destination);
    if (FileExists(destination)) co_return LoadResult(200, "", urlToDownloadFrom);

    const fs::path temporary = destination.parent_path() / (RandomFileName() + ".temp");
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
