/*
 * Draws a sprite, or a plain coloured rectangle without a texture, and reports the sprite's native
 * size as its preferred size. Changes to that size, and enabling or disabling, mark the layout for
 * a rebuild; Draw itself changes no state.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/render/DrawList.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetSprite(SpritePtr sprite) {
    if (sprite == _sprite) return;
    // Swapping sprites of equal native size leaves the preferred size as it was, so no rebuild is
    // needed.
    const bool sizeChanged = !sprite || !_sprite || sprite->NativeSize() != _sprite->NativeSize();
    _sprite = std::move(sprite);
    if (sizeChanged && IsActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

void Image::SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.0f, 1.0f); }

void Image::SetNativeSize() {
    if (!_sprite) return;
    RectTransform& rt = GetRectTransform();
    const Vector2 size = _sprite->NativeSize();
    rt.SetAnchors(rt.AnchorMin(), rt.AnchorMin());
    rt.SetSizeDelta(size);
}

float Image::PreferredWidth() const { return _sprite ? _sprite->NativeSize().X : 0; }
float Image::PreferredHeight() const { return _sprite ? _sprite->NativeSize().Y : 0; }

void Image::OnEnable() {
    Graphic::OnEnable();
    LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

void Image::OnDisable() {
    Graphic::OnDisable();
    LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

void Image::Draw(DrawList& list, const DrawContext& context) {
    const Color color = DrawColor(context);
    if (color.A <= 0) return;
    ScreenRect rect = context.Rect;
    ScreenRect uv = _sprite ? _sprite->Uv() : ScreenRect{0, 0, 1, 1};
    if (_preserveAspect && _sprite && _sprite->Rect.Width > 0 && _sprite->Rect.Height > 0 && rect.Height > 0) {
        const float spriteRatio = _sprite->Rect.Width / _sprite->Rect.Height;
        const Vector2 pivot = GetRectTransform().Pivot();
        // The rectangle is too wide for the sprite: a square sprite in 200 x 100 gets w = 100, and
        // a pivot of 0.5 shifts it right by 50.
        if (rect.Width / rect.Height > spriteRatio) {
            const float w = rect.Height * spriteRatio;
            rect.X += (rect.Width - w) * pivot.X;
            rect.Width = w;
        } else {
            const float h = rect.Width / spriteRatio;
            rect.Y += (rect.Height - h) * (1 - pivot.Y);  // screen y runs down, pivot y up
            rect.Height = h;
        }
    }
    // Cuts the already fitted rectangle and the uv by the same share, so the picture is cropped,
    // not squeezed. Filled to 0.25 from the right, a width of 200 starts 150 further on and is 50
    // wide.
    if (_type == ImageType::Filled) {
        if (_fillAmount <= 0) return;
        const float hidden = 1 - _fillAmount;
        if (_fillOrigin == FillOrigin::Right) {
            rect.X += rect.Width * hidden;
            uv.X += uv.Width * hidden;
        }
        rect.Width *= _fillAmount;
        uv.Width *= _fillAmount;
    }
    if (_sprite && _sprite->SourceTexture)
        list.Image(_sprite->SourceTexture, rect, color, uv);
    else
        list.Fill(rect, color);
}

}  // namespace engine
