/*
 * Connects sprite-table references to the installed package: both lookups of LocalizedSprite fetch
 * it anew on each call, and the loader turns a decoded texture into a sprite.
 */
#include "engine/localization/LocalizedSprite.h"

#include "engine/localization/LocalizationSettings.h"

namespace engine {

// Path and key are taken by value so that they live in the coroutine while it waits for the
// decode.
Task<SpritePtr> LocalizedAssetLoader<Sprite>::LoadAsync(std::filesystem::path file, std::string assetKey,
                                                        CancellationToken token) {
    std::shared_ptr<Texture> texture = co_await Texture::DecodeAsync(std::move(file), std::move(token));
    co_return Sprite::Create(std::move(texture), std::move(assetKey));
}

std::string LocalizedSprite::GetAssetKey(const Locale& locale) const {
    return LocalizationSettings::Package()->GetLocalizedAssetKey(_tableReference, _tableEntryReference, locale);
}

Task<SpritePtr> LocalizedSprite::LoadAssetAsync(const Locale& locale, CancellationToken token) const {
    return LocalizationSettings::Package()->GetLocalizedAssetAsync<Sprite>(_tableReference, _tableEntryReference,
                                                                           locale, std::move(token));
}

}  // namespace engine
