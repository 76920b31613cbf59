#include "scene/templates/PageTemplates.h"

#include "scene/templates/TemplateParts.h"
#include "scene/templates/WidgetParts.h"
#include "ui/core/SimplePageAlphaAnimator.h"
#include "ui/pages/StartLoadingPage.h"
#include "ui/widgets/ImageLoadingBar.h"
#include "ui/widgets/LoadingPercentsText.h"

namespace app {

namespace kit = uikit;
using engine::GameObject;
using engine::LocalizedString;
using engine::RectTransform;
using engine::TextAlignH;
using kit::AddonsList;
using kit::Clear;
using kit::LocalizedButton;
using kit::LocalizedLabel;
using kit::Node;
using kit::PageHeader;
using kit::PageRoot;
using kit::PictureDetail;
using kit::PictureSlot;
using kit::RectOf;
using kit::VerticalScroll;
using namespace parts;

engine::Template<StartLoadingPageElementsContainer> PageTemplates::StartLoadingPage(
    const AnimationSettings& animations) {
    auto fade = animations.StartPage;
    return engine::Template<StartLoadingPageElementsContainer>(
        [fade](GameObject* parent) -> StartLoadingPageElementsContainer& {
            auto& root = PageRoot("StartLoadingPageElementsContainer", parent);
            root.GetGameObject().AddComponent<SimplePageAlphaAnimator>(fade);
            auto& container = root.GetGameObject().AddComponent<StartLoadingPageElementsContainer>();

            kit::Stretch(RectTransform::Of(kit::Panel(root, "Background", theme::Background).GetGameObject()));
            // Laid out from the top (centres below the top edge), so that a taller screen keeps the
            // page together and only adds room below it.
            Emblem(root, 614);
            auto& title = kit::Label(root, "Title", "Add-on catalog", theme::TitleSize, theme::TextPrimary,
                                     TextAlignH::Center, kit::Weight::Bold);
            kit::CentreBelowTop(RectTransform::Of(title.GetGameObject()), 845, 980, 110);
            auto& tagline =
                LocalizedLabel(root, "Tagline", {"StartLoading", "Tagline"}, theme::BodySize, theme::TextSecondary);
            kit::CentreBelowTop(RectTransform::Of(tagline.GetGameObject()), 931, 960, 80);

            auto& status = LocalizedLabel(root, "StatusText", {}, theme::BodySize, theme::TextPrimary);
            kit::CentreBelowTop(RectTransform::Of(status.GetGameObject()), 1190, 960, 90);

            auto [bar, percents] = Progress(root, 1267, 1325);
            // The indicator moves for as long as the page loads; the failure mark and the
            // advice take its and the bar's places when the load fails.
            auto& indicator = Node(root, "LoadingIndicatorSlot");
            kit::CentreBelowTop(indicator, 1094, 300, 60);
            LoadingDots(indicator, 34, theme::Primary);
            // The marks sit clear of the status line under them, which heads the failed look.
            constexpr float MarkSize = 130, MarkCentre = 1062;
            auto& mark = RoundMark(root, "FailureMark", MarkSize, theme::Danger, "!", MarkCentre);
            mark.GetGameObject().SetActive(false);
            // The catalog is ready without its search: the same sign in the warm accent.
            auto& warning = RoundMark(root, "WarningMark", MarkSize, theme::Accent, "!", MarkCentre);
            warning.GetGameObject().SetActive(false);
            auto& advice = LocalizedLabel(root, "AdviceText", {}, theme::BodySize - 4, theme::TextSecondary);
            kit::CentreBelowTop(RectOf(advice), 1325, 900, 180);
            engine::TextSettings adviceText = advice.Settings();
            adviceText.Balance = true;  // no lone word under the advice's other lines
            advice.SetSettings(adviceText);
            advice.GetGameObject().SetActive(false);

            // The buttons are as wide as the bar above them.
            auto& loaded = LocalizedButton(root, "LoadedButton", {"StartLoading", "LoadedButton"});
            kit::CentreBelowTop(RectTransform::Of(loaded.GetGameObject()), 1498, ProgressBarWidth, theme::ButtonHeight);
            auto& restart = LocalizedButton(root, "RestartButton", {"StartLoading", "RestartButton"});
            kit::CentreBelowTop(RectTransform::Of(restart.GetGameObject()), 1498, ProgressBarWidth,
                                theme::ButtonHeight);

            StartLoadingPageElementsContainer::Widgets widgets;
            widgets.StatusText = status.GetGameObject().GetComponent<engine::LocalizedTextBinding>();
            widgets.LoadingText = {"StartLoading", "LoadingStatus"};
            widgets.LoadedText = {"StartLoading", "LoadedStatus"};
            widgets.FailedText = {"StartLoading", "FailedHeadline"};
            widgets.RestartButton = &restart;
            widgets.PercentsText = percents;
            widgets.LoadingBar = bar;
            widgets.LoadedButton = &loaded;
            widgets.LoadingIndicator = &indicator.GetGameObject();
            widgets.FailureMark = &mark.GetGameObject();
            widgets.AdviceText = advice.GetGameObject().GetComponent<engine::LocalizedTextBinding>();
            widgets.LoadedWithoutSearchText = {"StartLoading", "LoadedWithoutSearchStatus"};
            widgets.WarningMark = &warning.GetGameObject();
            container.SetWidgets(widgets);
            loaded.GetGameObject().SetActive(false);
            restart.GetGameObject().SetActive(false);
            return container;
        });
}

}  // namespace app
