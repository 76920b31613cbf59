#pragma once
// PageDots: a row of dots under a snapping strip, one per child of the strip's content, the
// current child's dot in the "on" colour. It follows the strip by itself: dots are made again
// when the number of children changes (screenshots arrive after the page opens) and the row
// hides while there is at most one child.

#include <functional>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace app {

class FixedScrollRect;

class PageDots : public engine::Component {
public:
    struct Look {
        engine::SpritePtr Dot;  // a white disc, tinted; null draws squares
        float Size = 20;        // logical pixels
        float Spacing = 16;
        engine::Color On;
        engine::Color Off;
    };
    PageDots(FixedScrollRect* strip, Look look) : _strip(strip), _look(std::move(look)) {}

    void LateUpdate() override;

    int DotCount() const { return _count; }
    int CurrentDot() const { return _current; }

private:
    void MakeDots(int count);
    void ShowCurrent(int index);

    engine::Ref<FixedScrollRect> _strip;
    engine::Ref<engine::RectTransform> _holder;  // the dots' parent, made again with them
    Look _look;
    int _count = -1;
    int _current = -1;
};

}  // namespace app
