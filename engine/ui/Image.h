#pragma once
// Image: draws a sprite (or, without one, a solid rectangle) in its colour. A filled image shows
// the FillAmount fraction of its width, from the left or the right edge. It asks layouts for the
// sprite's native size.

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image : public Graphic, public ILayoutElement {
public:
    enum class ImageType { Simple, Filled };
    enum class FillOrigin { Left, Right };

    const SpritePtr& GetSprite() const { return _sprite; }
    void SetSprite(SpritePtr sprite);
    ImageType Type() const { return _type; }  // default Simple
    void SetType(ImageType type) { _type = type; }
    // 0..1 (clamped), default 1; used by filled images.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    FillOrigin Origin() const { return _fillOrigin; }  // default Left
    void SetFillOrigin(FillOrigin origin) { _fillOrigin = origin; }
    // Draw the sprite at its own aspect ratio, as large as fits, placed by the pivot.
    bool PreserveAspect() const { return _preserveAspect; }  // default false
    void SetPreserveAspect(bool value) { _preserveAspect = value; }
    // Sizes the rectangle to the sprite's native size.
    void SetNativeSize();

    float PreferredWidth() const override;
    float PreferredHeight() const override;

    void Draw(DrawList& list, const DrawContext& context) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    SpritePtr _sprite;
    ImageType _type = ImageType::Simple;
    float _fillAmount = 1;
    FillOrigin _fillOrigin = FillOrigin::Left;
    bool _preserveAspect = false;
};

}  // namespace engine
