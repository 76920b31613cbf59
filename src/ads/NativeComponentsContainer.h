#pragma once
// NativeComponentsContainer: one native-ad slot, drawn with the app's own widgets (advertiser,
// body, headline, call-to-action texts, icon and main image; each may be absent). It registers
// itself with the ads controller when it starts and waits, showing its loading state, until the
// native-ad controller hands it an ad; a click on the ad makes it wait for a fresh one.
//
// States: Loading (loading state shown, waiting in the controller) -> Filled (SetLoadedNative)
// -> clicked -> Loading. While loading, the slot is collapsed: invisible, hit by nothing and, in
// a layout, taking no room (so a list without ads looks as if it had no slots). A slot given back to its pool keeps its
// ad; its Start runs once, so it is not registered again when lent again. Destroying it unregisters it.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
class Texture;
}  // namespace engine
namespace sdk::admob {
class AdLoader;
class NativeAd;
}  // namespace sdk::admob

namespace app {

class NativeAdBoxColliderDisabler;
struct LoadedNative;

class NativeComponentsContainer : public engine::Component {
public:
    struct Widgets {
        engine::GameObject* LoadingState = nullptr;
        engine::Text* AdvertiserText = nullptr;
        engine::Text* BodyText = nullptr;
        engine::Text* HeadlineText = nullptr;
        engine::Text* ButtonText = nullptr;
        engine::GameObject* Button = nullptr;
        engine::Image* IconTexture = nullptr;
        engine::Image* ImageTexture = nullptr;
    };
    // Template building only: also gives every present widget its guard and shows the loading
    // state.
    void SetWidgets(const Widgets& widgets);

    bool IsLoaded() const { return _isLoaded; }
    // The loading state shows exactly while not loaded; the slot is collapsed while not loaded.
    void SetIsLoaded(bool value);
    void SetLoadedNative(const LoadedNative& loaded);
    // Every guard's count back to 0 (a slot given back to its pool).
    void ToBaseState();
    void IncrementDisablersCount();
    void DecrementDisablersCount();

    const std::vector<engine::Ref<NativeAdBoxColliderDisabler>>& Disablers() const { return _disablers; }
    // The ad shown now; null while none was given.
    const std::shared_ptr<sdk::admob::NativeAd>& NativeAd() const { return _nativeAd; }

    void Start() override;
    void OnDestroy() override;

private:
    void SetFill(sdk::admob::NativeAd& ad);
    engine::GameObject* SetText(engine::Text* widget, const std::string& text);
    engine::GameObject* SetTexture(engine::Image* image, const std::shared_ptr<engine::Texture>& texture);
    void OnClicked();
    void AddGuard(engine::GameObject& widget);
    void CreateGuards();

    std::vector<engine::Ref<NativeAdBoxColliderDisabler>> _disablers;
    engine::Ref<engine::GameObject> _loadingState;
    engine::Ref<engine::Text> _advertiserText, _bodyText, _headlineText, _buttonText;
    engine::Ref<engine::GameObject> _button;
    engine::Ref<engine::CanvasGroup> _collapse;
    engine::Ref<engine::Image> _iconTexture, _imageTexture;
    bool _isLoaded = false;
    bool _registered = false;
    std::shared_ptr<sdk::admob::NativeAd> _nativeAd;
    // The loader of the ad shown: kept while its ad is, since its click event comes through it.
    std::shared_ptr<sdk::admob::AdLoader> _clickedLoader;
    engine::Subscription _clicked;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace app
