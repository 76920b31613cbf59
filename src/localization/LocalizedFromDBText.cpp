/*
 * Loads a catalog text through a replaceable source and writes it, decorated, into the widget.
 * SetLocalizationId and SetDecoration cancel the running loads before starting over, while
 * UpdateLocale by itself only adds a run. Each run goes through LoadText, which asks its owner for
 * the component again after the query and before writing.
 */
#include "localization/LocalizedFromDBText.h"

#include <utility>

#include "base/CatalogTextMarkup.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/ui/Text.h"
#include "store/queries/LocalizationDataGetterFromDB.h"

namespace app {

LocalizedFromDBText::LocalizedFromDBText()
    : _textSource([](int localizationId, const engine::Locale& locale, engine::CancellationToken token) {
          return LocalizationDataGetterFromDB().Load(localizationId, locale, std::move(token));
      }) {}

void LocalizedFromDBText::SetLocalizationId(int localizationId) {
    // UpdateLocale leaves older runs going, so without this a slow load for the former id could
    // still write its text over the new one's.
    _cancellationToken.Cancel();
    LocalizedFromDBComponent::SetLocalizationId(localizationId);
    SetText("");
    if (std::optional<engine::Locale> selected = engine::LocalizationSettings::SelectedLocale())
        UpdateLocale(*selected);
}

void LocalizedFromDBText::UpdateLocale(const engine::Locale& locale) {
    if (LocalizationId() < 0) return;
    _cancellationToken.Run(engine::Ref<LocalizedFromDBText>(this), &LocalizedFromDBText::LoadText, LocalizationId(),
                           locale);
}

void LocalizedFromDBText::SetDecoration(Decoration decoration) {
    // With no decoration before or after, a reload would give the same text. Two set functions
    // cannot be compared, so replacing one by another always goes on.
    if (!decoration && !_decoration) return;
    _decoration = std::move(decoration);
    if (LocalizationId() < 0) return;
    if (std::optional<engine::Locale> selected = engine::LocalizationSettings::SelectedLocale()) {
        _cancellationToken.Cancel();
        UpdateLocale(*selected);
    }
}

void LocalizedFromDBText::OnDestroy() { _cancellationToken.Cancel(); }

engine::Task<> LocalizedFromDBText::LoadText(WorkOwner<engine::Ref<LocalizedFromDBText>> owner, int localizationId,
                                             engine::Locale locale) {
    LocalizedFromDBText* self = owner.Get();
    if (!self) co_return;
    // The source gets a reference to this coroutine's own copy of the locale, which lives until
    // the awaited query has ended.
    engine::Task<std::string> loading = self->_textSource(localizationId, locale, owner.Token());
    std::string text = co_await loading;
    // The component may have been destroyed, or the load cancelled, while the query ran.
    if (LocalizedFromDBText* alive = owner.Get())
        alive->SetText(alive->_decoration ? alive->_decoration(text) : CatalogTextMarkup(text));
}

engine::Text* LocalizedFromDBText::Text() {
    if (!_text) _text = engine::Ref<engine::Text>(GetGameObject().GetComponent<engine::Text>());
    return _text.Get();
}

void LocalizedFromDBText::SetText(const std::string& text) {
    if (engine::Text* widget = Text()) widget->SetText(text);
}

}  // namespace app
