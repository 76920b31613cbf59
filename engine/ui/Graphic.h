#pragma once
// Graphic: a UI component that draws into its rectangle and can be hit by raycasts.
//
// The colour drawn is the graphic's colour times the tint of the selectable that targets it
// (its pressed or disabled look), with the alpha also multiplied by AlphaMultiplier and by the
// canvas groups above. Drawing happens in the Render phase through Draw.

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class DrawList;
class Selectable;

// What the renderer knows when it asks a graphic to draw.
struct DrawContext {
    ScreenRect Rect;  // the object's bounding box on the screen
    ScreenRect Clip;  // the current clip; Rect overlaps it
    float Alpha = 1;  // product of the canvas groups above
};

class Graphic : public UIBehaviour {
public:
    Color GetColor() const { return _color; }  // default white
    void SetColor(Color color);
    // Whether raycasts can hit this graphic. Default true.
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }
    // A second alpha besides the colour's, 0..1, default 1; toggles fade their check mark with it.
    float AlphaMultiplier() const { return _alphaMultiplier; }
    void SetAlphaMultiplier(float alpha) { _alphaMultiplier = alpha; }

    // The selectable whose state tints this graphic; null for none.
    void SetTintSource(Selectable* source);
    Color StateTint() const;

    virtual void Draw(DrawList& list, const DrawContext& context) = 0;
    // Whether a point of the logical screen hits the graphic; default: inside its rectangle.
    virtual bool HitTest(Vector2 screenPoint) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void OnColorChanged() {}
    // The colour to draw with: colour, state tint and every alpha combined.
    Color DrawColor(const DrawContext& context) const;

private:
    Color _color = Color::White();
    bool _raycastTarget = true;
    float _alphaMultiplier = 1;
    Ref<Selectable> _tintSource;
};

// Componentwise product.
constexpr Color Multiply(Color a, Color b) { return {a.R * b.R, a.G * b.G, a.B * b.B, a.A * b.A}; }

}  // namespace engine
