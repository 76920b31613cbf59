#pragma once
// LocalizedSprite: a reference to one entry of a sprite table, which names a packaged image per
// locale -- a flag, say, or a picture with words in it. The image is decoded when it is asked
// for; the caller owns the sprite it gets and releases it by dropping it.
//
//   LocalizedSprite flag("Flags", "Flag");
//   SpritePtr german = co_await flag.LoadAssetAsync(Locale("de"));
//   image.SetSprite(german);

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/localization/Locale.h"
#include "engine/localization/LocalizationPackage.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

namespace engine {

// The decoded picture alone: a packaged PNG or JPEG decoded on a worker thread.
template <>
struct LocalizedAssetLoader<Texture> {
    using Pointer = std::shared_ptr<Texture>;
    static Task<Pointer> LoadAsync(std::filesystem::path file, const std::string& /*assetKey*/,
                                   CancellationToken token) {
        return Texture::DecodeAsync(std::move(file), std::move(token));
    }
};

// A sprite of the whole picture, keyed by its asset key (what dumps show).
template <>
struct LocalizedAssetLoader<Sprite> {
    using Pointer = SpritePtr;
    static Task<Pointer> LoadAsync(std::filesystem::path file, std::string assetKey, CancellationToken token);
};

class LocalizedSprite {
public:
    LocalizedSprite() = default;
    LocalizedSprite(std::string tableReference, std::string tableEntryReference)
        : _tableReference(std::move(tableReference)), _tableEntryReference(std::move(tableEntryReference)) {}

    const std::string& TableReference() const { return _tableReference; }
    const std::string& TableEntryReference() const { return _tableEntryReference; }
    bool IsEmpty() const { return _tableReference.empty() || _tableEntryReference.empty(); }

    // The packaged-asset key of the image for `locale`, English when the entry has none there.
    // Throws KeyNotFoundException when neither exists, InvalidOperationException before the
    // package is initialized.
    std::string GetAssetKey(const Locale& locale) const;
    // Awaits the package's initialization, then decodes the image for `locale` on a worker. Fails
    // as GetAssetKey does, or with IOException when the packaged file cannot be read.
    Task<SpritePtr> LoadAssetAsync(const Locale& locale, CancellationToken token = {}) const;

    bool operator==(const LocalizedSprite& other) const = default;

private:
    std::string _tableReference;
    std::string _tableEntryReference;
};

}  // namespace engine
