#pragma once
// FileLoader: copies the packaged asset of one key into the data folder under the same key.
//
// Source: the packaged-assets folder joined with the key; destination (PathToFile()):
// FolderToSave::FolderPath() joined with the key. Every failure ends in a status, never an
// exception; the failure kinds map as follows (the first matching row wins):
//
//   failure                                  logged  analytics             status
//   cancellation (OperationCanceled)         no      no                    Cancel
//   HttpRequestException                     yes     no                    ConnectionError
//   WebException                             yes     no                    ConnectionError
//   FileNotFoundException                    yes     no                    InternalError
//   invalid argument (std::invalid_argument) yes     no                    InternalError
//   UnauthorizedAccessException              yes     no                    NoAccess
//   any other whose message has "Disk full." no      no                    DiskIsFull
//   any other                                yes     unhandled exception   UnknownError
// A request that finishes is classified by LoadResult::GetLoadStatus().
//
// Where an asset source is set (base/AssetSource.h: a followed catalog site), the copy starts
// from the file it locates instead of the packaged asset; a download it makes first fills the
// first DownloadShare of the progress, the copy the rest.
//
// Keys come from the catalog and are not trusted: an empty key, an absolute one, one with a ".."
// segment or a NUL character never reaches the file system. Its Load ends in InternalError (an
// invalid-argument failure, logged), IsLoaded() is false and PathToFile() is empty.
//
// Main thread only. Loaders are meant to be owned by std::shared_ptr (see ILoader).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "loaders/IFileLoader.h"
#include "loaders/RawRequestLoader.h"

namespace app {

class FileLoader : public IFileLoader {
public:
    explicit FileLoader(std::string fileKey);
    FileLoader(const FileLoader&) = delete;
    FileLoader& operator=(const FileLoader&) = delete;

    const std::string& FileKey() const { return _fileKey; }

    bool IsOverwriteFile() const override { return _isOverwriteFile; }  // default true
    void SetIsOverwriteFile(bool overwrite) override { _isOverwriteFile = overwrite; }
    std::string PathToFile() const override;
    engine::Event<float>& OnProgressUpdate() override { return _onProgressUpdate; }
    bool IsLoading() const override { return _isLocating || _loader->IsLoading(); }
    // A regular file is at PathToFile().
    bool IsLoaded() const override;
    // InProgress while loading; Success without a copy when the file is there and is not to be
    // overwritten; otherwise the status of the copy (see the table above).
    engine::Task<LoadStatus> Load(engine::CancellationToken token) override;

    static constexpr float DownloadShare = 0.9f;

    // The size of the file a load of `key` gives: what the asset source knows of it, else the
    // packaged asset's; none when neither knows (a missing asset, an unsafe key).
    static engine::Task<std::optional<uint64_t>> SizeOf(std::string key);

private:
    engine::Task<LoadStatus> LoadWithTryCatch(engine::CancellationToken token);
    // The packaged asset's place, or the file the asset source located (after its download).
    engine::Task<std::string> LocateSource(engine::CancellationToken token);

    std::string _fileKey;
    std::shared_ptr<RawRequestLoader> _loader;
    engine::Event<float> _onProgressUpdate;
    bool _isOverwriteFile = true;
    bool _isLocating = false;
    bool _downloaded = false;  // this load fetched its file first: the copy fills the rest
    // The raw loader may outlive this object while a copy it runs comes to its end, so this
    // leaves its event; last, so that it does so before the event above goes.
    engine::Subscription _loaderProgress;
};

}  // namespace app
