/*
 * Fills the drop-down on its own object with flags and turns a user's pick into a change of the
 * selected locale. Start hands a static coroutine a Ref to the component and a copy of the flag
 * entry, so the work can outlast the component. LoadFlags and SetLanguage both go by position in
 * AvailableLocales, which is what links a flag to its language.
 */
#include "localization/LanguageSpriteDropdown.h"

#include "engine/async/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/ui/Dropdown.h"
#include "localization/LocalizedAssetDatabaseExtensions.h"

namespace app {

using engine::LocalizationSettings;

void LanguageSpriteDropdown::Awake() { _dropdown = GetGameObject().GetComponent<engine::Dropdown>(); }

void LanguageSpriteDropdown::Start() {
    engine::FireAndForget(StartAsync(engine::Ref<LanguageSpriteDropdown>(this), _dropdownSprites));
}

void LanguageSpriteDropdown::OnDestroy() { _valueChanged.Reset(); }

engine::Task<> LanguageSpriteDropdown::StartAsync(engine::Ref<LanguageSpriteDropdown> self,
                                                  engine::LocalizedSprite sprites) {
    co_await LocalizationSettings::InitializationOperation();
    engine::Task<std::vector<engine::SpritePtr>> loading = LoadFlags(sprites);
    std::vector<engine::SpritePtr> flags = co_await loading;
    // The component or its drop-down may have been destroyed during the awaits. Nothing below
    // suspends, so one test covers the rest.
    engine::Dropdown* dropdown = self ? self->_dropdown.Get() : nullptr;
    if (!dropdown) co_return;

    std::vector<engine::DropdownOption> options;
    options.reserve(flags.size());
    // Each flag comes with the language's own name, so that a user finds their language by
    // reading it too.
    const std::vector<engine::Locale>& locales = LocalizationSettings::AvailableLocales();
    // The locale list is read again after the loads, so a flag beyond its end, such as a fourth
    // flag for three locales, gets an empty name.
    for (size_t i = 0; i < flags.size(); ++i)
        options.push_back(
            {i < locales.size() ? std::string(locales[i].NativeName()) : std::string(), std::move(flags[i])});
    dropdown->AddOptions(options);
    const std::optional<engine::Locale> selected = LocalizationSettings::SelectedLocale();
    dropdown->SetValue(selected ? engine::IndexOfAvailableLocale(*selected) : -1);
    // The callback can hold a plain pointer because the subscription belongs to the component and
    // OnDestroy resets it.
    LanguageSpriteDropdown* widget = self.Get();
    self->_valueChanged = dropdown->OnValueChanged.Listen([widget](int index) { widget->SetLanguage(index); });
}

engine::Task<std::vector<engine::SpritePtr>> LanguageSpriteDropdown::LoadFlags(engine::LocalizedSprite sprites) {
    std::vector<engine::Task<engine::SpritePtr>> loading;
    for (const engine::Locale& locale : LocalizationSettings::AvailableLocales())
        loading.push_back(LocalizedAssetDatabaseExtensions::GetLocalizedAssetAsync<engine::Sprite>(sprites, locale));
    engine::Task<> all = engine::WhenAll(loading);
    co_await all;
    std::vector<engine::SpritePtr> flags;
    flags.reserve(loading.size());
    // Tasks are read in the order they were started, so the third locale's flag is flags[2] even
    // when it finishes first.
    for (auto& task : loading) flags.push_back(task.GetResult());
    co_return flags;
}

// An index of -1 becomes the largest size_t, so at() throws std::out_of_range instead of reading
// outside the list.
void LanguageSpriteDropdown::SetLanguage(int index) {
    LocalizationSettings::SetSelectedLocale(LocalizationSettings::AvailableLocales().at(static_cast<size_t>(index)));
}

}  // namespace app
