#pragma once
// Building blocks for the templates: what an editor's palette would offer. Every function creates
// named objects under `parent` and returns the component the caller configures further.

#include <cstddef>
#include <string>

#include "engine/core/Color.h"
#include "engine/localization/LocalizedString.h"
#include "engine/text/TextLayout.h"
#include "scene/Theme.h"

namespace engine {
class Button;
class Component;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace app {
class AddonsListScrollRect;
class ImageLoader;
}  // namespace app

namespace app::uikit {

using engine::RectTransform;

// A fully transparent colour, for panels that only take taps or clip.
inline constexpr engine::Color Clear = engine::Color::FromHex(0xFFFFFF00, true);

// The rectangle of a component's object.
RectTransform& RectOf(engine::Component& component);

// Fills the parent, inset by the given margins (logical pixels).
RectTransform& Stretch(RectTransform& rect, float left = 0, float top = 0, float right = 0, float bottom = 0);
// A full-width band at the top (or bottom) of the parent, `height` tall, `inset` from that edge.
RectTransform& TopBand(RectTransform& rect, float height, float inset = 0, float sideMargin = 0);
RectTransform& BottomBand(RectTransform& rect, float height, float inset = 0, float sideMargin = 0);
// The `column`th of `columns` equal cells of a row `height` tall, `bottom` above the parent's
// bottom edge, `theme::Margin` from its sides and `theme::Gap` apart.
RectTransform& BottomRowCell(RectTransform& rect, int column, int columns, float height, float bottom);
// The same with the row's top edge `top` below the parent's top edge.
RectTransform& TopRowCell(RectTransform& rect, int column, int columns, float height, float top);
// Centred at a fraction of the parent's height (0 = bottom, 1 = top) with a fixed size.
RectTransform& CentreAt(RectTransform& rect, float heightFraction, float width, float height);
// Centred horizontally with its centre `centreFromTop` below the parent's top edge, with a fixed
// size: a page laid out this way keeps its layout on a taller screen and only gains room below.
RectTransform& CentreBelowTop(RectTransform& rect, float centreFromTop, float width, float height);

// An object with a RectTransform only.
RectTransform& Node(RectTransform& parent, std::string name);
// Whether a panel takes the taps that land on it or lets them through to what lies under it.
enum class Taps { PassThrough, Catch };
// The weight of a label's font.
enum class Weight { Regular, Bold };

// A coloured rectangle.
engine::Image& Panel(RectTransform& parent, std::string name, engine::Color color, Taps taps = Taps::PassThrough);
// A text line or paragraph. It never takes taps.
engine::Text& Label(RectTransform& parent, std::string name, std::string text, float size, engine::Color color,
                    engine::TextAlignH alignH = engine::TextAlignH::Center, Weight weight = Weight::Regular,
                    engine::TextAlignV alignV = engine::TextAlignV::Middle);
// A filled button with a centred label named "Label" inside; darker while pressed.
engine::Button& FilledButton(RectTransform& parent, std::string name, std::string label, engine::Color fill,
                             engine::Color labelColor);

// The root of every page container: full screen above the banner strip (BannerSpaceFitter),
// with a canvas group; the caller adds the animator, then the container (which finds both when
// it is added after them). On a screen wider than a phone it keeps the phone's width in the
// middle, its "Background" child widened to the whole screen (PageWidth), unless WholeWidth.
RectTransform& PageRoot(const char* name, engine::GameObject* parent);
// The square button at the left of a top bar, showing `glyph`, and where the bar's title then
// starts (logical pixels from the bar's left edge).
inline constexpr float BarButtonSize = 132;
inline constexpr float BarTitleInset = theme::Gap + BarButtonSize + theme::Gap + 8;
engine::Button& BarButton(RectTransform& bar, std::string name, std::string glyph);
// The bar at the top of a full-screen page: a back button at the left, the title after it.
// Returns the back button; the title label is the bar's "Title": one line that shrinks from
// the heading size down to HeaderMinSize to fit, past that takes a second line (as large as two
// lines allow), and only what two lines at HeaderMinSize cannot hold ends in an ellipsis.
engine::Button& PageHeader(RectTransform& root, engine::Text*& title);
inline constexpr float HeaderMinSize = 38;  // logical pixels
// Where a catalog text is cut at layout time, in code points: a name (a header, a card) and a
// description. Longer ones end in an ellipsis there.
inline constexpr size_t NameMaxCharacters = 120;
inline constexpr size_t DescriptionMaxCharacters = 20000;
// Caps a label that shows an add-on's name at NameMaxCharacters.
void CapName(engine::Text& label);
// Makes a label one line that shrinks from its size down to `minSize` to fit its box, and past
// that ends in an ellipsis.
void FitOnOneLine(engine::Text& label, float minSize);
// Makes a wrapped label in a box of fixed size shrink from its size down to `minSize` until its
// lines fit the box; past that its last line ends in an ellipsis.
void ShrinkToFit(engine::Text& label, float minSize);
// Makes a label that sits in a vertical layout group wrap at the column's width and take the
// height of its lines.
void WrapInColumn(engine::Text& label);
// Makes `view` a vertical scroll view clipping its content: a "Content" child hanging from the
// view's top edge, stacking its children with a vertical layout group and as tall as they are.
engine::ScrollRect& VerticalScroll(RectTransform& view);

// A "Content" child of a horizontal scroll view `view`, as tall as the view and growing to the
// right from its left edge, that lines up its children left to right `spacing` apart, each at its
// own size, centred vertically.
RectTransform& HorizontalContent(RectTransform& view, float spacing);

// A centred text bound to a localized string, so that it follows the selected language.
engine::Text& LocalizedLabel(RectTransform& parent, std::string name, engine::LocalizedString text, float size,
                             engine::Color color, Weight weight = Weight::Regular);
// A filled button whose "Label" is bound to a localized string.
engine::Button& LocalizedButton(RectTransform& parent, std::string name, engine::LocalizedString label,
                                engine::Color fill = theme::Primary, engine::Color labelColor = theme::OnPrimary);

// How much the placeholder of a picture slot draws: a plain tile (list cards, of which there are
// thousands), or a tile with a lighter frame in the middle (screenshots).
enum class PictureDetail { Plain, Framed };
// Makes `slot` the picture slot of an image loader: the image, and over it a soft placeholder
// that stays until the picture arrives, or the broken-picture mark when it cannot ("BrokenState").
// Size the slot first: the mark is drawn for its size.
ImageLoader& PictureSlot(RectTransform& slot, PictureDetail detail);

// The scrolling list of add-on cards of a page, from `top` below the page's top edge to its
// bottom: the scroll view with its checker and list component, and a content that stacks the
// cards and grows with them.
// On a screen wider than a phone the page spans the whole width and the cards stand in a grid
// (CardGrid).
AddonsListScrollRect& AddonsList(RectTransform& root, float top = theme::TopBarHeight);
// Makes the list on `view`, a child of the page root `root`, a grid of cards whose column count
// follows its width (CardColumns), and lets the page span the whole width of a wide screen
// (PageWidth). The one call a page of cards needs; AddonsList makes it.
void CardGrid(RectTransform& root, RectTransform& view);
// Lets the page or box whose root is `root` span the whole width of a wide screen, where pages
// otherwise keep the phone's width in the middle (PageWidth).
void WholeWidth(RectTransform& root);

}  // namespace app::uikit
