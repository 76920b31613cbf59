#include "app/AppScene.h"

#include <string_view>

#include "ads/AdsController.h"
#include "ads/GeneralAdSettings.h"
#include "app/ApplicationStarter.h"
#include "base/EventExecutorInUpdate.h"
#include "base/EventExecutorOnAppFocus.h"
#include "base/OnboardingRequirementController.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Paths.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/ThreadPool.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "scene/AnimationSettings.h"
#include "scene/OnboardingArt.h"
#include "scene/ProceduralArt.h"
#include "scene/TapFeedback.h"
#include "scene/Theme.h"
#include "scene/templates/AdTemplates.h"
#include "scene/templates/CategoriesTemplates.h"
#include "scene/templates/InstructionPageTemplates.h"
#include "scene/templates/OnboardingTemplates.h"
#include "scene/templates/PageTemplates.h"
#include "scene/templates/SideMenuTemplates.h"
#include "ui/core/CanvasCreator.h"
#include "ui/core/CanvasPool.h"
#include "ui/core/UIEscapeKeyHandler.h"
#include "ui/core/UIFocusScope.h"
#include "ui/core/UISubmitKeyHandler.h"
#include "ui/pages/AddonPageCreator.h"
#include "ui/pages/AddonsListCardCreator.h"
#include "ui/pages/AddonsListCardPool.h"
#include "ui/pages/AddonsListPageCreator.h"
#include "ui/pages/CategoriesListCardCreator.h"
#include "ui/pages/CategoriesListCardPool.h"
#include "ui/pages/CategoriesListPageCreator.h"
#include "ui/pages/ConsentPageCreator.h"
#include "ui/pages/DialogueBoxCreator.h"
#include "ui/pages/FavoriteAddonsListPageCreator.h"
#include "ui/pages/LongInstructionPageCreator.h"
#include "ui/pages/MainMenuPageCreator.h"
#include "ui/pages/MessageBoxCreator.h"
#include "ui/pages/MyAddonsPageCreator.h"
#include "ui/pages/NothingOpenedNotice.h"
#include "ui/pages/OnboardingPageCreator.h"
#include "ui/pages/OpenModPageCreator.h"
#include "ui/pages/PrivacyPolicyPageCreator.h"
#include "ui/pages/RateAddonBoxCreator.h"
#include "ui/pages/ReportBoxCreator.h"
#include "ui/pages/SettingsPageCreator.h"
#include "ui/pages/ShortInstructionPageCreator.h"
#include "ui/pages/SideMenuCreator.h"
#include "ui/pages/StartLoadingPageCreator.h"
#include "ui/widgets/NativeContainersPool.h"

namespace app {

namespace {

// Opens the interface font at the sizes the pages use and measures the common letters with it,
// so that the frames that first show the pages lay their texts out with the glyphs' metrics at
// hand: fontconfig's set-up (it reads its whole configuration), opening a font and loading its
// glyphs cost the main thread several milliseconds otherwise. Any thread.
void PrepareInterfaceFont() {
    constexpr std::string_view Sample =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,:;!?'\"%&()-+/\u2019\u201c\u201d";
    const float sizes[] = {theme::CaptionSize - 2, theme::CaptionSize,   theme::BodySize, theme::BodySize + 6,
                           theme::HeadingSize,     theme::TitleSize - 8, theme::TitleSize};
    auto& fonts = engine::FontLibrary::Instance();
    auto lock = fonts.Lock();
    for (float size : sizes)
        for (bool bold : {false, true}) fonts.MeasureWidth(engine::FontLibrary::PixelSize(size), bold, false, Sample);
}

}  // namespace

// The order matters where the engine calls Awake: registration in static fields happens as each
// component is added, and everything is registered before the start-up component's Start runs
// in the first frame.
void AppScene::Compose() {
    auto assets = engine::Paths::PackagedAssetsFolder();
    auto adSettings = GeneralAdSettings::Load(assets / GeneralAdSettings::AssetKey);
    auto animations = AnimationSettings::Load(assets / AnimationSettings::AssetKey);
    // The privacy policy names the ad networks and links to their own policies: the two addresses,
    // then the two names, in the order its text names them.
    std::vector<std::string> policyLinks = {
        adSettings.AdmobSettings.PrivacyPolicyLink, adSettings.ApplovinSettings.PrivacyPolicyLink,
        adSettings.AdmobSettings.MediatorName, adSettings.ApplovinSettings.MediatorName};

    // A first start shows the onboarding over the main menu: its pictures are painted on other
    // threads while the catalog loads, not in the frame of the tap that opens it.
    if (OnboardingRequirementController::IsRequierement()) onboardingart::PaintAhead();
    // The first page's frame finds its emblem painted and the interface font ready: both are made
    // on a worker meanwhile.
    art::PaintAhead();
    engine::Runtime::Current().Workers().Enqueue(PrepareInterfaceFont);

    auto& services = engine::GameObject::Create("AppServices");
    services.AddComponent<EventExecutorInUpdate>();
    services.AddComponent<EventExecutorOnAppFocus>();
    services.AddComponent<UIEscapeKeyHandler>();
    services.AddComponent<NothingOpenedNotice>();
    TapFeedback::Compose(assets);
    services.AddComponent<UISubmitKeyHandler>();
    services.AddComponent<UIFocusScope>();

    auto& ads = engine::GameObject::Create("AdsController").AddComponent<AdsController>(std::move(adSettings));
    // The layer that swallows taps while an interstitial is up: clear, above every page.
    auto& blocking = engine::RectTransform::Create("BlockingImage");
    blocking.SetAnchors({0, 0}, {1, 1});
    blocking.SetSizeDelta({0, 0});
    blocking.GetGameObject().AddComponent<engine::Canvas>().SetSortingOrder(29000);
    auto& blockingGroup = blocking.GetGameObject().AddComponent<engine::CanvasGroup>();
    blockingGroup.SetBlocksRaycasts(false);
    blocking.GetGameObject().AddComponent<engine::Image>().SetColor(engine::Color::Clear());
    ads.SetBlockingImage(&blockingGroup);

    auto& canvases = engine::GameObject::Create("CanvasPool");
    canvases.AddComponent<CanvasCreator>(PageTemplates::Canvas());
    canvases.AddComponent<CanvasPool>();

    auto& creators = engine::GameObject::Create("PageCreators");
    creators.AddComponent<ConsentPageCreator>(AdTemplates::ConsentPage(animations));
    creators.AddComponent<StartLoadingPageCreator>(PageTemplates::StartLoadingPage(animations));
    creators.AddComponent<MainMenuPageCreator>(PageTemplates::MainMenuPage(animations));
    creators.AddComponent<AddonsListPageCreator>(PageTemplates::AddonsListPage(animations));
    creators.AddComponent<CategoriesListPageCreator>(CategoriesTemplates::CategoriesListPage(animations));
    creators.AddComponent<FavoriteAddonsListPageCreator>(PageTemplates::FavoriteAddonsListPage(animations));
    creators.AddComponent<MyAddonsPageCreator>(PageTemplates::MyAddonsPage(animations));
    creators.AddComponent<AddonPageCreator>(PageTemplates::AddonPage(animations));
    creators.AddComponent<ShortInstructionPageCreator>(InstructionPageTemplates::ShortInstructionPage(animations));
    creators.AddComponent<LongInstructionPageCreator>(InstructionPageTemplates::LongInstructionPage(animations));
    creators.AddComponent<MessageBoxCreator>(PageTemplates::MessageBox(animations));
    creators.AddComponent<OpenModPageCreator>(PageTemplates::OpenModPage(animations));
    creators.AddComponent<DialogueBoxCreator>(PageTemplates::DialogueBox(animations));
    creators.AddComponent<RateAddonBoxCreator>(PageTemplates::RateAddonBox(animations));
    creators.AddComponent<ReportBoxCreator>(PageTemplates::ReportBox(animations));
    creators.AddComponent<SettingsPageCreator>(PageTemplates::SettingsPage(animations));
    creators.AddComponent<PrivacyPolicyPageCreator>(
        PageTemplates::PrivacyPolicyPage(animations, std::move(policyLinks)));
    creators.AddComponent<OnboardingPageCreator>(OnboardingTemplates::OnboardingPage(animations));
    creators.AddComponent<SideMenuCreator>(SideMenuTemplates::SideMenu(animations));

    // Cards given back wait, inactive, under the pool's own rectangle.
    auto& cards = engine::RectTransform::Create("AddonsListCardPool").GetGameObject();
    cards.AddComponent<AddonsListCardCreator>(PageTemplates::AddonsListCard());
    cards.AddComponent<AddonsListCardPool>();
    auto& categoryCards = engine::RectTransform::Create("CategoriesListCardPool").GetGameObject();
    categoryCards.AddComponent<CategoriesListCardCreator>(CategoriesTemplates::CategoriesListCard());
    categoryCards.AddComponent<CategoriesListCardPool>();

    auto& natives = engine::RectTransform::Create("NativeContainersPool").GetGameObject();
    natives.AddComponent<NativeContainersCreator>(AdTemplates::NativeSlot());
    natives.AddComponent<NativeContainersPool>();

    engine::GameObject::Create("ApplicationStarter").AddComponent<ApplicationStarter>();
}

}  // namespace app
