/*
 * Holds a graphic's colour state and registers the enabled graphic with its RectTransform.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

void Graphic::SetColor(Color color) {
    if (color == _color) return;
    _color = color;
    OnColorChanged();
}

void Graphic::SetTintSource(Selectable* source) { _tintSource = Ref<Selectable>(source); }

Color Graphic::StateTint() const {
    if (const Selectable* s = _tintSource.Get()) return s->CurrentTint();
    return Color::White();
}

bool Graphic::HitTest(Vector2 screenPoint) const { return GetRectTransform().ContainsScreenPoint(screenPoint); }

// There is one Drawn slot per rectangle, so the graphic enabled last takes it.
void Graphic::OnEnable() { GetRectTransform()._attached.Drawn = this; }

void Graphic::OnDisable() {
    auto& attached = GetRectTransform()._attached;
    // Leaves the slot alone if another graphic has taken it since.
    if (attached.Drawn == this) attached.Drawn = nullptr;
}

Color Graphic::DrawColor(const DrawContext& context) const {
    Color c = Multiply(_color, StateTint());
    // Alphas multiply: 0.5 and 0.5 on an opaque colour give 0.25.
    c.A *= _alphaMultiplier * context.Alpha;
    return c;
}

}  // namespace engine
