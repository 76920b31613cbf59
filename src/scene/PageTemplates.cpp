#include "scene/PageTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedTextBinding.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scene/Theme.h"
#include "scene/UiKit.h"
#include "ui/core/CanvasObject.h"
#include "ui/core/SimplePageAlphaAnimator.h"
#include "ui/core/SimplePagePositionAnimator.h"
#include "ui/pages/MainMenuPage.h"
#include "ui/pages/StartLoadingPage.h"
#include "ui/widgets/ImageLoadingBar.h"
#include "ui/widgets/LoadingPercentsText.h"

namespace app {
namespace {

using engine::GameObject;
using engine::LocalizedString;
using engine::RectTransform;
using engine::TextAlignH;
namespace kit = uikit;

// The root of every page container: full screen, a canvas group, then the animator (the
// container finds both when it is added after them).
RectTransform& PageRoot(const char* name, GameObject* parent) {
    auto& root = RectTransform::Create(name, parent);
    kit::Stretch(root);
    root.GetGameObject().AddComponent<engine::CanvasGroup>();
    return root;
}

// A text bound to a localized string, so that it follows the selected language.
engine::Text& LocalizedLabel(RectTransform& parent, std::string name, LocalizedString text, float size, engine::Color color,
                             bool bold = false) {
    auto& label = kit::Label(parent, std::move(name), "", size, color, TextAlignH::Center, bold);
    label.GetGameObject().AddComponent<engine::LocalizedTextBinding>().SetStringReference(std::move(text));
    return label;
}

engine::Button& LocalizedButton(RectTransform& parent, std::string name, LocalizedString label) {
    auto& button = kit::FilledButton(parent, std::move(name), "", theme::Primary, theme::OnPrimary);
    auto* caption = button.GetGameObject().Find("Label");
    caption->AddComponent<engine::LocalizedTextBinding>().SetStringReference(std::move(label));
    return button;
}

// The app's mark: a green tile with a block-like emblem, drawn with plain rectangles.
void Emblem(RectTransform& parent, float heightFraction) {
    auto& tile = RectTransform::Of(kit::Panel(parent, "Emblem", theme::Primary).GetGameObject());
    kit::CentreAt(tile, heightFraction, 300, 300);
    auto& top = RectTransform::Of(kit::Panel(tile, "Top", engine::Color::FromHex(0x6FBF4A)).GetGameObject());
    top.SetAnchors({0, 0.62f}, {1, 1});
    top.SetSizeDelta({0, 0});
    const float cells[][2] = {{0.18f, 0.3f}, {0.5f, 0.3f}, {0.34f, 0.08f}};
    for (const auto& cell : cells) {
        auto& block = RectTransform::Of(kit::Panel(tile, "Block", engine::Color::FromHex(0x8A5A2B)).GetGameObject());
        block.SetAnchors({cell[0], cell[1]}, {cell[0] + 0.3f, cell[1] + 0.22f});
        block.SetSizeDelta({0, 0});
    }
}

}  // namespace

engine::Template<CanvasObject> PageTemplates::Canvas() {
    return engine::Template<CanvasObject>([](GameObject* parent) -> CanvasObject& {
        auto& root = RectTransform::Create("PageCanvas", parent);
        root.GetGameObject().AddComponent<engine::Canvas>();
        return root.GetGameObject().AddComponent<CanvasObject>();
    });
}

engine::Template<StartLoadingPageElementsContainer> PageTemplates::StartLoadingPage(const AnimationSettings& animations) {
    auto fade = animations.StartPage;
    return engine::Template<StartLoadingPageElementsContainer>(
        [fade](GameObject* parent) -> StartLoadingPageElementsContainer& {
            auto& root = PageRoot("StartLoadingPageElementsContainer", parent);
            root.GetGameObject().AddComponent<SimplePageAlphaAnimator>(fade);
            auto& container = root.GetGameObject().AddComponent<StartLoadingPageElementsContainer>();

            kit::Stretch(RectTransform::Of(kit::Panel(root, "Background", theme::Background).GetGameObject()));
            Emblem(root, 0.68f);
            auto& title = kit::Label(root, "Title", "Add-on catalog", theme::TitleSize, theme::TextPrimary,
                                     TextAlignH::Center, true);
            kit::CentreAt(RectTransform::Of(title.GetGameObject()), 0.56f, 980, 110);
            auto& tagline = LocalizedLabel(root, "Tagline", {"StartLoading", "Tagline"}, theme::BodySize, theme::TextSecondary);
            kit::CentreAt(RectTransform::Of(tagline.GetGameObject()), 0.515f, 960, 80);

            auto& status = LocalizedLabel(root, "StatusText", {}, theme::BodySize, theme::TextPrimary);
            kit::CentreAt(RectTransform::Of(status.GetGameObject()), 0.38f, 960, 90);

            auto& track = RectTransform::Of(kit::Panel(root, "LoadingBar", theme::Track).GetGameObject());
            kit::CentreAt(track, 0.34f, 780, 26);
            auto& fill = kit::Panel(track, "Fill", theme::Primary);
            kit::Stretch(RectTransform::Of(fill.GetGameObject()));
            fill.SetType(engine::Image::ImageType::Filled);
            fill.SetFillAmount(0);
            auto& bar = track.GetGameObject().AddComponent<ImageLoadingBar>(&fill);

            auto& percentsLabel = kit::Label(root, "PercentsText", "0 %", theme::CaptionSize, theme::TextSecondary);
            kit::CentreAt(RectTransform::Of(percentsLabel.GetGameObject()), 0.31f, 400, 60);
            auto& percents = percentsLabel.GetGameObject().AddComponent<LoadingPercentsText>();

            auto& loaded = LocalizedButton(root, "LoadedButton", {"StartLoading", "LoadedButton"});
            kit::CentreAt(RectTransform::Of(loaded.GetGameObject()), 0.22f, 720, theme::ButtonHeight);
            auto& restart = LocalizedButton(root, "RestartButton", {"StartLoading", "RestartButton"});
            kit::CentreAt(RectTransform::Of(restart.GetGameObject()), 0.22f, 720, theme::ButtonHeight);

            StartLoadingPageElementsContainer::Widgets widgets;
            widgets.StatusText = status.GetGameObject().GetComponent<engine::LocalizedTextBinding>();
            widgets.LoadingText = {"StartLoading", "LoadingStatus"};
            widgets.LoadedText = {"StartLoading", "LoadedStatus"};
            widgets.FailedText = {"StartLoading", "FailedStatus"};
            widgets.RestartButton = &restart;
            widgets.PercentsText = &percents;
            widgets.LoadingBar = &bar;
            widgets.LoadedButton = &loaded;
            container.SetWidgets(widgets);
            loaded.GetGameObject().SetActive(false);
            restart.GetGameObject().SetActive(false);
            return container;
        });
}

engine::Template<MainMenuPageElementsContainer> PageTemplates::MainMenuPage(const AnimationSettings& animations) {
    auto moves = animations.SimplePage;
    return engine::Template<MainMenuPageElementsContainer>([moves](GameObject* parent) -> MainMenuPageElementsContainer& {
        auto& root = PageRoot("MainMenuPageElementsContainer", parent);
        root.GetGameObject().AddComponent<SimplePagePositionAnimator>(moves);
        auto& container = root.GetGameObject().AddComponent<MainMenuPageElementsContainer>();

        kit::Stretch(RectTransform::Of(kit::Panel(root, "Background", theme::Background).GetGameObject()));
        auto& bar = RectTransform::Of(kit::Panel(root, "TopBar", theme::Primary).GetGameObject());
        kit::TopBand(bar, theme::TopBarHeight);
        auto& title = kit::Label(bar, "Title", "Add-on catalog", theme::HeadingSize, theme::OnPrimary, TextAlignH::Left, true);
        kit::Stretch(RectTransform::Of(title.GetGameObject()), theme::Margin, 0, theme::Margin, 0);

        auto& welcome = LocalizedLabel(root, "Welcome", {"MainMenu", "Welcome"}, theme::HeadingSize, theme::TextPrimary, true);
        kit::TopBand(RectTransform::Of(welcome.GetGameObject()), 120, theme::TopBarHeight + 60, theme::Margin);
        auto& hint = LocalizedLabel(root, "Hint", {"MainMenu", "Hint"}, theme::BodySize, theme::TextSecondary);
        kit::TopBand(RectTransform::Of(hint.GetGameObject()), 160, theme::TopBarHeight + 190, theme::Margin);
        return container;
    });
}

}  // namespace app
