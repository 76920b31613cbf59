#pragma once
// Pieces shared by the page templates of this folder: the frame of a full-screen page and of a
// box over a page, the rows of buttons, the progress bar and the app's emblem, and the geometry
// the templates agree on. Everything here builds named objects with the kit (scene/UiKit.h).

#include <string>
#include <utility>

#include "base/CatalogPictureSizes.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedString.h"
#include "engine/localization/LocalizedTextBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scene/Theme.h"
#include "scene/UiKit.h"
#include "ui/core/OverlayBackgroundButton.h"
#include "ui/core/OverlayPageAlphaAnimator.h"
#include "ui/core/PageAnimatorParameters.h"
#include "ui/core/SimplePagePositionAnimator.h"

namespace app {
class ImageLoadingBar;
class LoadingPercentsText;
}  // namespace app

namespace app::parts {

// The names the page templates use unqualified (each template file says `using namespace parts`).
using engine::GameObject;
using engine::LocalizedString;
using engine::RectTransform;
using engine::TextAlignH;
using uikit::AddonsList;
using uikit::Clear;
using uikit::LocalizedButton;
using uikit::LocalizedLabel;
using uikit::PageHeader;
using uikit::PageRoot;
using uikit::PictureDetail;
using uikit::PictureSlot;
using uikit::RectOf;
using uikit::VerticalScroll;

// ---- Geometry, logical pixels --------------------------------------------------------------

// Card and list geometry.
inline constexpr float CardPadding = 24;
inline constexpr float PreviewSize = CatalogPictureSizes::CardPreviewSide;
inline constexpr float CardHeight = PreviewSize + 2 * CardPadding;
inline constexpr float ScreenshotWidth = CatalogPictureSizes::ScreenshotWidth;
inline constexpr float ScreenshotHeight = CatalogPictureSizes::ScreenshotHeight;
static_assert(ScreenshotWidth == 1080 - 2 * theme::Margin, "the screenshot strip spans the page between its margins");
// The boxes shown over a page.
inline constexpr float BoxSideMargin = 72;
inline constexpr float MessageBoxHeight = 780;
inline constexpr float DialogueBoxHeight = 700;
inline constexpr float RateBoxHeight = 640;
inline constexpr float ReportBoxHeight = 900;
inline constexpr int StarCell = 150;  // one star's square
// The shadow under a box: how far it reaches past the box's edges and how far it drops.
inline constexpr float BoxShadowSpread = 10;
inline constexpr float BoxShadowDrop = 8;
inline constexpr engine::Color BoxShadowColor = engine::Color::FromHex(0x0000002E, true);
// The round buttons at the right end of a top bar (favourite, rate) and a box's close cross.
inline constexpr float BarIconSize = uikit::BarButtonSize;
inline constexpr float CrossSize = 120;
// The progress bar's width (Progress).
inline constexpr float ProgressBarWidth = 780;
// The smaller buttons of the main menu's bottom rows.
inline constexpr float SmallButtonHeight = 120;

// ---- Options at call sites -----------------------------------------------------------------

// A filled green button (the screen's answer), or a white one with a green label.
enum class ButtonStyle { Primary, Secondary };
// Which edge of its parent a row of buttons is measured from.
enum class RowEdge { Bottom, Top };
// Whether the back key (and the page's back button) closes the page.
enum class BackKey { Ignored, ClosesPage };

// ---- Frames --------------------------------------------------------------------------------

// The common part of the full-screen pages: the root (canvas group, slide animator, then the
// container of type Page), with `back` deciding whether the back key closes it, and the page's
// background. Returns the container; `root` is set to the page's root rectangle.
template <typename Page>
Page& PageFrame(const char* name, engine::GameObject* parent, const SimplePageAnimationParameters& moves, BackKey back,
                RectTransform*& root) {
    root = &uikit::PageRoot(name, parent);
    root->GetGameObject().AddComponent<SimplePagePositionAnimator>(moves);
    auto& container = root->GetGameObject().AddComponent<Page>();
    if (back == BackKey::ClosesPage) container.SetIsHideByEscape(true);
    uikit::Stretch(uikit::RectOf(uikit::Panel(*root, "Background", theme::Background)));
    return container;
}

// The top bar of a full-screen page with its back button and a title bound to the interface
// text `title`. Returns the back button.
engine::Button& TitledHeader(RectTransform& root, engine::LocalizedString title);

// The common part of the boxes over a page: the root (canvas group, fade, then the container
// of type Box, closed by the back key), the dimmed area outside the box that closes it when
// tapped, and the box itself, `height` tall in the middle of the screen.
template <typename Box>
Box& BoxFrame(const char* name, engine::GameObject* parent, const OverlayAnimationParameters& fades, float height,
              engine::Button*& background, RectTransform*& box) {
    auto& root = uikit::PageRoot(name, parent);
    uikit::WholeWidth(root);  // the dimmed surround covers the whole screen; the box stays centred
    root.GetGameObject().AddComponent<OverlayPageAlphaAnimator>(fades);
    auto& container = root.GetGameObject().AddComponent<Box>();
    container.SetIsHideByEscape(true);
    auto& scrim = uikit::Panel(root, "BackgroundButton", theme::Scrim, uikit::Taps::Catch);
    uikit::Stretch(uikit::RectOf(scrim));
    // A press that began while the box was still opening (the second tap of a quick double tap
    // on the button that opened it) does not close it.
    background = &scrim.GetGameObject().AddComponent<OverlayBackgroundButton>();
    engine::ColorBlock still;
    still.Pressed = still.Normal;
    background->SetColors(still);
    // A soft shadow under the box and a thin border, so that the white box stands off the page
    // even where the page under it is white too.
    auto& shadow = uikit::RectOf(uikit::Panel(root, "BoxShadow", BoxShadowColor));
    uikit::CentreAt(shadow, 0.5f, 1080 - 2 * BoxSideMargin + 2 * BoxShadowSpread, height + 2 * BoxShadowSpread);
    shadow.SetAnchoredPosition(shadow.AnchoredPosition() + engine::Vector2{0, -BoxShadowDrop});
    auto& border = uikit::RectOf(uikit::Panel(root, "BoxBorder", theme::SurfaceBorder));
    uikit::CentreAt(border, 0.5f, 1080 - 2 * BoxSideMargin + 4, height + 4);
    box = &uikit::RectOf(uikit::Panel(root, "Box", theme::Surface, uikit::Taps::Catch));
    uikit::CentreAt(*box, 0.5f, 1080 - 2 * BoxSideMargin, height);
    return container;
}

// ---- Widgets -------------------------------------------------------------------------------

// The app's mark, 300 units square, its centre `centreFromTop` below the parent's top edge.
void Emblem(RectTransform& parent, float centreFromTop);

// A progress bar centred `barFromTop` below the parent's top edge, and its percentage centred
// `percentsFromTop` below it. Failed, the bar's track turns pale red, its fill empty.
std::pair<ImageLoadingBar*, LoadingPercentsText*> Progress(RectTransform& parent, float barFromTop,
                                                           float percentsFromTop);

// A button of a row that `columns` buttons share equally (uikit::TopRowCell, uikit::BottomRowCell);
// this one is the `column`th, `height` tall, `offset` from the parent's `edge`.
engine::Button& RowButton(RectTransform& parent, std::string name, engine::LocalizedString label, int column,
                          int columns, ButtonStyle style, float height, float offset, RowEdge edge);

// A button of a box's bottom row, `theme::Margin` above the box's bottom edge.
engine::Button& BoxButton(RectTransform& box, std::string name, engine::LocalizedString label, int column, int columns,
                          ButtonStyle style);

// The box's text, bound to a localized string the box's caller sets.
engine::LocalizedTextBinding& BoxText(engine::Text& label);

// A full-width button of the main menu, `top` below the screen's top edge.
engine::Button& MenuButton(RectTransform& root, std::string name, engine::LocalizedString label, float top,
                           ButtonStyle style);

// A square `size` wide at the right end of a bar, `fromRight` in from its right edge.
RectTransform& AtBarEnd(RectTransform& rect, float size, float fromRight);

// A copy of a text's settings with its horizontal alignment set to `alignH`.
void AlignText(engine::Text& text, engine::TextAlignH alignH);

// The message of an empty list, in the middle of its page: `glyph` large above the text, and below
// it the way to the whole catalog (AddonsListButton). Both are children of the text, so that they
// show and hide with it.
engine::Text& EmptyListMessage(RectTransform& root, std::string name, engine::LocalizedString text, const char* glyph);

}  // namespace app::parts
