#include "scene/templates/SearchTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedTextBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "scene/Theme.h"
#include "scene/UiKit.h"
#include "ui/pages/SearchInputField.h"

namespace app {

namespace kit = uikit;
using engine::RectTransform;
using engine::TextAlignH;
using kit::RectOf;

namespace {
constexpr float ClearButtonSize = 110;
constexpr float FieldInset = 20;  // from the band's top and bottom edges
constexpr float EmptyStateButtonWidth = 560;
constexpr float EmptyStateButtonHeight = 120;
}  // namespace

SearchTemplates::Parts SearchTemplates::SearchBar(RectTransform& page, float top) {
    Parts parts;

    // The empty state: a message in the middle of the list's area, under the count line.
    auto& empty = kit::Node(page, "SearchEmptyState");
    kit::Stretch(empty, theme::Margin, top + SearchBarHeight + StatusLineHeight + 120, theme::Margin, 600);
    auto& message = kit::Label(empty, "Text", "", theme::BodySize, theme::TextSecondary);
    kit::Stretch(RectOf(message), 0, 0, 0, EmptyStateButtonHeight + theme::Gap);
    // Under the message, the way back to the whole list.
    engine::Button& clearSearch = kit::LocalizedButton(empty, "ClearSearchButton", {"Search", "ClearSearch"});
    auto& clearSearchRect = RectOf(clearSearch);
    clearSearchRect.SetAnchors({0.5f, 0}, {0.5f, 0});
    clearSearchRect.SetPivot({0.5f, 0});
    clearSearchRect.SetSizeDelta({EmptyStateButtonWidth, EmptyStateButtonHeight});
    clearSearchRect.SetAnchoredPosition({0, 0});
    parts.Results.EmptyState = &empty.GetGameObject();
    parts.Results.ClearSearchButton = &clearSearch;
    parts.Results.EmptyStateText = &message.GetGameObject().AddComponent<engine::LocalizedTextBinding>();

    // The band continues the top bar's colour; the field is a white box on it.
    auto& band = RectOf(kit::Panel(page, "SearchBar", theme::Primary));
    kit::TopBand(band, SearchBarHeight, top);
    auto& area = kit::Panel(band, "SearchInputField", theme::Surface, kit::Taps::Catch);
    kit::Stretch(RectOf(area), theme::Margin, FieldInset, theme::Margin, FieldInset);
    auto& field = area.GetGameObject().AddComponent<engine::InputField>();
    field.SetCharacterLimit(100);
    // A field of a search that is unavailable takes no input: it fades into the band, its hint
    // still readable on it.
    engine::ColorBlock colors = field.Colors();
    colors.Disabled = engine::Color::White().WithAlpha(0.8f);
    field.SetColors(colors);
    auto& typed = kit::Label(RectOf(area), "Text", "", theme::BodySize, theme::TextPrimary, TextAlignH::Left);
    kit::Stretch(RectOf(typed), theme::Gap, 0, ClearButtonSize + theme::Gap, 0);
    engine::TextSettings oneLine = typed.Settings();
    oneLine.Wrap = false;
    typed.SetSettings(oneLine);
    auto& hint = kit::Label(RectOf(area), "Placeholder", "", theme::BodySize, theme::TextSecondary, TextAlignH::Left);
    kit::Stretch(RectOf(hint), theme::Gap, 0, ClearButtonSize + theme::Gap, 0);
    hint.GetGameObject().AddComponent<engine::LocalizedTextBinding>().SetStringReference({"Search", "Placeholder"});
    field.SetTextComponent(&typed);
    field.SetPlaceholder(&hint);

    engine::Button& clear =
        kit::FilledButton(RectOf(area), "ClearSearchButton", "\u00D7", theme::Surface, theme::TextSecondary);
    auto& clearRect = RectOf(clear);
    clearRect.SetAnchors({1, 0.5f}, {1, 0.5f});
    clearRect.SetPivot({1, 0.5f});
    clearRect.SetSizeDelta({ClearButtonSize, ClearButtonSize - 20});
    clearRect.SetAnchoredPosition({-8, 0});

    auto& search = area.GetGameObject().AddComponent<SearchInputField>();
    search.SetWidgets(&field, &clear, {"Search", "Unavailable"});
    parts.Field = &search;

    // The count line under the band.
    auto& status = kit::Label(page, "SearchStatusText", "", theme::CaptionSize, theme::TextSecondary, TextAlignH::Left);
    kit::TopBand(RectOf(status), StatusLineHeight, top + SearchBarHeight, theme::Margin);
    parts.Results.StatusText = &status.GetGameObject().AddComponent<engine::LocalizedTextBinding>();
    return parts;
}

}  // namespace app
