#include "localization/LocalizedFromDBText.h"

#include <exception>
#include <utility>

#include "base/CatalogTextMarkup.h"
#include "engine/core/Exceptions.h"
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
    if (_cancellationToken) _cancellationToken->Cancel();
    LocalizedFromDBComponent::SetLocalizationId(localizationId);
    SetText("");
    if (std::optional<engine::Locale> selected = engine::LocalizationSettings::SelectedLocale())
        UpdateLocale(*selected);
}

void LocalizedFromDBText::UpdateLocale(const engine::Locale& locale) {
    if (LocalizationId() < 0) return;
    auto source = std::make_shared<engine::CancellationTokenSource>();
    _cancellationToken = source;
    engine::FireAndForget(
        LoadText(engine::Ref<LocalizedFromDBText>(this), LocalizationId(), locale, std::move(source)));
}

void LocalizedFromDBText::OnDestroy() {
    if (_cancellationToken) _cancellationToken->Cancel();
}

engine::Task<> LocalizedFromDBText::LoadText(engine::Ref<LocalizedFromDBText> self, int localizationId,
                                             engine::Locale locale,
                                             std::shared_ptr<engine::CancellationTokenSource> source) {
    std::exception_ptr failure;
    try {
        engine::Task<std::string> loading = self->_textSource(localizationId, locale, source->Token());
        std::string text = co_await loading;
        // The component may have been destroyed while the query ran; its Ref then tests false.
        if (self && !source->IsCancellationRequested()) self->SetText(CatalogTextMarkup(text));
    } catch (const engine::OperationCanceled&) {
        // A cancelled load has nothing to say.
    } catch (...) {
        failure = std::current_exception();
    }
    if (self && self->_cancellationToken == source) self->_cancellationToken = nullptr;
    if (failure) std::rethrow_exception(failure);
}

engine::Text* LocalizedFromDBText::Text() {
    if (!_text) _text = engine::Ref<engine::Text>(GetGameObject().GetComponent<engine::Text>());
    return _text.Get();
}

void LocalizedFromDBText::SetText(const std::string& text) {
    if (engine::Text* widget = Text()) widget->SetText(text);
}

}  // namespace app
