#pragma once
// Selectable: base of the widgets a user operates (buttons, toggles, sliders, drop-downs, input
// fields). It is interactable when its own flag and every canvas group above allow it, and it
// tints its target graphic by state: normal, highlighted (the pointer hovers over it), pressed
// (the pointer went down on it and is still down) or disabled.

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Graphic;

// Tints per state; each is multiplied by ColorMultiplier.
struct ColorBlock {
    Color Normal = Color::White();
    Color Highlighted = Color::FromRgba8(230, 230, 230);
    Color Pressed = Color::FromRgba8(200, 200, 200);
    Color Selected = Color::FromRgba8(245, 245, 245);
    Color Disabled = Color::FromRgba8(200, 200, 200, 128);
    float ColorMultiplier = 1;
};

class Selectable : public UIBehaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    // The widget's own flag, default true.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    // The own flag and the canvas groups above.
    bool IsInteractable() const;
    // The graphic tinted by state; by default the graphic on the same object (taken at Awake).
    Graphic* TargetGraphic() const { return _target.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    const ColorBlock& Colors() const { return _colors; }
    void SetColors(const ColorBlock& colors) { _colors = colors; }

    State CurrentState() const;
    Color CurrentTint() const;
    bool IsPressed() const { return _pressed; }
    // The pointer hovers over it (the event system's hovered object is this one's).
    bool IsHovered() const;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void Awake() override;
    void OnDisable() override;

protected:
    // Selectables that keep a selected look (input fields) say so.
    virtual bool ShowsSelection() const { return false; }
    bool IsSelected() const;

private:
    bool _interactable = true;
    bool _pressed = false;
    ColorBlock _colors;
    Ref<Graphic> _target;
};

}  // namespace engine
