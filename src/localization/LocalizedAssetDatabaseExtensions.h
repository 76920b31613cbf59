#pragma once
// Fetching a localized asset for an explicitly given locale -- not necessarily the selected one --
// as the language widgets do to show every language's flag at once.

#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/localization/Locale.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/localization/LocalizedSprite.h"

namespace app {

struct LocalizedAssetDatabaseExtensions {
    // The asset of the reference's table and entry in `locale`, with the package's English
    // fallback, loaded as a T (engine::Sprite for sprite tables, or engine::Texture). The task
    // awaits the package's initialization first; the caller owns the result and releases it by
    // dropping it. Fails with KeyNotFoundException when the entry has no asset in `locale` nor in
    // English, and with the loader's error (IOException) when the packaged file is missing.
    template <typename T, typename Reference>
    static engine::Task<typename engine::LocalizedAssetLoader<T>::Pointer> GetLocalizedAssetAsync(
        const Reference& reference, const engine::Locale& locale) {
        return engine::LocalizationSettings::Package()->GetLocalizedAssetAsync<T>(
            reference.TableReference(), reference.TableEntryReference(), locale);
    }
};

}  // namespace app
