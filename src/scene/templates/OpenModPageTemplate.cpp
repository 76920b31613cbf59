#include "scene/templates/PageTemplates.h"

#include "base/CatalogPictureSizes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "loaders/ImageLoader.h"
#include "localization/LocalizedFromDBText.h"
#include "scene/templates/TemplateParts.h"
#include "scene/templates/WidgetParts.h"
#include "ui/core/SimplePagePositionAnimator.h"
#include "ui/pages/MessageBox.h"
#include "ui/pages/OpenModPage.h"
#include "ui/widgets/ImageLoadingBar.h"
#include "ui/widgets/LoadingPercentsText.h"

namespace app {

namespace kit = uikit;
using namespace parts;

engine::Template<OpenModPageElementsContainer> PageTemplates::OpenModPage(const AnimationSettings& animations) {
    auto moves = animations.SimplePage;
    return engine::Template<OpenModPageElementsContainer>([moves](GameObject* parent) -> OpenModPageElementsContainer& {
        RectTransform* page = nullptr;
        auto& container = PageFrame<OpenModPageElementsContainer>("OpenModPageElementsContainer", parent, moves,
                                                                  BackKey::ClosesPage, page);
        auto& root = *page;
        engine::Button& back = TitledHeader(root, {"OpenModPage", "Title"});

        // The add-on itself: its preview and its name, where the user can check what comes. Laid
        // out from the top, the buttons from the bottom: a taller screen adds room between them.
        auto& slot = kit::Node(root, "PreviewImage");
        kit::CentreBelowTop(slot, 576, CatalogPictureSizes::PagePreviewSide, CatalogPictureSizes::PagePreviewSide);
        ImageLoader& preview = PictureSlot(slot, PictureDetail::Plain);
        if (GameObject* placeholder = slot.GetGameObject().Find("LoadingState"))
            LoadingDots(RectTransform::Of(*placeholder), 30, theme::Primary);
        auto& name = kit::Label(root, "AddonNameText", "", theme::HeadingSize, theme::TextPrimary, TextAlignH::Center,
                                kit::Weight::Bold);
        kit::CentreBelowTop(RectOf(name), 826, 960, 90);
        // A long name shrinks to the caption size, then takes a second line, and only then ends
        // in an ellipsis, never cut mid-glyph.
        kit::FitOnOneLine(name, theme::CaptionSize);
        engine::TextSettings nameSettings = name.Settings();
        nameSettings.WrapAtMinSize = true;
        name.SetSettings(nameSettings);
        kit::CapName(name);
        auto& nameText = name.GetGameObject().AddComponent<LocalizedFromDBText>();

        // The result, between the name and the bar: four lines of body text (a hand-off failure
        // says what to do in three), shrinking to the caption size for a longer translation.
        auto& result = LocalizedLabel(root, "ResultText", {}, theme::BodySize, theme::TextPrimary);
        kit::CentreBelowTop(RectOf(result), 962, 960, 176);
        kit::ShrinkToFit(result, theme::CaptionSize);
        auto [bar, percents] = Progress(root, 1064, 1102);
        auto& size = LocalizedLabel(root, "SizeText", {}, theme::CaptionSize, theme::TextSecondary);
        kit::CentreBelowTop(RectOf(size), 1154, 960, 48);

        // Open, usable once the file is here: until then a veil over it takes its taps. Both
        // buttons stay above where system messages show, and Open keeps clear of the bar and the
        // size line above it, so that the bar does not read as part of the button.
        constexpr float ReloadBottom = 330;
        auto& open =
            RowButton(root, "OpenAddonButton", {"OpenModPage", "Open"}, 0, 1, parts::ButtonStyle::Primary,
                      theme::ButtonHeight, ReloadBottom + theme::ButtonHeight + theme::Gap, parts::RowEdge::Bottom);
        auto& veil = kit::Panel(RectOf(open), "OpenAddonButtonDisabler", engine::Color::FromHex(0xF3F5EFB0, true),
                                kit::Taps::Catch);
        kit::Stretch(RectOf(veil));
        auto& reload = RowButton(root, "ReloadButton", {"OpenModPage", "Reload"}, 0, 1, parts::ButtonStyle::Secondary,
                                 theme::ButtonHeight, ReloadBottom, parts::RowEdge::Bottom);
        reload.GetGameObject().SetActive(false);
        // Keeping the file: in the reload button's row, which a download that succeeded never shows.
        auto& save =
            RowButton(root, "SaveToDownloadsButton", {"OpenModPage", "SaveToDownloads"}, 0, 2,
                      parts::ButtonStyle::Secondary, theme::ButtonHeight, ReloadBottom, parts::RowEdge::Bottom);
        auto& reveal =
            RowButton(root, "ShowInFolderButton", {"OpenModPage", "ShowInFolder"}, 1, 2, parts::ButtonStyle::Secondary,
                      theme::ButtonHeight, ReloadBottom, parts::RowEdge::Bottom);

        OpenModPageElementsContainer::Widgets widgets;
        widgets.BackButton = &back;
        widgets.LoadingBar = bar;
        widgets.PercentsText = percents;
        widgets.ReloadButton = &reload;
        widgets.OpenAddonButton = &open;
        widgets.SaveToDownloadsButton = &save;
        widgets.ShowInFolderButton = &reveal;
        widgets.OpenAddonButtonDisabler = &veil.GetGameObject();
        widgets.ResultText = result.GetGameObject().GetComponent<engine::LocalizedTextBinding>();
        widgets.AddonNameText = &nameText;
        widgets.PreviewImage = &preview;
        widgets.SizeText = size.GetGameObject().GetComponent<engine::LocalizedTextBinding>();
        widgets.WaitLocalizedText = {"OpenModPage", "Wait"};
        widgets.SuccessLoadingLocalizedText = {"OpenModPage", "Success"};
        widgets.UnsuccessLoadingLocalizedText = {"OpenModPage", "Failure"};
        widgets.AddonInstallationIncompleteText = {"OpenModPage", "LeaveWhileLoading"};
        const auto message = [](const char* key) { return LocalizedString("OpenModPage", key); };
        widgets.MessageBoxLocalizedMessages = {message("GameNotInstalled"), message("NoAccess"),
                                               message("DiskIsFull"),       message("ConnectionError"),
                                               message("FileMissing"),      message("InternalError"),
                                               message("UnknownError"),     message("HandOffNotSupported"),
                                               message("HandOffFailed")};
        widgets.HandOffTexts = {message("SendingToDesktop"), message("SentTo"), message("SentToDesktop"),
                                message("NoApplication")};
        widgets.SaveTexts = {message("SavedTo"), message("SaveFailed"), message("NoDownloadsFolder"),
                             message("ShowFailed")};
        container.SetWidgets(std::move(widgets));
        return container;
    });
}

}  // namespace app
