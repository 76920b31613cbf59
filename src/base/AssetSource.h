#pragma once
// Where the copy of a packaged asset starts from. Without a source set, every key is read from
// the packaged assets. A followed catalog site sets one (store/CatalogUpdate.h): the catalog and
// its search index then come from the verified update the app holds, and the pictures and files
// of add-ons that came with an update from the site, fetched when first needed and checked
// before use. The loaders copy from the located file exactly as from a packaged one.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

namespace app {

class IAssetSource {
public:
    virtual ~IAssetSource() = default;

    // The local file to copy `key` from, or an empty path for the packaged asset. May download
    // first, reporting the fraction done through `progress`. Failures are exceptions the file
    // loaders classify: engine::HttpRequestException for the network, a "Disk full." message for
    // a full disk, engine::IOException for a download that does not match its hash.
    virtual engine::Task<std::string> Locate(std::string key, engine::CancellationToken token,
                                             std::function<void(float)> progress) = 0;
    // The size of the file of `key` when the source knows it (before any download); none for a
    // key it leaves to the packaged assets.
    virtual engine::Task<std::optional<uint64_t>> SizeOf(std::string key) = 0;
};

struct AssetSource {
    // Main thread. The source in use, or null.
    static std::shared_ptr<IAssetSource> Get() { return Slot(); }
    // Returns the one it replaces.
    static std::shared_ptr<IAssetSource> Set(std::shared_ptr<IAssetSource> source) {
        std::swap(Slot(), source);
        return source;
    }

private:
    static std::shared_ptr<IAssetSource>& Slot() {
        static std::shared_ptr<IAssetSource> source;
        return source;
    }
};

}  // namespace app
