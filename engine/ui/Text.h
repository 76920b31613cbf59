#pragma once
// Text: a rich-text label (markup and settings as in engine/text/TextLayout.h) laid out in its
// rectangle. The graphic's colour is the text colour (TextSettings::TextColor); markup colours
// override it per span, and the selectable tint and the alphas multiply everything.
//
// The layout is created when the text is first drawn or measured, and again only after the
// text, the settings or the rectangle's size changed. Layout groups and fitters get the text's
// preferred size: its unbounded width, and its height at the rectangle's current width.

#include <memory>
#include <optional>
#include <string>

#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

class Text : public Graphic, public ILayoutElement {
public:
    Text();

    virtual const std::string& GetText() const { return _text; }
    virtual void SetText(std::string text);
    const TextSettings& Settings() const { return _settings; }
    void SetSettings(const TextSettings& settings);
    void SetFontSize(float size);

    // The layout for the current rectangle (created now if needed); null for an empty text.
    std::shared_ptr<const TextLayout> GetLayout() const;
    // Forgets the cached layout; the next draw or question makes it again. For texts far from
    // every view, such as most names of a long list.
    void ReleaseLayout() const {
        _layout.reset();
        _preferredLayout.reset();  // the measured sizes stay
    }
    // What the text wants at a given width (<= 0: unbounded).
    Vector2 GetPreferredSize(float width) const;
    // The id of the link under a point of the logical screen, if any.
    std::optional<std::string> LinkAt(Vector2 screenPoint) const;

    float PreferredWidth() const override;
    float PreferredHeight() const override;

    void Draw(DrawList& list, const DrawContext& context) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;

protected:
    void OnColorChanged() override;

private:
    void ContentChanged();
    std::shared_ptr<const TextLayout> ReusablePreferredLayout(Vector2 box) const;

    std::string _text;
    TextSettings _settings;
    mutable std::shared_ptr<const TextLayout> _layout;
    mutable Vector2 _layoutBox{-1, -1};
    mutable float _preferredWidth = -1;  // unbounded, or -1 until measured
    mutable float _preferredHeight = -1;
    mutable float _preferredHeightForWidth = -1;                 // the width _preferredHeight was measured at
    mutable std::shared_ptr<const TextLayout> _preferredLayout;  // the layout _preferredHeight came from
    float _lastWidth = -1;
};

}  // namespace engine
