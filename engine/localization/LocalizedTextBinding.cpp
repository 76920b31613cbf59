/*
 * Passes localized text to a setter or a Text widget. Enabling, a locale change and a refresh all
 * go through Push, which stores the text before Deliver hands it on.
 */
#include "engine/localization/LocalizedTextBinding.h"

#include "engine/core/GameObject.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/ui/Text.h"

namespace engine {

void LocalizedTextBinding::SetTarget(TextSetter target) {
    _target = std::move(target);
    // Push does not send an unchanged text again, so a new receiver is given the stored one here.
    if (!_text.empty()) Deliver();
}

void LocalizedTextBinding::SetStringReference(LocalizedString reference) {
    _stringReference = std::move(reference);
    RefreshString();
}

void LocalizedTextBinding::RefreshString() {
    if (!IsActiveAndEnabled()) return;
    if (std::optional<Locale> selected = LocalizationSettings::SelectedLocale()) Push(*selected);
}

void LocalizedTextBinding::OnEnable() {
    std::shared_ptr<LocalizationPackage> package = LocalizationSettings::Package();
    _localeChanged = package->OnSelectedLocaleChanged.Listen([this](const Locale& locale) { Push(locale); });
    if (const std::optional<Locale>& selected = package->SelectedLocale()) Push(*selected);
}

// The listener captures this object, so the subscription must end before the binding goes away.
void LocalizedTextBinding::OnDisable() { _localeChanged.Reset(); }

void LocalizedTextBinding::Push(const Locale& locale) {
    std::string text = _stringReference.GetLocalizedString(locale);
    if (text == _text) return;
    _text = std::move(text);
    Deliver();
}

void LocalizedTextBinding::Deliver() {
    if (_target) {
        _target(_text);
        return;
    }
    if (!_widget) _widget = Ref<engine::Text>(GetGameObject().GetComponent<engine::Text>());
    if (engine::Text* widget = _widget.Get()) widget->SetText(_text);
}

}  // namespace engine
