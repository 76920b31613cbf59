/*
 * Builds the flags and keeps the strip and the selected locale in step in both directions. Flags
 * are made in the order of AvailableLocales, so a child index of the strip doubles as a locale
 * index. A new current flag goes through SetLanguage to the package; a locale chosen elsewhere
 * comes back through FollowSelectedLocale. The coroutines are static and hold a Ref, tested after
 * a wait before the component is used again, since it may be destroyed meanwhile.
 */
#include "localization/LanguageScroll.h"

#include <exception>
#include <vector>

#include "engine/async/Awaitables.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/ui/RectTransform.h"
#include "ui/scrolls/FixedScrollRect.h"
#include "ui/scrolls/ScrollRectWithEvents.h"

namespace app {

using engine::LocalizationSettings;

void LanguageScroll::Awake() { _scrollRect = GetGameObject().GetComponent<FixedScrollRect>(); }

void LanguageScroll::Start() { engine::FireAndForget(StartAsync(engine::Ref<LanguageScroll>(this))); }

// Both listeners hold a bare pointer to this component, so their subscriptions must end with it.
void LanguageScroll::OnDestroy() {
    _nowChildChanged.Reset();
    _selectedLocaleChanged.Reset();
}

engine::Task<> LanguageScroll::StartAsync(engine::Ref<LanguageScroll> self) {
    co_await LocalizationSettings::InitializationOperation();
    if (!self) co_return;
    engine::Task<> creating = CreateImages(self);
    co_await creating;
    if (!self) co_return;
    self->SelectCurrentLanguage();
    FixedScrollRect* scrollRect = self->_scrollRect.Get();
    if (!scrollRect) co_return;
    LanguageScroll* strip = self.Get();
    self->_nowChildChanged = scrollRect->OnNowChildChanged.Listen([strip](int index) {
        if (!strip->_following) strip->SetLanguage(index);
    });
    self->_selectedLocaleChanged = LocalizationSettings::OnSelectedLocaleChanged().Listen(
        // NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters): a closure, llvm#64915
        [strip](const engine::Locale& locale) { strip->FollowSelectedLocale(locale); });
}

engine::Task<> LanguageScroll::CreateImages(engine::Ref<LanguageScroll> self) {
    co_await LocalizationSettings::InitializationOperation();
    if (!self) co_return;
    FixedScrollRect* scrollRect = self->_scrollRect.Get();
    // A missing link in this chain ends the method without flags and without an exception;
    // StartAsync then carries on.
    ScrollRectWithEvents* scroll = scrollRect ? scrollRect->ScrollRect() : nullptr;
    engine::RectTransform* content = scroll ? scroll->Content() : nullptr;
    if (!content) co_return;

    // Nothing is awaited inside the loop, so the order of the flags cannot depend on which picture
    // arrives first.
    std::vector<engine::Task<>> showing;
    for (const engine::Locale& locale : LocalizationSettings::AvailableLocales()) {
        LanguageScrollImage& image = self->_imageTemplate.Instantiate();
        engine::RectTransform::Of(image.GetGameObject()).SetParent(content, engine::ParentPlacement::KeepLocal);
        showing.push_back(image.SetLocale(locale));
    }
    engine::Task<> all = engine::WhenAll(showing);
    co_await all;
}

void LanguageScroll::SelectCurrentLanguage() {
    FixedScrollRect* scrollRect = _scrollRect.Get();
    if (!scrollRect) return;
    const std::optional<engine::Locale> selected = LocalizationSettings::SelectedLocale();
    scrollRect->SetChild(selected ? engine::IndexOfAvailableLocale(*selected) : -1);
}

void LanguageScroll::FollowSelectedLocale(const engine::Locale& locale) {
    FixedScrollRect* scrollRect = _scrollRect.Get();
    if (!scrollRect || scrollRect->IsDragging()) return;
    const int index = engine::IndexOfAvailableLocale(locale);
    // A negative index means the locale has no flag here. Equality covers a change that the strip
    // itself began: with flag 2 current and locale 2 selected, nothing needs to move.
    if (index < 0 || index == scrollRect->NowChild()) return;
    // Raised only around SetChild, so the listener ignores an index reported during that call and
    // takes later ones as choices.
    _following = true;
    scrollRect->SetChild(index);
    _following = false;
}

void LanguageScroll::SetLanguage(int index) {
    try {
        // The range check is at() itself: with three locales, 3 throws, and so does -1, which the
        // cast turns into a huge value.
        LocalizationSettings::SetSelectedLocale(
            LocalizationSettings::AvailableLocales().at(static_cast<size_t>(index)));
    } catch (const std::exception& e) {
        engine::Log::Error("LanguageScroll: no language at flag " + std::to_string(index) + ": " +
                           engine::Log::Describe(e));
    }
}

}  // namespace app
