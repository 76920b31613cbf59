/*
 * Loads an option's text and image through free coroutines that the const members merely start.
 * Those coroutines take the record or its references by value, because a member coroutine would
 * hold just `this` across its waits.
 */
#include "localization/LocalizedOptionData.h"

#include <utility>

#include "engine/async/Awaitables.h"
#include "localization/LocalizedAssetDatabaseExtensions.h"

namespace app {
namespace {

engine::Task<std::optional<std::string>> LoadString(engine::LocalizedString text, engine::Locale locale) {
    if (text.IsEmpty()) co_return std::nullopt;
    // The argument must be in place before the lookup formats the text; it is set on this
    // coroutine's own copy, so the option's reference keeps its arguments.
    text.SetArguments({std::string(locale.NativeName())});
    co_return co_await text.GetLocalizedStringAsync();
}

engine::Task<engine::SpritePtr> LoadSprite(engine::LocalizedSprite sprite, engine::Locale locale) {
    if (sprite.IsEmpty()) co_return nullptr;
    co_return co_await LocalizedAssetDatabaseExtensions::GetLocalizedAssetAsync<engine::Sprite>(sprite, locale);
}

engine::Task<engine::DropdownOption> MakeOption(LocalizedOptionData data, engine::Locale locale) {
    engine::Task<std::optional<std::string>> text = data.GetString(locale);
    engine::Task<engine::SpritePtr> image = data.GetSprite(locale);
    engine::Task<> both = engine::WhenAll(text, image);
    // Both results may be read only after this wait; a missing text then becomes "", a missing
    // image stays null.
    co_await both;
    co_return engine::DropdownOption{text.GetResult().value_or(""), image.GetResult()};
}

}  // namespace

engine::Task<engine::DropdownOption> LocalizedOptionData::ToOptionData(engine::Locale locale) const {
    return MakeOption(*this, std::move(locale));
}

engine::Task<std::optional<std::string>> LocalizedOptionData::GetString(engine::Locale locale) const {
    return LoadString(LocalizedString, std::move(locale));
}

engine::Task<engine::SpritePtr> LocalizedOptionData::GetSprite(engine::Locale locale) const {
    return LoadSprite(LocalizedSprite, std::move(locale));
}

}  // namespace app
