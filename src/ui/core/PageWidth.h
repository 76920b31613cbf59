#pragma once
// PageWidth: how a full-screen page (or a box over one) uses a screen wider than a phone. It sits
// on the page's root, which the page template stretched over its parent.
//
//   Readable     the page keeps the phone's width, ReadableWidth (or its ColumnWidth), in the
//                middle of the screen,
//                so its lines and buttons stay at a width one reads at; its "Background" child
//                is widened back to the whole screen, so the room beside the column shows the
//                page's own background (and hides the pages under it), never bars.
//   WholeScreen  the page spans the whole width and lays itself out for it (a list as a grid,
//                a box's dimmed surround); inside a page's column (a box over a page) it
//                reaches out to the screen's edges on both sides, columns being centred.
//
// On a screen as narrow as a phone's (1080, however tall) both are the stretched root as made, and
// so is a page inside another page's column.
// It follows Screen::OnSizeChanged and a new parent. Only the horizontal size is set: the bottom strip kept free
// for a banner (BannerSpaceFitter) is the vertical one. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace app {

class PageWidth : public engine::Component {
public:
    enum class Span { Readable, WholeScreen };

    static constexpr float ReadableWidth = 1080;  // logical pixels, the phone's width

    // The column's width for a Readable page, logical pixels (default ReadableWidth); a page
    // that stands two columns side by side on a wide screen asks for twice as much.
    float ColumnWidth() const { return _columnWidth; }
    // Applies at once.
    void SetColumnWidth(float width);
    Span GetSpan() const { return _span; }
    // Applies at once.
    void SetSpan(Span span);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnParentChanged() override;
    // Sets the root's width (and its background's) for the current screen now.
    void Apply();

private:
    Span _span = Span::Readable;
    float _columnWidth = ReadableWidth;
    engine::Subscription _sizeChanged;
};

}  // namespace app
