/*
 * Paints small sprites in code and assembles the loading dots, the round marks and the switch from
 * them. Each sprite function keeps its own static map, keyed by the values that change its
 * picture, so a picture is painted on first request and shared afterwards. The maps are never
 * emptied and have no lock, so they suit a small set of sizes and colours asked for from one
 * thread. Pills and discs are painted white and take their colour from the panel that shows them,
 * while check boxes and fades have their colours painted in. Movement is left to the
 * HorizontalLoadingElement and SwitchKnob components added last.
 */
#include "scene/templates/WidgetParts.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "scene/Painter.h"
#include "scene/Theme.h"
#include "scene/UiKit.h"
#include "ui/widgets/HorizontalLoadingElement.h"
#include "ui/widgets/SwitchKnob.h"

namespace app::parts {

namespace {

// A white rounded bar with fully round ends, tinted where it is used.
engine::SpritePtr PillSprite(int width, int height) {
    static std::map<std::pair<int, int>, engine::SpritePtr> painted;
    // Looking up a new key inserts an empty pointer, and filling it through this reference stores
    // the sprite in the map; the sprite functions below work the same way.
    engine::SpritePtr& sprite = painted[{width, height}];
    if (!sprite) {
        paint::Painter painter(width, height);
        // The shape is inset half a pixel on each side, and the radius is half of what remains: at
        // height 60 it is 59 tall with radius 29.5, so the ends are full half circles.
        painter.RoundedRect(0.5f, 0.5f, width - 0.5f, height - 0.5f, height / 2.0f - 0.5f, engine::Color::White());
        sprite = engine::Sprite::Create(painter.ToTexture(), "pill");
    }
    return sprite;
}

}  // namespace

engine::SpritePtr DiscSprite(int size) {
    static std::map<int, engine::SpritePtr> painted;
    engine::SpritePtr& sprite = painted[size];
    if (!sprite) {
        paint::Painter painter(size, size);
        // The radius stops one pixel short of the picture's edge: size 48 gives centre 24 and
        // radius 23.
        painter.Circle(size / 2.0f, size / 2.0f, size / 2.0f - 1, engine::Color::White());
        sprite = engine::Sprite::Create(painter.ToTexture(), "disc");
    }
    return sprite;
}

engine::SpritePtr CheckBoxSprite(int size, bool ticked) {
    static std::map<std::pair<int, bool>, engine::SpritePtr> painted;
    engine::SpritePtr& sprite = painted[{size, ticked}];
    if (!sprite) {
        const float s = static_cast<float>(size);
        const float radius = s * 0.2f;
        paint::Painter painter(size, size);
        if (ticked) {
            painter.RoundedRect(0.5f, 0.5f, s - 0.5f, s - 0.5f, radius, theme::Primary);
            const float width = s * 0.12f;
            // The two strokes share the point (0.43, 0.68), so they join into one tick; change it
            // in both lines together.
            painter.Line({s * 0.27f, s * 0.52f}, {s * 0.43f, s * 0.68f}, width, theme::OnPrimary);
            painter.Line({s * 0.43f, s * 0.68f}, {s * 0.74f, s * 0.34f}, width, theme::OnPrimary);
        } else {
            // The border is 6 % of the side but at least 3 pixels, a floor that applies below size
            // 50: size 40 would give 2.4 and gets 3, size 100 gets 6.
            const float border = std::max(3.0f, s * 0.06f);
            painter.RoundedRect(0.5f, 0.5f, s - 0.5f, s - 0.5f, radius, theme::TextSecondary.WithAlpha(0.55f));
            // Painted over the grey shape, this leaves only a rim of it showing, so the order of
            // the two calls matters. At size 100 the outer radius is 20 and the inner 17.
            painter.RoundedRect(border, border, s - border, s - border, radius - border / 2, theme::Surface);
        }
        sprite = engine::Sprite::Create(painter.ToTexture(), ticked ? "check-box-ticked" : "check-box");
    }
    return sprite;
}

engine::SpritePtr FadeToSprite(engine::Color color) {
    static std::map<std::tuple<float, float, float, float>, engine::SpritePtr> painted;
    engine::SpritePtr& sprite = painted[{color.R, color.G, color.B, color.A}];
    if (!sprite) {
        constexpr int Rows = 64;
        // Four pixels of width are enough, since the picture changes only from row to row.
        paint::Painter painter(4, Rows);
        for (int y = 0; y < Rows; ++y) {
            // Eased, so that the text thins out gently before it goes.
            const float t = (y + 0.5f) / Rows;
            // The weight rises slowly at both ends and fastest in the middle: row 16 has t = 0.258
            // and weight 0.165, row 47 has t = 0.742 and weight 0.835.
            painter.RoundedRect(0, static_cast<float>(y), 4, static_cast<float>(y + 1), 0, color, t * t * (3 - 2 * t));
        }
        sprite = engine::Sprite::Create(painter.ToTexture(), "fade");
    }
    return sprite;
}

engine::RectTransform& LoadingDots(engine::RectTransform& parent, float dot, engine::Color color,
                                   float cooldownSeconds) {
    const float spacing = dot * 0.6f;
    auto& row = uikit::Node(parent, "LoadingIndicator");
    row.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    row.SetPivot({0.5f, 0.5f});
    // The row is exactly as wide as its dots and the gaps between them, which keeps the group
    // centred in the parent. Four dots of 34 have gaps of 20.4 and take 197.2.
    row.SetSizeDelta({LoadingDotCount * dot + (LoadingDotCount - 1) * spacing, dot});
    row.SetAnchoredPosition({0, 0});
    // The layout group places the dots by their order among the children, which is what lets a
    // change of order move them. With size control and expansion off, they keep the size set
    // below.
    auto& layout = row.GetGameObject().AddComponent<engine::HorizontalLayoutGroup>();
    layout.SetSpacing(spacing);
    layout.SetChildAlignment(engine::TextAnchor::MiddleLeft);
    layout.SetChildControlWidth(false);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);
    // Child 0 leads; the cycle moves the last child to the front, so the lead dot walks right
    // with a fading trail behind it.
    const float alphas[LoadingDotCount] = {1.0f, 0.25f, 0.45f, 0.7f};
    // The trail's values scale the colour's own alpha, so a translucent colour stays in
    // proportion. If LoadingDotCount grows past the listed values, the extra dots get alpha 0 and
    // cannot be seen.
    for (int i = 0; i < LoadingDotCount; ++i) {
        auto& image = uikit::Panel(row, "Dot", color.WithAlpha(color.A * alphas[i]));
        // One 48-pixel disc serves whatever the dot size, as the rectangle scales it.
        image.SetSprite(DiscSprite(48));
        uikit::RectOf(image).SetSizeDelta({dot, dot});
    }
    row.GetGameObject().AddComponent<HorizontalLoadingElement>(cooldownSeconds);
    return row;
}

engine::RectTransform& RoundMark(engine::RectTransform& parent, const char* name, float diameter, engine::Color color,
                                 const char* glyph, float centreFromTop) {
    auto& disc = uikit::Panel(parent, name, color);
    disc.SetSprite(DiscSprite(static_cast<int>(diameter)));
    auto& rect = uikit::RectOf(disc);
    uikit::CentreBelowTop(rect, centreFromTop, diameter, diameter);
    // The glyph is a child of the disc, so hiding the returned rectangle's object hides both. Its
    // size follows the diameter: 130 gives 80.6.
    auto& sign = uikit::Label(rect, "Glyph", glyph, diameter * 0.62f, engine::Color::White(),
                              engine::TextAlignH::Center, uikit::Weight::Bold);
    uikit::Stretch(uikit::RectOf(sign));
    return rect;
}

engine::Toggle& Switch(engine::RectTransform& row, float width, float height, float inset, engine::Color offColor,
                       engine::Color onColor) {
    auto& track = uikit::Panel(row, "Track", offColor);
    track.SetSprite(PillSprite(static_cast<int>(width), static_cast<int>(height)));
    auto& trackRect = uikit::RectOf(track);
    trackRect.SetAnchors({1, 0.5f}, {1, 0.5f});
    trackRect.SetPivot({1, 0.5f});
    trackRect.SetSizeDelta({width, height});
    trackRect.SetAnchoredPosition({-inset, 0});
    // The coloured pill covers the track completely and serves as the toggle's check mark, so
    // showing it turns the switch to `onColor`. It is created before the knob, which has to be
    // drawn above it.
    auto& on = uikit::Panel(trackRect, "Checkmark", onColor);
    on.SetSprite(PillSprite(static_cast<int>(width), static_cast<int>(height)));
    uikit::Stretch(uikit::RectOf(on));

    const float margin = height * 0.1f, knobSize = height - 2 * margin;
    auto& shadow = uikit::Panel(trackRect, "KnobShadow", engine::Color::Black().WithAlpha(0.15f));
    shadow.SetSprite(DiscSprite(static_cast<int>(knobSize)));
    auto& knob = uikit::Panel(uikit::RectOf(shadow), "Knob", engine::Color::White());
    knob.SetSprite(DiscSprite(static_cast<int>(knobSize)));
    // The inset of 3 on one side leaves a strip of the shadow uncovered.
    uikit::Stretch(uikit::RectOf(knob), 0, 0, 0, 3);
    // Despite its name this is the shadow's rectangle: the knob is its child, so moving the shadow
    // carries both.
    auto& knobRect = uikit::RectOf(shadow);
    knobRect.SetAnchors({0, 0.5f}, {0, 0.5f});
    knobRect.SetPivot({0, 0.5f});
    knobRect.SetSizeDelta({knobSize, knobSize});
    knobRect.SetAnchoredPosition({margin, 0});

    auto& toggle = row.GetGameObject().AddComponent<engine::Toggle>();
    toggle.SetCheckMark(&on);
    // The travel leaves the same margin at both ends. At width 110 and height 60 the margin is 6
    // and the knob 48, so it travels 50: its left edge goes from 6 to 56, and its right edge stops
    // at 104.
    row.GetGameObject().AddComponent<SwitchKnob>(&knobRect, width - knobSize - 2 * margin);
    return toggle;
}

}  // namespace app::parts
