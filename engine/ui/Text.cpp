#include "engine/ui/Text.h"

#include "engine/render/DrawList.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Text::Text() { SetColor(_settings.TextColor); }

void Text::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    ContentChanged();
}

void Text::SetSettings(const TextSettings& settings) {
    _settings = settings;
    SetColor(settings.TextColor);
    ContentChanged();
}

void Text::SetFontSize(float size) {
    if (size == _settings.FontSize) return;
    _settings.FontSize = size;
    ContentChanged();
}

void Text::OnColorChanged() {
    if (_settings.TextColor == GetColor()) return;
    _settings.TextColor = GetColor();
    _layout.reset();
    _preferredLayout.reset();
    _preferredHeightForWidth = -1;
}

void Text::ContentChanged() {
    _layout.reset();
    _preferredLayout.reset();
    _preferredWidth = -1;
    _preferredHeightForWidth = -1;
    if (IsActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

std::shared_ptr<const TextLayout> Text::GetLayout() const {
    if (_text.empty()) return nullptr;
    const Vector2 box = GetRectTransform().Size();
    if (!_layout || box != _layoutBox) {
        _layout = ReusablePreferredLayout(box);
        if (!_layout) _layout = TextLayout::Create(_text, _settings, box.X, box.Y);
        _layoutBox = box;
    }
    // Kept only to be taken here: a text holds one layout, not two (thousands of list cards).
    _preferredLayout.reset();
    return _layout;
}

std::shared_ptr<const TextLayout> Text::ReusablePreferredLayout(Vector2 box) const {
    // The layout measured for the preferred height is the one to draw when the box got that
    // height (a fitter or a layout group sized it so): top-aligned, the same width, and every
    // line inside. A long text inside a scroll view is then laid out once, not twice.
    if (!_preferredLayout || _preferredHeightForWidth != box.X || _settings.AutoSize) return nullptr;
    if (_settings.AlignV != TextAlignV::Top || box.X <= 0) return nullptr;
    if (_preferredLayout->Size().Y > box.Y + 0.5f || _preferredLayout->Size().X > box.X + 0.5f) return nullptr;
    return _preferredLayout;
}

Vector2 Text::GetPreferredSize(float width) const {
    if (_text.empty()) return {0, 0};
    return TextLayout::PreferredSize(_text, _settings, width);
}

float Text::PreferredWidth() const {
    if (_preferredWidth < 0) _preferredWidth = GetPreferredSize(0).X;
    return _preferredWidth;
}

float Text::PreferredHeight() const {
    const float width = GetRectTransform().Size().X;
    if (_preferredHeightForWidth != width) {
        _preferredLayout.reset();
        if (_text.empty()) {
            _preferredHeight = 0;
        } else {
            _preferredLayout = TextLayout::CreatePreferred(_text, _settings, width);
            _preferredHeight = _preferredLayout->Size().Y;
        }
        _preferredHeightForWidth = width;
    }
    return _preferredHeight;
}

std::optional<std::string> Text::LinkAt(Vector2 screenPoint) const {
    auto layout = GetLayout();
    if (!layout) return std::nullopt;
    const ScreenRect rect = GetRectTransform().GetScreenRect();
    return layout->LinkAt({screenPoint.X - rect.X, screenPoint.Y - rect.Y});
}

void Text::OnEnable() {
    Graphic::OnEnable();
    _lastWidth = GetRectTransform().Size().X;
    LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

void Text::OnDisable() {
    Graphic::OnDisable();
    LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

void Text::OnRectTransformDimensionsChange() {
    const float width = GetRectTransform().Size().X;
    // A wrapping (or auto-sized) text wants another height at another width.
    if (width != _lastWidth && (_settings.Wrap || _settings.AutoSize))
        LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
    _lastWidth = width;
}

void Text::Draw(DrawList& list, const DrawContext& context) {
    Color tint = StateTint();
    tint.A *= AlphaMultiplier() * context.Alpha;
    if (tint.A <= 0) return;
    auto layout = GetLayout();
    if (!layout) return;
    list.Text(std::move(layout), context.Rect.X, context.Rect.Y, tint);
}

}  // namespace engine
