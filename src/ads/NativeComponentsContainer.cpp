/*
 * Shows one native ad in widgets supplied from outside and switches the slot between collapsed and
 * filled. SetWidgets must come before the slot is filled, as it stores the widgets, makes sure
 * there is a canvas group and builds a guard collider over each ad widget. Start registers the
 * slot with the ads controller, and SetLoadedNative later fills the widgets, registers the shown
 * ones with the ad and reveals the slot. A click comes back through the ad's loader, collapses the
 * slot and registers it again.
 */
#include "ads/NativeComponentsContainer.h"

#include "ads/AdsController.h"
#include "ads/NativeAdBoxColliderDisabler.h"
#include "ads/NativeAdController.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "loaders/TextureToSpriteConverter.h"
#include "sdk/ads/AdmobSdk.h"
#include "ui/scrolls/LayoutRectExtensions.h"

namespace app {

void NativeComponentsContainer::SetWidgets(const Widgets& widgets) {
    _loadingState = widgets.LoadingState;
    _advertiserText = widgets.AdvertiserText;
    _bodyText = widgets.BodyText;
    _headlineText = widgets.HeadlineText;
    _buttonText = widgets.ButtonText;
    _button = widgets.Button;
    _iconTexture = widgets.IconTexture;
    _imageTexture = widgets.ImageTexture;
    auto& self = GetGameObject();
    _collapse = self.GetComponent<engine::CanvasGroup>();
    if (!_collapse) _collapse = &self.AddComponent<engine::CanvasGroup>();
    CreateGuards();
    // Applies the current state to the new widgets; for a slot not yet filled this collapses it.
    // It needs the canvas group found or added above.
    SetIsLoaded(_isLoaded);
}

// Lays a second rectangle over the widget, as its sibling with the same size and position, and
// links the guard on it to the widget's own collider. Each call appends a guard, so running it
// twice for a widget would leave two.
void NativeComponentsContainer::AddGuard(engine::GameObject& widget) {
    auto& widgetRect = engine::RectTransform::Of(widget);
    auto& guardRect = engine::RectTransform::Create(widget.Name() + " BoxColliderDisabler");
    guardRect.SetParent(widgetRect.Parent(), engine::ParentPlacement::KeepLocal);
    LayoutRectExtensions::CopySizeAndPositionTo(widgetRect, guardRect);
    auto& collider = guardRect.GetGameObject().AddComponent<engine::BoxCollider>();
    // The rectangle is read again whenever the collider asks, so it follows layout changes. The
    // weak reference gives an empty rectangle once the object is gone.
    collider.SetRectSource([rect = engine::Ref<engine::RectTransform>(guardRect)] {
        auto* r = rect.Get();
        return r ? r->GetScreenRect() : engine::ScreenRect{};
    });
    // A collider the widget already has is kept with the rectangle source it was given; only a new
    // one gets the source below.
    auto* dependent = widget.GetComponent<engine::BoxCollider>();
    if (!dependent) {
        dependent = &widget.AddComponent<engine::BoxCollider>();
        dependent->SetRectSource([rect = engine::Ref<engine::RectTransform>(widgetRect)] {
            auto* r = rect.Get();
            return r ? r->GetScreenRect() : engine::ScreenRect{};
        });
    }
    auto& guard = guardRect.GetGameObject().AddComponent<NativeAdBoxColliderDisabler>();
    guard.DependentCollider = dependent;
    _disablers.emplace_back(guard);
}

// The slot's widgets are known once the template set them, so that is when it is created.
void NativeComponentsContainer::CreateGuards() {
    // Absent widgets are skipped. The button object itself gets no guard, only its text does.
    for (engine::Component* widget :
         std::initializer_list<engine::Component*>{_advertiserText.Get(), _bodyText.Get(), _headlineText.Get(),
                                                   _buttonText.Get(), _iconTexture.Get(), _imageTexture.Get()})
        if (widget) AddGuard(widget->GetGameObject());
    if (auto* loading = _loadingState.Get()) loading->SetActive(true);
}

// Without an ads controller the slot is never registered here and stays collapsed.
void NativeComponentsContainer::Start() {
    if (auto* ads = AdsController::Instance()) {
        ads->RegisterNative(*this);
        _registered = true;
    }
}

void NativeComponentsContainer::OnDestroy() {
    *_alive = false;
    // Ends the subscription so no new click is queued; the flag cleared above stops one that is
    // already waiting in the executor.
    _clicked.Reset();
    if (auto* ads = AdsController::Instance(); ads && _registered) ads->UnregisterNative(*this);
}

void NativeComponentsContainer::SetIsLoaded(bool value) {
    _isLoaded = value;
    if (auto* loading = _loadingState.Get()) loading->SetActive(!value);
    // A slot without an ad takes no room in its list and is neither seen nor hit; it stays
    // active, so that it starts (and registers) and can be filled where it is.
    if (auto* group = _collapse.Get()) {
        group->SetAlpha(value ? 1.0f : 0.0f);
        group->SetBlocksRaycasts(value);
        group->SetInteractable(value);
    }
    // Without a layout element the slot still turns invisible, but its place in a layout is not
    // given up here.
    if (auto* element = GetGameObject().GetComponent<engine::LayoutElement>()) element->SetIgnoreLayout(!value);
}

void NativeComponentsContainer::SetLoadedNative(const LoadedNative& loaded) {
    // The old subscription ends before the old loader is released, so a click on the previous ad
    // can no longer reach the slot through it.
    _clicked.Reset();
    _clickedLoader = loaded.AdLoader;
    if (loaded.AdLoader)
        // Raised on the SDK's thread: the slot changes on the main thread.
        _clicked = loaded.AdLoader->OnNativeAdClicked.Listen([this, alive = std::weak_ptr<bool>(_alive)] {
            sdk::admob::MobileAdsEventExecutor::ExecuteInUpdate([this, alive] {
                // Two tests, since the slot may be in either of two states by now: an expired
                // pointer means the object is gone, a false flag means OnDestroy has run but the
                // object still exists.
                if (auto flag = alive.lock(); flag && *flag) OnClicked();
            });
        });
    _nativeAd = loaded.NativeAd;
    if (_nativeAd) SetFill(*_nativeAd);
    // Comes after the fill, so the slot is revealed with the new ad's contents already in its
    // widgets.
    SetIsLoaded(true);
}

// Only a widget that really shows something is registered with the ad: the setters return null
// when the widget is absent or the ad has nothing for it, and the registration is then skipped.
void NativeComponentsContainer::SetFill(sdk::admob::NativeAd& ad) {
    if (auto* shown = SetText(_advertiserText.Get(), ad.GetAdvertiserText()))
        ad.RegisterAdvertiserTextGameObject(*shown);
    if (auto* shown = SetText(_bodyText.Get(), ad.GetBodyText())) ad.RegisterBodyTextGameObject(*shown);
    if (auto* shown = SetText(_headlineText.Get(), ad.GetHeadlineText())) ad.RegisterHeadlineTextGameObject(*shown);
    if (auto* shown = SetText(_buttonText.Get(), ad.GetCallToActionText())) ad.RegisterCallToActionGameObject(*shown);
    if (auto* shown = SetTexture(_iconTexture.Get(), ad.GetIconTexture())) ad.RegisterIconImageGameObject(*shown);
    const auto& images = ad.GetImageTextures();
    // Only the first picture is used: of three images, the second and third are ignored.
    if (!images.empty())
        if (auto* shown = SetTexture(_imageTexture.Get(), images.front())) ad.RegisterImageGameObjects({shown});
}

// Returns the object that now shows the text, or null when there is no widget or no text. An empty
// text hides the widget, so the previous ad's words do not stay on screen.
engine::GameObject* NativeComponentsContainer::SetText(engine::Text* widget, const std::string& text) {
    if (!widget) return nullptr;
    if (text.empty()) {
        widget->GetGameObject().SetActive(false);
        return nullptr;
    }
    // Auto-size finds the size that fits once; switched off again, so the text does not lay
    // itself out again every time its rectangle changes.
    engine::TextSettings settings = widget->Settings();
    settings.AutoSize = true;
    widget->SetSettings(settings);
    widget->SetText(text);
    // The layout must be up to date before the size is read below, because the fitted size depends
    // on the widget's final rectangle.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(engine::RectTransform::Of(widget->GetGameObject()));
    auto layout = widget->GetLayout();
    settings = widget->Settings();
    settings.AutoSize = false;
    // Freezes the fitted size: if auto-size settled on 18, the text stays at 18 from here on.
    // Without a layout the size in the settings is kept.
    if (layout) settings.FontSize = layout->FontSizeUsed();
    widget->SetSettings(settings);
    // Undoes the hiding left by an earlier ad that had no such text.
    widget->GetGameObject().SetActive(true);
    return &widget->GetGameObject();
}

// Follows the same contract as SetText: null when nothing is shown, and a missing texture hides
// the image until an ad brings one.
engine::GameObject* NativeComponentsContainer::SetTexture(engine::Image* image,
                                                          const std::shared_ptr<engine::Texture>& texture) {
    if (!image) return nullptr;
    if (!texture) {
        image->GetGameObject().SetActive(false);
        return nullptr;
    }
    image->SetSprite(TextureToSpriteConverter::Convert(texture));
    image->GetGameObject().SetActive(true);
    return &image->GetGameObject();
}

void NativeComponentsContainer::OnClicked() {
    // Must precede the registration, which can fill the slot within the same call when an ad is
    // already waiting; collapsing afterwards would hide that new ad. The clicked ad and its loader
    // stay referenced until the next fill replaces them.
    SetIsLoaded(false);
    if (auto* ads = AdsController::Instance()) {
        ads->RegisterNative(*this);
        _registered = true;
    }
}

// Clears the counts whatever they were, so increments made before this call must not be matched by
// decrements after it.
void NativeComponentsContainer::ToBaseState() {
    for (auto& guard : _disablers)
        if (auto* g = guard.Get()) g->SetCountOfDisablers(0);
}

// The counts nest: two increments take a guard from 0 to 2, and two decrements are needed to bring
// it back to 0. Guards already destroyed are passed over.
void NativeComponentsContainer::IncrementDisablersCount() {
    for (auto& guard : _disablers)
        if (auto* g = guard.Get()) g->SetCountOfDisablers(g->CountOfDisablers() + 1);
}

// Call it once for each earlier increment; the count is passed on without a lower limit, so from 0
// it would hand over -1.
void NativeComponentsContainer::DecrementDisablersCount() {
    for (auto& guard : _disablers)
        if (auto* g = guard.Get()) g->SetCountOfDisablers(g->CountOfDisablers() - 1);
}

}  // namespace app
