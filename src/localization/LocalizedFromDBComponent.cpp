/*
 * Ties a text to the selected locale only while it is enabled, using the locale stored by
 * OnDisable to decide whether OnEnable must load.
 */
#include "localization/LocalizedFromDBComponent.h"

#include "engine/localization/LocalizationSettings.h"

namespace app {

void LocalizedFromDBComponent::OnEnable() {
    std::shared_ptr<engine::LocalizationPackage> package = engine::LocalizationSettings::Package();
    _package = package;
    _localeChanged =
        package->OnSelectedLocaleChanged.Listen([this](const engine::Locale& locale) { UpdateLocale(locale); });
    const std::optional<engine::Locale>& selected = package->SelectedLocale();
    if (selected && selected != _onDisableLocale) UpdateLocale(*selected);
}

void LocalizedFromDBComponent::OnDisable() {
    // The weak pointer does not keep the package alive; if it is gone, the previously remembered
    // locale stays.
    if (std::shared_ptr<engine::LocalizationPackage> package = _package.lock())
        _onDisableLocale = package->SelectedLocale();
    _localeChanged.Reset();
    _package.reset();
}

}  // namespace app
